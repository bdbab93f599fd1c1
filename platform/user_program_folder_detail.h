#pragma once
// What the per-user program folder does the system's own way (user_program_folder_posix.cpp,
// user_program_folder_win.cpp), and the helpers those files share with the portable
// one. Not part of the platform interface: nothing outside this folder includes it.
#include <filesystem>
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
// copy on Windows; false when it cannot.
bool linkProgram(const std::filesystem::path &from, const std::filesystem::path &to);
// Removes the user's links to programs that the installed folder no longer holds; adds
// a line to problems for each link that cannot be removed.
void removeDanglingLinks(const std::filesystem::path &installedFolder,
                         const std::filesystem::path &userFolder, std::vector<Message> &problems);

} // namespace dg::userfolder::detail
