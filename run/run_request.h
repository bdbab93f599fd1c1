#pragma once
// What a generation run is given at its start, as one value: the window fills it
// from its controls, the command line from its options and the stored choices.
// Standard library only.
#include <string>

#include "run/command_line.h"

namespace dg::run {

// The generator's command line is made of the inherited fields as they are; the run
// itself needs the rest.
struct RunRequest : CommandInputs {
    std::string runBatFile;   // where the wrapped batch file is written
    std::string styleInifile; // the style's "inifile" value
    std::string styleName;    // the style's name, as the style list shows it
    bool deleteTemps = false; // delete temporary files
    int showCmd = 0;          // the show state the processes start with
};

} // namespace dg::run
