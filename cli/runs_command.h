#pragma once
// The command line "dungeon-generator runs": the recorded runs, newest first, one line
// each; "runs --show N" the Nth newest whole, its output included; "--json" the
// records as the runs file stores them. Qt Core.
#include <QString>

#include <string>
#include <vector>

#include "history/runs_file.h"

namespace dg::cli {

struct RunsOptions {
    int show = 0; // 1 for the newest; 0 for the list
    bool json = false;
    bool help = false;
    std::string error; // a usage error; empty when the arguments are good
};

// The arguments after "runs".
RunsOptions parseRunsArguments(const std::vector<std::string> &args);

// The text the command prints to standard output for a reading of the file, and
// what it says on standard error (a problem, or nothing). Returns the exit status.
int runsOutput(const RunsOptions &options, const history::RunsList &list, const QString &recordingProblem,
               const std::string &runsFile, std::string &out, std::string &err);

} // namespace dg::cli
