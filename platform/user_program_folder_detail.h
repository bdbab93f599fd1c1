#pragma once
// What the per-user program folder does the system's own way (user_program_folder_posix.cpp,
// user_program_folder_win.cpp), and the helpers those files share with the portable
// one. Not part of the platform interface: nothing outside this folder includes it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/translation.h"

namespace dg::userfolder::detail {

// Paths are UTF-8 text; std::filesystem takes and gives them as such on every system
// (a plain std::string would be read in the ANSI code page on Windows).
inline std::filesystem::path fsPath(const std::string &utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string utf8Text(const std::filesystem::path &p) {
    const std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
}

// Copies through a temporary file, so that a crash never leaves a half-made file that a
// later start would take for the user's own.
bool copyWhole(const std::filesystem::path &from, const std::filesystem::path &to);

// The record of the programs copied into the user's folder, kept beside them in
// shippedRecordName: for each file name the fingerprint of the copy that the program
// made, or ownMark for a file of that name that the user put there. A later start
// replaces a copy only while it is still the one shipped earlier.
inline constexpr const char *shippedRecordName = "dungeon-generator.shipped";
inline constexpr const char *ownMark = "own";
struct ShippedRecord {
    std::map<std::string, std::string> entries;
    bool changed = false;
};
// The record in the user's folder; an empty one when there is none or it cannot be read.
ShippedRecord readShippedRecord(const std::filesystem::path &userFolder);
// Writes the record (through a temporary file); false when it cannot.
bool writeShippedRecord(const std::filesystem::path &userFolder, const ShippedRecord &record);
// A file's fingerprint: its size and a 64-bit FNV-1a hash of its bytes, enough to tell
// a copy the user changed from the one the program made; empty when it cannot be read.
std::string fingerprint(const std::filesystem::path &file);

// Holds the user's folder for one start while it is brought up to date, so that two
// starts at once never copy over each other. Waits for another start's hold; after a
// long wait (a start that hangs) it goes on without.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path &userFolder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;
    bool held() const { return m_held; }

private:
    bool m_held = false;
    std::intptr_t m_handle = -1; // the lock file's descriptor, or its handle on Windows
};
// The lock's file in the user's folder on Windows, there only while a start holds it.
inline constexpr const char *lockFileName = ".dungeon-generator.lock";

// True when a program without a marker file counts as installed all the same, for the
// folder that its program file lies in.
bool installedWithoutMarker(const std::filesystem::path &programFolder);

// True for a program of the installed folder (a generator or one of its tools), which
// the user's folder gets through linkProgram and keeps current; any other file is
// copied only where the user's folder has none of its name.
bool executable(const std::filesystem::path &file);
// A file of the installed program itself that the user's folder does not need.
bool ownFile(const std::filesystem::path &file);
// Makes the user's entry to stand for the installed program from: a link on Linux, a
// copy on Windows (kept in the record); false when it cannot.
bool linkProgram(const std::filesystem::path &from, const std::filesystem::path &to, ShippedRecord &record);
// Removes the user's links to programs that the installed folder no longer holds; adds
// a line to problems for each link that cannot be removed.
void removeDanglingLinks(const std::filesystem::path &installedFolder,
                         const std::filesystem::path &userFolder, std::vector<Message> &problems);

} // namespace dg::userfolder::detail
