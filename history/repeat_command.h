#pragma once
// The command line that repeats a recorded run: "dungeon-generator generate" with every
// choice of the record as an option, quoted for the user's shell. Qt Core.
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "history/run_record.h"
#include "run/shell_quote.h"

namespace dg::history {

// The words: program, "generate", then --style=, --cell=, --output=, --cells=,
// --levels=, --start=, one word for each switch and for the delete box, and --show=.
std::vector<std::string> repeatWords(const RunRecord &record, const std::string &program);

// The words as one line for shell; nothing when the shell cannot take them (cmd and a
// line break in a choice).
std::optional<QString> repeatCommandLine(const RunRecord &record, const std::string &program,
                                         run::Shell shell = run::nativeShell);

// The program that the command line runs, for the windowed program file: on Windows
// the console companion beside it ("dungeon-generator-cli.exe"), elsewhere the same.
std::string commandLineProgram(const std::string &windowProgram, path::Flavor f = path::nativeFlavor);

} // namespace dg::history
