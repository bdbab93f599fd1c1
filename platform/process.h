#pragma once
// Starting a process the way the program's platform does: a program path, an
// argument text and a show state in, a result code out at once.
#include <cstdint>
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
inline constexpr int kSharingViolation = 26; // the file is held by another program
inline constexpr int kStarted = 33;

// Window show states, as the Windows start function takes them.
inline constexpr int kSwHide = 0;
inline constexpr int kSwShowMinimized = 2;
inline constexpr int kSwShow = 5;
inline constexpr int kSwMinimize = 6;
inline constexpr int kSwShowMinNoActive = 7;

// Splits an argument text into arguments by the Windows command-line rules:
// blanks and tabs separate, double quotes group, 2n backslashes before a quote give
// n backslashes and an opening/closing quote, 2n+1 give n backslashes and a literal
// quote, "" inside a quoted run gives a literal quote; other backslashes are literal.
std::vector<std::string> splitCommandLine(std::string_view arguments);

// The text that splitCommandLine splits back into exactly these words: a word with a
// blank, a tab or a quote (or an empty one) is quoted, a run of n backslashes before
// a quote (or before the closing quote) becomes 2n, the quote itself \".
std::string quoteCommandLine(const std::vector<std::string> &words);

// Starts program (its path passed whole, never split) with the argument text, never
// through a shell, in the current folder, detached: it outlives the program, is never
// waited for and leaves no zombie; its standard input is /dev/null on Linux. A file
// ending in .bat or .cmd (any case) is run by the command interpreter (/bin/sh on
// Linux, cmd.exe on Windows). Returns at once: 32 or more when started, else a code
// above (2, 3, 5, 8, 11 or 0).
int startProcess(const std::string &program, const std::string &arguments, int showCmd);

// Watches a started process for its end without waiting for it and without making
// it ours to reap: on Linux a pidfd (Linux 5.3 or later) of the started process,
// which init reaps as before; on Windows the process handle. Move-only; an empty
// watch (nothing started, or a system that cannot tell) never sees an end.
class ProcessWatch;
namespace detail {
// A watch of the process that handle (a pidfd, a process handle) stands for; the watch
// owns the handle from now on.
ProcessWatch adoptWatch(std::intptr_t handle);
} // namespace detail

class ProcessWatch {
public:
    ProcessWatch() = default;
    ProcessWatch(ProcessWatch &&other) noexcept : m_handle(other.m_handle) { other.m_handle = kNone; }
    ProcessWatch &operator=(ProcessWatch &&other) noexcept;
    ProcessWatch(const ProcessWatch &) = delete;
    ProcessWatch &operator=(const ProcessWatch &) = delete;
    ~ProcessWatch() { reset(); }

    // True when the end of the process can be seen.
    bool watching() const { return m_handle != kNone; }
    // True once the process has ended. Never blocks; false while not watching.
    bool ended() const;
    // What an event loop waits on: on Linux a descriptor that turns readable when the
    // process has ended, on Windows the process handle, signalled then. Only valid
    // while watching.
    std::intptr_t waitHandle() const { return m_handle; }
    void reset();

private:
    friend ProcessWatch detail::adoptWatch(std::intptr_t handle);
    static constexpr std::intptr_t kNone = -1;
    explicit ProcessWatch(std::intptr_t handle) : m_handle(handle) {}
    std::intptr_t m_handle = kNone;
};

// The same start, which also fills watch with the started process (the process the
// program path names, or the command interpreter of a batch file, or whatever runs it
// for us), so that its end can be seen. watch is emptied first; it stays empty when
// the start fails or the system cannot watch a process.
int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch);

// The same start with searchFirst put first on the started process's search path, in
// the environment it is given (ours stays as it is), so that no line of a batch file
// has to read the inherited search path again. On Windows a folder holding ';' goes
// in double quotes, as cmd reads such an entry. An empty searchFirst changes nothing.
int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch,
                 const std::string &searchFirst);

} // namespace dg::proc
