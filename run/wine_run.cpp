/*
 * Settles how a generator's files are found and its batch file is written and started, by one flag
 * that the constructor takes from the program. Without Wine, paths are used as given and the batch
 * file takes the native form. With Wine, lookups ignore case through a folder listing that m_names
 * keeps between calls, and the batch file is written with Windows paths for cmd.
 */
#include "run/wine_run.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/wine.h"
#include "run/wrapped_batch.h"

namespace dg::run {

GeneratorKind::GeneratorKind(const std::string &program) : m_wine(wine::isWindowsProgram(program)) {}

namespace {

// A listing is trusted while the folder's time of change stays the same, once it was
// made well after that change: a file system with a coarse clock could otherwise
// change the folder again within the same tick. Two questions of one pass share a
// listing in any case.
constexpr auto kClockGrain = std::chrono::seconds(2);
constexpr auto kSamePass = std::chrono::milliseconds(5);

} // namespace

// The exact name wins before any listing is consulted, so a file that exists as asked for costs
// one check.
std::optional<std::string> GeneratorKind::findIgnoringCase(const std::string &path) const {
    namespace sfs = std::filesystem;
    if (fs::fileExists(path))
        return path;
    const std::string folder = path::folderPart(path);
    const std::string name = path::fileName(path);
    if (folder.empty() || name.empty())
        return wine::findFileIgnoringCase(path);
    std::error_code ec;
    const sfs::file_time_type changed = sfs::last_write_time(sfs::path(folder), ec);
    if (ec)
        return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    // A folder changed at 10:00:00 and listed at 10:00:01 is listed again for a question 5 ms or
    // more later; listed at 10:00:03, it serves until the folder's time changes.
    const bool current =
        m_names && m_names->folder == folder && m_names->changed == changed &&
        (m_names->listedAtFile - changed > kClockGrain || now - m_names->listedAt < kSamePass);
    if (!current) {
        // The folder's time was read before the listing starts, so a change made meanwhile shows
        // as a different time at the next question.
        FolderNames names{folder, changed, sfs::file_time_type::clock::now(), now, {}};
        sfs::directory_iterator it(sfs::path(folder), ec);
        for (; !ec && it != sfs::directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) {
                const std::string actual = it->path().filename().string();
                names.byLowerName.emplace(path::asciiLower(actual), actual);
            }
        }
        // A listing cut short must not replace m_names: a name it lacks would pass for a missing
        // file.
        if (ec)
            return std::nullopt;
        m_names = std::move(names);
    }
    const auto found = m_names->byLowerName.find(path::asciiLower(name));
    if (found == m_names->byLowerName.end())
        return std::nullopt;
    return folder + found->second;
}

std::string GeneratorKind::existing(const std::string &path) const {
    if (!m_wine)
        return path;
    // Without a match the path comes back as asked for, so the result alone does not tell that the
    // file exists.
    return findIgnoringCase(path).value_or(path);
}

bool GeneratorKind::exists(const std::string &path) const {
    return m_wine ? findIgnoringCase(path).has_value() : fs::fileExists(path);
}

bool GeneratorKind::writeWrappedBatch(const std::string &runBatFile,
                                      const std::vector<std::string> &generatorBatch,
                                      const std::string &outputDir, const std::string &programDir,
                                      const std::function<void()> &whileWaiting,
                                      std::vector<std::string> &wrapped) const {
    if (!m_wine) {
        wrapped = wrapBatchLines(generatorBatch, batchFolderName(outputDir), batchFolderName(programDir));
        // No lines: a folder that the batch file could not name literally.
        return !wrapped.empty() && fs::saveLines(runBatFile, wrapped, batchLineEnd());
    }
    const auto windows = wine::windowsPaths({outputDir, programDir}, whileWaiting);
    // On this failure wrapped keeps what the caller had in it.
    if (!windows)
        return false;
    // The flavour is named here because the default would follow the host system, not the cmd that
    // runs the file.
    wrapped = wrapBatchLines(generatorBatch, (*windows)[0], (*windows)[1], path::Flavor::Windows);
    return !wrapped.empty() && fs::saveLines(runBatFile, wrapped, batchLineEnd(path::Flavor::Windows));
}

int GeneratorKind::startWrappedBatch(const std::string &runBatFile, int showCmd) const {
    if (m_wine)
        return wine::startWindowsBatch(runBatFile, showCmd);
    return proc::startProcess(runBatFile, std::string(), showCmd);
}

} // namespace dg::run
