#pragma once
// Starting a process the way the program's platform does: a program path, an
// argument text and a show state in, a result code out at once.
#include <string>
#include <string_view>
#include <vector>

namespace dg::proc {

// Result codes below 32 are failures, as the Windows start function reports them.
inline constexpr int kNoResources = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kOutOfMemory = 8;
inline constexpr int kBadFormat = 11;
inline constexpr int kStarted = 33;

// Window show states.
inline constexpr int kSwHide = 0;
inline constexpr int kSwShow = 5;
inline constexpr int kSwMinimize = 6;

// Splits an argument text into arguments by the Windows command-line rules:
// blanks and tabs separate, double quotes group, 2n backslashes before a quote give
// n backslashes and an opening/closing quote, 2n+1 give n backslashes and a literal
// quote, "" inside a quoted run gives a literal quote; other backslashes are literal.
std::vector<std::string> splitCommandLine(std::string_view arguments);

// Starts program (its path passed whole, never split) with the argument text, never
// through a shell, in the current folder, detached: it outlives the program, is never
// waited for and leaves no zombie; its standard input is /dev/null on Linux. A file
// ending in .bat or .cmd (any case) is run by the command interpreter (/bin/sh on
// Linux, cmd.exe on Windows). Returns at once: 32 or more when started, else a code
// above (2, 3, 5, 8, 11 or 0).
int startProcess(const std::string &program, const std::string &arguments, int showCmd);

} // namespace dg::proc
