#include "run/command_line.h"

namespace dg::run {

std::string outputBaseName(std::string_view outputFile, path::Flavor f) {
    // The extension goes first, then the folder part.
    return path::fileName(path::changeExtension(outputFile, "", f), f);
}

std::string switchString(const CommandInputs &in) {
    std::string s;
    if (in.flagT)
        s += " -t";
    if (in.flagM)
        s += " -m";
    if (in.flagC)
        s += " -c";
    if (in.flagNT)
        s += " -nt";
    // The whole text is compared: "01", "1 " or an empty field still give the switch.
    if (in.numberOfLevels != "1")
        s += " -l " + in.numberOfLevels;
    if (in.startLevel != "0")
        s += " -sl " + in.startLevel;
    return s;
}

GeneratorCommand buildGeneratorCommand(const CommandInputs &in, path::Flavor f) {
    GeneratorCommand cmd;
    cmd.program = in.programDir + in.styleProgram;
    cmd.arguments = "\"" + outputBaseName(in.outputFile, f) + "\" " + in.numberOfCells + " \"" +
                    in.baseCellName + "\" " + switchString(in);
    return cmd;
}

} // namespace dg::run
