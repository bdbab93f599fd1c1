#pragma once
// Files that several programs add to at once: whole appends and a lock that the
// writers share. Standard library only; append_file_posix.cpp and append_file_win.cpp
// hold the systems' parts.
#include <string>
#include <string_view>

namespace dg::fs {

// An exclusive lock on a lock file (made when missing, never removed), held from the
// construction until the destruction, or until the process ends however it ends: the
// system releases it then. Waits until the lock is free.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const std::string &lockFile);
    ~ExclusiveLock();
    ExclusiveLock(const ExclusiveLock &) = delete;
    ExclusiveLock &operator=(const ExclusiveLock &) = delete;

    bool held() const { return m_handle != kNone; }
    // Why the lock is not held; empty while it is.
    const std::string &error() const { return m_error; }

private:
    static constexpr long long kNone = -1;
    long long m_handle = kNone;
    std::string m_error;
};

struct AppendResult {
    bool appended = false;
    std::string error; // the system's reason when not appended
};

// Appends bytes at the file's end with one write of an append-only open (O_APPEND,
// FILE_APPEND_DATA), so that writers of other processes never land inside them. The
// file is made when missing. When the file does not end with startAfter (and is not
// empty), startAfter goes first: a line that a crash cut short stays a line of its own.
// A write that the system cuts short (a full disk) is taken back to the file's old end,
// so the file holds all of the bytes or none of them; that taking back assumes that
// every writer holds the same ExclusiveLock.
AppendResult appendToFile(const std::string &path, std::string_view bytes, char startAfter = '\n');

// Why an append to path would fail (the folder may not be written, the file is
// read-only): the system's reason, or empty when it may be appended to. Makes nothing:
// a missing file is checked by its folder.
std::string appendProblem(const std::string &path);

} // namespace dg::fs
