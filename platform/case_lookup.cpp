#include "platform/case_lookup.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <system_error>

namespace dg::fs {

namespace {

namespace sfs = std::filesystem;

// A listing is trusted while the folder's time of change stays the same, once it was
// made well after that change: a file system with a coarse clock could otherwise
// change the folder again within the same tick. Two questions of one pass share a
// listing in any case.
constexpr auto kClockGrain = std::chrono::seconds(2);
constexpr auto kSamePass = std::chrono::milliseconds(5);

} // namespace

std::optional<std::string> CaseInsensitiveLookup::find(const std::string &path) {
    if (fileExists(path))
        return path;
    const std::string folder = path::folderPart(path);
    const std::string name = path::fileName(path);
    if (name.empty())
        return std::nullopt;
    // The current folder is listed on every question: it may be another one next time.
    const sfs::path listed = folder.empty() ? sfs::path(".") : sfs::path(folder);
    std::error_code ec;
    const sfs::file_time_type changed = sfs::last_write_time(listed, ec);
    if (ec)
        return std::nullopt;
    const auto now = std::chrono::steady_clock::now();
    const bool current = !folder.empty() && m_listing && m_listing->folder == folder &&
                         m_listing->changed == changed &&
                         (m_listing->listedAtFile - changed > kClockGrain || now - m_listing->listedAt < kSamePass);
    if (!current) {
        Listing listing{folder, changed, sfs::file_time_type::clock::now(), now, {}};
        sfs::directory_iterator it(listed, ec);
        for (; !ec && it != sfs::directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) {
                const std::string actual = it->path().filename().string();
                listing.byLowerName.emplace(path::asciiLower(actual), actual);
            }
        }
        if (ec)
            return std::nullopt;
        m_listing = std::move(listing);
    }
    const auto found = m_listing->byLowerName.find(path::asciiLower(name));
    if (found == m_listing->byLowerName.end())
        return std::nullopt;
    return folder + found->second;
}

std::optional<std::string> findFileIgnoringCase(const std::string &path) {
    return CaseInsensitiveLookup().find(path);
}

} // namespace dg::fs
