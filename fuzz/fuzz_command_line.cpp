// Fuzz target: the generator command line, its split into arguments by the Windows
// rules, and the wrapped batch file's lines. Checks beyond "no crash":
// - fields without quotes and backslashes come back from the split as the arguments
//   the generator expects: base name, cells, cell name;
// - the wrapped batch file has the two leading lines and then the generator's lines
//   unchanged, and its single-quoted folders read back as the folders.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/process.h"
#include "run/command_line.h"
#include "run/wrapped_batch.h"

namespace {

bool plainField(const std::string &s) {
    if (s.empty())
        return false;
    for (unsigned char c : s)
        if (c == '"' || c == '\\' || c == 0)
            return false;
    return true;
}

// What /bin/sh makes of a word that is one single-quoted run with '\'' inside.
std::string shellUnquote(const std::string &quoted) {
    std::string out;
    bool inQuotes = false;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '\'') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == '\\' && i + 1 < quoted.size()) {
            out += quoted[++i];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    dg::run::CommandInputs c;
    c.programDir = in.ConsumeRandomLengthString(32);
    c.styleProgram = in.ConsumeRandomLengthString(32);
    c.outputFile = "/out/" + in.ConsumeRandomLengthString(32);
    c.numberOfCells = std::to_string(in.ConsumeIntegralInRange(1, 99));
    c.baseCellName = in.ConsumeRandomLengthString(32);
    c.numberOfLevels = in.ConsumeRandomLengthString(4);
    c.startLevel = in.ConsumeRandomLengthString(4);
    c.flagT = in.ConsumeBool();
    c.flagNT = in.ConsumeBool();
    const std::string outputDir = in.ConsumeRandomLengthString(32);
    const std::string rawArguments = in.ConsumeRandomLengthString(128);
    const std::string batch = in.ConsumeRemainingBytesAsString();

    (void)dg::proc::splitCommandLine(rawArguments);

    const dg::run::GeneratorCommand cmd = dg::run::buildGeneratorCommand(c, dg::path::Flavor::Posix);
    const std::vector<std::string> args = dg::proc::splitCommandLine(cmd.arguments);
    const std::string base = dg::run::outputBaseName(c.outputFile, dg::path::Flavor::Posix);
    if (plainField(base) && plainField(c.baseCellName)) {
        check(args.size() >= 3);
        check(args[0] == base);
        check(args[1] == c.numberOfCells);
        check(args[2] == c.baseCellName);
    }

    const std::vector<std::string> generatorLines = dg::fs::splitLines(batch);
    for (auto flavor : {dg::path::Flavor::Posix, dg::path::Flavor::Windows}) {
        const std::vector<std::string> wrapped =
            dg::run::wrapBatchLines(generatorLines, outputDir, c.programDir, flavor);
        // A folder that the batch file could not name literally gives no lines at all:
        // a NUL byte anywhere; for cmd also a quote, a line end or text outside ASCII.
        // For cmd only the output folder is named: the program folder reaches the
        // search path through the environment the start gives cmd.
        const bool posix = flavor == dg::path::Flavor::Posix;
        const auto nameable = [posix](const std::string &folder) {
            if (folder.find('\0') != std::string::npos)
                return false;
            return posix || (dg::run::cmdCanQuote(folder) && dg::run::isAscii(folder));
        };
        if (!nameable(outputDir) || (posix && !nameable(c.programDir))) {
            check(wrapped.empty());
            continue;
        }
        const std::size_t leading = posix ? 2 : 1;
        check(wrapped.size() == generatorLines.size() + leading);
        check(std::equal(generatorLines.begin(), generatorLines.end(), wrapped.begin() + leading));
        if (flavor == dg::path::Flavor::Posix) {
            const std::string &cd = wrapped[0];
            check(cd.starts_with("cd '") && cd.ends_with("' || exit 1"));
            check(shellUnquote(cd.substr(3, cd.size() - 3 - 10)) == outputDir);
        }
    }
    return 0;
}
