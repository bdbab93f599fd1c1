#pragma once
// What a generation run is given at its start, as one value: the window fills it
// from its controls, the command line from its options and the stored choices.
// Standard library only.
#include <string>

namespace dg::run {

struct RunRequest {
    std::string programDir;   // with its trailing separator
    std::string runBatFile;   // where the wrapped batch file is written
    std::string styleProgram; // the style's "program" value
    std::string styleInifile; // the style's "inifile" value
    std::string outputFile;   // full path of the output file
    std::string baseCellName;
    std::string numberOfCells; // the numbers as texts, the way the fields hold them
    std::string numberOfLevels;
    std::string startLevel;
    bool flagT = false;       // turn off treasure generation
    bool flagM = false;       // turn off monster generation
    bool flagC = false;       // turn off clutter generation
    bool flagNT = false;      // no twisty dungeon
    bool deleteTemps = false; // delete temporary files
    int showCmd = 0;          // the show state the processes start with
};

} // namespace dg::run
