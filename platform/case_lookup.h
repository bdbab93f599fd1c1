#pragma once
// Finding a file whatever the letter case of its name, as a Windows program means a
// file name. Standard library only.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace dg::fs {

// The existing file that path means when letter case is ignored: path itself when it
// names a file, else a file in the same folder whose name differs only in the case of
// A to Z. Folders never count. A lookup keeps the listing of the folder it listed last
// and lists it again only when that folder has changed, so asking on every pass of a
// wait stays cheap.
class CaseInsensitiveLookup {
public:
    // nullopt when there is no such file.
    std::optional<std::string> find(const std::string &path);

private:
    // The file names of the folder listed last, by their lower-case form.
    struct Listing {
        std::string folder;
        std::filesystem::file_time_type changed;      // the folder's time of change
        std::filesystem::file_time_type listedAtFile; // when it was listed, by that clock
        std::chrono::steady_clock::time_point listedAt;
        std::map<std::string, std::string> byLowerName;
    };
    std::optional<Listing> m_listing;
};

// The same for one question, keeping nothing.
std::optional<std::string> findFileIgnoringCase(const std::string &path);

} // namespace dg::fs
