// The program's terminal mode alone, for a build of the core without the program:
// what a terminal runs for a shown process there.
#include "platform/process.h"

int main(int argc, char **argv) { return dg::proc::runPlatformMode(argc, argv).value_or(2); }
