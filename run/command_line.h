#pragma once
// The command line that starts a style's generator program. Every value goes in
// as its field holds it: nothing is validated, trimmed or escaped.
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace dg::run {

// The window's fields that the command line is made of.
struct CommandInputs {
    std::string programDir;    // the program's folder, with its trailing separator
    std::string styleProgram;  // the selected style's "program" value
    std::string outputFile;    // the output file field
    std::string numberOfCells;
    std::string baseCellName;
    std::string numberOfLevels;
    std::string startLevel;
    bool flagT = false;   // turn off treasure generation
    bool flagM = false;   // turn off monster generation
    bool flagC = false;   // turn off clutter generation
    bool flagNT = false;  // no twisty dungeon
};

// The program path and the argument text are kept apart so the start never has to
// split the program path; text() is the line as the user is shown it.
struct GeneratorCommand {
    std::string program;
    std::string arguments;
    std::string text() const { return program + " " + arguments; }
};

// The output file's name without its extension and without its folder part.
std::string outputBaseName(std::string_view outputFile, path::Flavor f = path::nativeFlavor);

// " -t", " -m", " -c", " -nt", " -l N", " -sl N" in this order, each where it applies.
std::string switchString(const CommandInputs &in);

GeneratorCommand buildGeneratorCommand(const CommandInputs &in, path::Flavor f = path::nativeFlavor);

} // namespace dg::run
