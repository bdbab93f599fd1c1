#pragma once
// The program's command line: "dungeon-generator generate ..." makes the same run as
// the Generate button, without a window and without a display.
namespace dg {

// True when the arguments ask for the command line rather than the window: a first
// argument "generate", "styles", "--help", "-h" or "--version".
bool wantsCommandLine(int argc, char **argv);

// Runs the command line and returns the program's exit status (app/generate_command.h).
int runCommandLine(int argc, char **argv);

} // namespace dg
