#include "run/wrapped_batch.h"

#include "platform/files.h"

namespace dg::run {

std::string_view batchLineEnd(path::Flavor f) { return f == path::Flavor::Windows ? "\r\n" : "\n"; }

std::string shellQuote(std::string_view word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}

std::vector<std::string> wrapBatchLines(const std::vector<std::string> &generatorBatch,
                                        const std::string &outputDir, const std::string &programDir,
                                        path::Flavor f) {
    std::vector<std::string> lines;
    lines.reserve(generatorBatch.size() + 2);
    if (f == path::Flavor::Windows) {
        // /d changes the drive too, and a folder that is gone stops the batch file:
        // either way the generator's commands would otherwise run in the program folder.
        lines.push_back("cd /d " + outputDir + " || exit /b 1");
        lines.push_back("path=" + programDir);
    } else {
        // Should the output folder be gone, the generator's commands (deletions among
        // them) must not run in whatever folder the shell started in.
        lines.push_back("cd " + shellQuote(outputDir) + " || exit 1");
        lines.push_back("PATH=" + shellQuote(programDir) + ":\"$PATH\"");
    }
    lines.insert(lines.end(), generatorBatch.begin(), generatorBatch.end());
    return lines;
}

bool writeWrappedBatch(const std::string &runBatFile, const std::string &outBatFile,
                       const std::string &outputDir, const std::string &programDir, path::Flavor f) {
    const auto batch = fs::loadLines(outBatFile);
    if (!batch)
        return false;
    return fs::saveLines(runBatFile, wrapBatchLines(*batch, outputDir, programDir, f), batchLineEnd(f));
}

} // namespace dg::run
