#pragma once
// The wrapped batch file: the generator's batch file behind two lines that change to
// the output folder and put the program folder on the search path. On Windows it is
// run by cmd.exe, on Linux by /bin/sh, so there it is written as a shell script with
// the same meaning.
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace dg::run {

// CR LF on Windows, LF for /bin/sh.
std::string_view batchLineEnd(path::Flavor f = path::nativeFlavor);

// Single-quotes a word for /bin/sh; a ' inside becomes '\''.
std::string shellQuote(std::string_view word);

// Windows: "cd /d " + outputDir + " || exit /b 1", "path=" + programDir. Posix:
// cd '<outputDir>' || exit 1 and PATH='<programDir>':"$PATH". Then the generator's
// lines unchanged. The batch file stops when it cannot change to the output folder.
std::vector<std::string> wrapBatchLines(const std::vector<std::string> &generatorBatch,
                                        const std::string &outputDir, const std::string &programDir,
                                        path::Flavor f = path::nativeFlavor);

// Loads the generator's batch file (lines end at CR, LF or CR LF), wraps it and
// writes runBatFile atomically with the flavour's line ends. False when the batch
// file cannot be read or the wrapped file cannot be written.
bool writeWrappedBatch(const std::string &runBatFile, const std::string &outBatFile,
                       const std::string &outputDir, const std::string &programDir,
                       path::Flavor f = path::nativeFlavor);

} // namespace dg::run
