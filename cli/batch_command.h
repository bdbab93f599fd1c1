#pragma once
// "generate --batch FILE": the runs of a list file ("cell<Tab>output" a line), checked
// all before the first starts, and the summary printed at the end. Qt Core for the
// texts' translation.
#include <string>
#include <vector>

#include "cli/generate_command.h"
#include "engine/batch_run.h"
#include "run/run_request.h"

namespace dg::cli {

struct ResolvedBatch {
    std::vector<run::RunRequest> requests;
    std::string error; // for standard error; empty when good
    int exitCode = kExitMade;
};

// Each row resolved as one run is, its output folder not made yet (each run makes its
// own); then the rows together: two rows must not write one output file, and an output
// file that exists needs --overwrite. Nothing is written.
ResolvedBatch resolveBatchRequests(const GenerateOptions &options, const std::string &listText,
                                   const std::string &programFile, const std::string &currentDir,
                                   const std::string &runId);

// The summary: a line per row, "<row>\t<result>\t<cell>\t<output>" and for a failed
// row "\t" and its report on one line, then a line of totals.
std::string batchSummary(const std::vector<run::RunRequest> &requests, const std::vector<run::BatchRowResult> &results);

} // namespace dg::cli
