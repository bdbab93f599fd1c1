#pragma once
// The command line "dungeon-generator styles": the dungeon styles of the settings file,
// one name a line, in the order of the window's style list. Scripts and the shell
// completion of --style read it. Standard library only; cli/command_mode.h runs it.
#include <string>
#include <vector>

namespace dg::cli {

struct StyleListing {
    bool help = false; // --help or -h: the usage text instead
    std::string names; // for standard output: each style's name and a line feed
    std::string error; // what is wrong, for standard error; empty when good
    int exitCode = 0;  // kExitUsage with an error
};

// The arguments after "styles" (none but --help), and the settings file beside
// programFile. Nothing is written.
StyleListing listStyles(const std::vector<std::string> &args, const std::string &programFile);

} // namespace dg::cli
