#pragma once
// Starting a process the way the program's platform does: a program path, an
// argument text and a show state in, a result code out at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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
// True for the result code of a start that worked: 32 or more.
inline constexpr bool started(int resultCode) { return resultCode >= 32; }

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

// How a watched process ended, once it has.
struct ProcessEnd {
    enum class Kind {
        Unknown,  // ended, but how cannot be told
        Exited,   // value: its exit status (on Windows its exit code)
        Signalled // value: the signal that ended it
    };
    Kind kind = Kind::Unknown;
    int value = 0;
    // The last bytes it wrote to its standard output and error, in the order they
    // came, at most kOutputTail of them; empty when its output was not kept.
    std::string output;
    bool outputKept = false;
};
// How much of a process's output is kept for its end.
inline constexpr std::size_t kOutputTail = 3072;

// Watches a started process for its end without waiting for it: on Linux a pidfd
// (Linux 5.3 or later) of the started process, or the report of the small process
// that waits for it (see spawn_posix.h); on Windows the process handle. Move-only; an
// empty watch (nothing started, or a system that cannot tell) never sees an end.
class ProcessWatch;
namespace detail {
// A watch of the process that handle (a pidfd, a process handle) stands for; the watch
// owns the handle from now on. report: a descriptor on which the process's end is
// reported (POSIX), owned from now on too, or -1.
ProcessWatch adoptWatch(std::intptr_t handle, std::intptr_t report = -1);
// The last of a process's output as it comes (Windows: read by a thread of its own).
struct OutputTail;
void keepOutput(ProcessWatch &watch, std::shared_ptr<OutputTail> output);
// A descriptor from which the process's output can be read as it comes (POSIX, non-
// blocking); the watch owns it from now on.
void keepLiveOutput(ProcessWatch &watch, std::intptr_t live);
} // namespace detail

// How much of a process's output the live reading holds between two takeOutput calls.
inline constexpr std::size_t kLiveOutputHeld = 64 * 1024;

class ProcessWatch {
public:
    ProcessWatch() = default;
    ProcessWatch(ProcessWatch &&other) noexcept
        : m_handle(other.m_handle), m_report(other.m_report), m_live(other.m_live), m_end(std::move(other.m_end)),
          m_output(std::move(other.m_output)) {
        other.m_handle = kNone;
        other.m_report = kNone;
        other.m_live = kNone;
        other.m_end.reset();
    }
    ProcessWatch &operator=(ProcessWatch &&other) noexcept;
    ProcessWatch(const ProcessWatch &) = delete;
    ProcessWatch &operator=(const ProcessWatch &) = delete;
    ~ProcessWatch() { reset(); }

    // True when the end of the process can be seen.
    bool watching() const { return m_handle != kNone || m_report != kNone; }
    // True when the watched process is the started program itself (or the interpreter
    // that runs it), so that its end is the program's end and end() tells how it ended.
    // False for a program that runs inside another one, a terminal window or Wine's
    // console window, whose end may come earlier or later.
    bool knowsEnd() const;
    // True once the process has ended. Never blocks; false while not watching.
    bool ended() const;
    // How it ended, once ended() is true; nothing before, or while not watching.
    std::optional<ProcessEnd> end() const;
    // What an event loop waits on: on Linux a descriptor that turns readable when the
    // process has ended, on Windows the process handle, signalled then. Only valid
    // while watching.
    std::intptr_t waitHandle() const { return m_report != kNone ? m_report : m_handle; }
    // The pidfd (Linux) or process handle (Windows) of the process, or -1.
    std::intptr_t processHandle() const { return m_handle; }
    // The output a hidden process (and what it started) wrote since the last call,
    // standard output and error in the order they came; never blocks. Empty when there
    // is nothing new or its output is not kept. What comes faster than it is taken may
    // lose its middle: at most about kLiveOutputHeld bytes wait between two calls.
    std::string takeOutput();
    // What an event loop may wait on for new output: on POSIX a descriptor that turns
    // readable then; -1 where there is none (Windows), where takeOutput is polled.
    std::intptr_t outputHandle() const { return m_live; }
    // True while the process's output is kept for takeOutput (a hidden process).
    bool outputKept() const { return m_live != kNone || m_output != nullptr; }
    void reset();

private:
    friend ProcessWatch detail::adoptWatch(std::intptr_t handle, std::intptr_t report);
    friend void detail::keepOutput(ProcessWatch &watch, std::shared_ptr<detail::OutputTail> output);
    friend void detail::keepLiveOutput(ProcessWatch &watch, std::intptr_t live);
    static constexpr std::intptr_t kNone = -1;
    explicit ProcessWatch(std::intptr_t handle, std::intptr_t report) : m_handle(handle), m_report(report) {}
    std::intptr_t m_handle = kNone;
    std::intptr_t m_report = kNone;
    std::intptr_t m_live = kNone; // POSIX: the live output's read end
    mutable std::optional<ProcessEnd> m_end; // read once, kept
    std::shared_ptr<detail::OutputTail> m_output;
};

// The same start, which also fills watch with the started process (the process the
// program path names, or the command interpreter of a batch file, or whatever runs it
// for us), so that its end can be seen. watch is emptied first; it stays empty when
// the start fails or the system cannot watch a process. A hidden process's standard
// output and error are kept for watch.end() (on Linux both still reach our standard
// error as well).
int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch);

// The same start with searchFirst put first on the started process's search path, in
// the environment it is given (ours stays as it is), so that no line of a batch file
// has to read the inherited search path again. On Windows a folder holding ';' goes
// in double quotes, as cmd reads such an entry. An empty searchFirst changes nothing.
int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch,
                 const std::string &searchFirst);

// The modes of the program that only the platform starts, with an argument of its own
// that no user types (on Linux the terminal mode of a shown process): when argv asks
// for one, runs it and returns its exit status; nothing otherwise. Called first thing.
std::optional<int> runPlatformMode(int argc, char **argv);

} // namespace dg::proc
