#pragma once
// The program's command line: "dungeon-generator generate ..." makes the same run as
// the Generate button, without a window and without a display.
namespace dg {

// True when the arguments ask for the command line rather than the window: a first
// argument "generate", "styles", "--help", "-h" or "--version".
bool wantsCommandLine(int argc, char **argv);

// Runs the command line and returns the program's exit status (cli/generate_command.h).
// consoleCompanion: run by the console companion dungeon-generator-cli.exe, whose
// texts name it, and which has no window to open without arguments.
int runCommandLine(int argc, char **argv, bool consoleCompanion = false);

} // namespace dg
