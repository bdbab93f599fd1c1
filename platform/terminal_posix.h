#pragma once
// Shown processes on Linux: a process started with a show state other than "hide"
// runs in a terminal window. POSIX only. This file holds the terminal's command line, built as
// separate words (never a text for a shell), and how the terminal is chosen.
//
// The terminal never sees the program or its arguments: it runs this program itself
// in its terminal mode (terminal_exec.cpp), with the private argument
// kTerminalModeArgument and a private folder. The folder holds the request (folder to
// run in, name, program, arguments) and a FIFO through which the mode reports its
// process id and, when the program cannot be executed, the error; then it starts the
// program and waits for its end. So no terminal's own way of parsing a command can
// change what runs, a failed exec still reaches the caller as a result code, a
// terminal that runs its command in a server process works the same, and one program
// file carries every feature.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spawn_posix.h"

namespace dg::proc {

// How a terminal program takes a title, a start minimised and a command.
enum class TerminalKind {
    Generic,       // unknown terminal: only "-e command..."
    Debian,        // the x-terminal-emulator interface: -T title -e command...
    Xterm,         // xterm, uxterm, lxterm, urxvt: -T title [-iconic] -e command...
    GnomeTerminal, // --title=title -- command...
    Konsole,       // -p tabtitle=title -e command...
    Xfce4Terminal, // --title=title [--minimize] -x command...
    MateTerminal,  // --title=title -x command...
    Alacritty,     // --title title -e command...
};

struct Terminal {
    std::string path; // the program to start, a full path
    TerminalKind kind = TerminalKind::Generic;
};

// The kind of terminal a program file name stands for (folder part ignored).
TerminalKind terminalKindFor(std::string_view programName);

// True for the show states that start a window minimised (SW_SHOWMINIMIZED,
// SW_MINIMIZE, SW_SHOWMINNOACTIVE).
bool isMinimisedShowState(int showCmd);

// The words that start terminal (its path first) with a window titled title that runs
// command, minimised for a minimised show state when the terminal can do that.
std::vector<std::string> terminalCommand(const Terminal &terminal, int showCmd, const std::string &title,
                                         const std::vector<std::string> &command);

// Chooses the terminal: terminalVar (the TERMINAL environment variable: a program name,
// looked up on the search path, or a path) first, then x-terminal-emulator, then common
// terminals in a fixed order, each looked up on searchPath (a PATH value). A found
// program that is a link to a terminal of a known kind gets that kind, so Debian's
// x-terminal-emulator pointing at xterm can start minimised. Nothing when none exists.
std::optional<Terminal> findTerminal(std::string_view terminalVar, std::string_view searchPath);

// The helper protocol: records of two ints, {kind, value}, written to the FIFO.
inline constexpr int kHelperPidRecord = 1;   // value: the process id that becomes the program
inline constexpr int kHelperErrnoRecord = 2; // value: errno of the failed exec
// The argument that starts the program in its terminal mode. No user types it by
// accident.
inline constexpr const char *kTerminalModeArgument = "--dungeon-generator-private-terminal-mode-v1";
inline constexpr const char *kHelperRequest = "request"; // NUL-ended fields: folder, name, exec path, argv...
inline constexpr const char *kHelperFifo = "report";

// The program whose terminal mode a terminal runs; by default the running program
// itself. Tests, which are programs of their own, point it at the program. An empty
// path restores the default.
void setTerminalHelper(std::string path);

// The words the terminal runs: helper in its terminal mode for the request's folder.
std::vector<std::string> terminalModeCommand(const std::string &helper, const std::string &folder);

// The line the terminal mode leaves in its window for a process called name that
// failed: its wait status (from waitpid), or execErrno when it could not be started.
// Empty when it ended well (status 0).
std::string terminalFailureLine(const std::string &name, int waitStatus, int execErrno);
// How long a terminal may take to run the helper before the process is started
// without a window instead (default 20 s). For tests.
void setTerminalTimeout(std::chrono::milliseconds timeout);

namespace detail {
// Runs command in a terminal window titled title, for a show state other than "hide".
// A result code when the start went through a terminal or failed before any terminal
// opened; nothing when no terminal (or no display, or no helper) is there or the
// terminal did not run the helper in time, so the caller starts it hidden.
std::optional<int> startInTerminal(const posix::Command &command, const std::string &title, int showCmd);
} // namespace detail

} // namespace dg::proc
