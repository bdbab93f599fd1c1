// The command line's console companion on Windows, dungeon-generator-cli.exe: the same
// command line as the windowed program's, built as a console program, so that cmd
// waits for it, shows its lines as they come and takes its exit status. It needs no
// window library.
#include "cli/command_mode.h"

int main(int argc, char **argv) {
    return dg::runCommandLine(argc, argv, true);
}
