#pragma once
// The one way a process is started on POSIX, and the checks every start shares. The
// ways of starting (a program, a script through /bin/sh, a Windows program through
// Wine, any of them in a terminal window) only build the words of a Command; spawn
// runs it. Not part of the platform interface: only platform/ includes it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace dg::proc::posix {

// What to execute: the file, the argument vector (its first word is what the process
// sees as its name), the folder it runs in (empty: the current folder) and the
// variables ("NAME=value") that its environment has instead of or besides ours.
struct Command {
    std::string file;
    std::vector<std::string> argv;
    std::string folder;
    std::vector<std::string> environment;
};

// Our environment with the given "NAME=value" entries in place of those of the same
// names, the rest in our order.
std::vector<std::string> environmentWith(const std::vector<std::string> &changes);

// How much of a started process's end its watch learns.
enum class Follow {
    None,      // its end where a pidfd can be had; init reaps it
    End,       // also how it ended: a small process of ours waits for it and reports
    EndOutput, // that, and the last of its standard output and error too
};

// Starts command detached, never through a shell: a session of its own, standard
// input /dev/null, default signal handling; it leaves no zombie. With output (a
// descriptor, else -1) its standard output goes there and its standard error to
// /dev/null; else both go to /dev/null too (for EndOutput see below), so that a
// process that outlives us never holds our caller's streams. Returns kStarted, or the
// result code of the exec (or the change of folder) that failed, and fills watch
// (emptied first) with the started process where the system can watch it.
//
// With follow End or EndOutput, the process is the child of a waiter: a fork of ours
// in the new session that holds nothing of ours (every other descriptor closed), reaps
// the process and writes how it ended to a pipe that watch reads. For EndOutput the
// process's standard output and error go into one pipe, so their lines keep their
// order, which the waiter drains at once, so the process never blocks on it: it
// passes every byte on to our own standard error while we live (so nothing is lost
// where that leads somewhere; once we have ended it lets go of it, so that a caller
// reading our standard error sees its end when we end), offers it to the watch as it
// comes (ProcessWatch::takeOutput) and keeps the last kOutputTail bytes for the
// report, in memory. The waiter stays until the pipe's last writer has gone.
int spawn(const Command &command, ProcessWatch &watch, int output = -1, Follow follow = Follow::None);

// The start function's result code for the errno of a start of path that failed: a
// missing file in an existing folder is 2, a missing folder 3, a refused one 5, a
// file of no known format 11, no memory 8 and anything else 0.
int resultCode(int err, const std::string &path);

bool isFolder(const std::string &path);
// An existing regular file that this user may execute.
bool isExecutableFile(const std::string &path);

// Nothing when the file can be opened for reading, else its result code (a folder is
// 5; note that 0 is a failure code too). An interpreter (/bin/sh, Wine) would start
// fine and fail only then, too late for the caller to see, so a file it is to read is
// checked before the start.
std::optional<int> checkReadable(const std::string &file);

// A path starting with '-' would be taken for an option by an interpreter, or for a
// login-shell marker in argv[0]; "./" in front keeps its meaning and removes the doubt.
std::string notAnOption(const std::string &path);

// The search path: $PATH, or the usual folders when it is not set.
std::string searchPath();

// The program a name stands for: a name with a '/' is a path, any other is looked up
// on folders (a PATH value; an empty entry is the current folder). Only executable
// regular files count; nothing for an empty name or when none is found.
std::optional<std::string> findProgram(std::string_view name, std::string_view folders);

} // namespace dg::proc::posix
