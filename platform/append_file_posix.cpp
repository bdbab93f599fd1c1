// append_file.h on POSIX: flock on the lock file, O_APPEND writes.
#include "platform/append_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dg::fs {

namespace {

std::string reason(int err) { return std::strerror(err); }

// Opens with reading allowed as well, because appendToFile looks at the last byte before it
// writes. A signal during the open only repeats it.
int openForAppend(const std::string &path) {
    int fd;
    while ((fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
    }
    if (fd < 0 && (errno == EACCES || errno == EPERM)) {
        // A file this user may append to but not read: no look at its last byte then.
        while ((fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
        }
    }
    return fd;
}

} // namespace

ExclusiveLock::ExclusiveLock(const std::string &lockFile) {
    int fd;
    // O_CLOEXEC matters for the lock: flock belongs to the open file, so a started child that
    // inherited the descriptor would keep it locked after the destructor's close.
    while ((fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) < 0 && errno == EINTR) {
    }
    if (fd < 0) {
        m_error = reason(errno);
        return;
    }
    int locked;
    // Blocks until the other holder lets go; a signal that interrupts the wait starts it again.
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        // The reason is taken before the close, which may change errno.
        m_error = reason(errno);
        ::close(fd);
        return;
    }
    // Set only once the lock is held, so held() and the destructor need no other flag. A
    // descriptor is never negative and cannot equal kNone.
    m_handle = fd;
}

ExclusiveLock::~ExclusiveLock() {
    if (m_handle != kNone)
        ::close(static_cast<int>(m_handle)); // releases the lock
}

AppendResult appendToFile(const std::string &path, std::string_view bytes, char startAfter) {
    AppendResult result;
    const int fd = openForAppend(path);
    if (fd < 0) {
        result.error = reason(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = reason(errno);
        ::close(fd);
        return result;
    }
    // Used for the look at the last byte and for the taking back. It stays the true end only while
    // the caller holds the writers' lock.
    const off_t oldEnd = st.st_size;
    std::string whole;
    if (startAfter != '\0' && oldEnd > 0) {
        char last = startAfter;
        // With a file ending in "abc" and bytes "x\n", the write becomes "\nx\n"; after "abc\n" it
        // stays "x\n".
        if (::pread(fd, &last, 1, oldEnd - 1) == 1 && last != startAfter) {
            whole.reserve(bytes.size() + 1);
            whole += startAfter;
            whole += bytes;
            // The view now points into whole, which is declared outside this block so that it
            // lives through the writing.
            bytes = whole;
        }
    }
    // One write; one that the system cuts short goes on where it stopped, and a
    // failure takes back what was written.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so a full disk is given as the reason.
            result.error = reason(n < 0 ? errno : ENOSPC);
            if (done > 0)
                while (::ftruncate(fd, oldEnd) != 0 && errno == EINTR) {
                }
            ::close(fd);
            return result;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        result.error = reason(errno);
        return result;
    }
    result.appended = true;
    return result;
}

std::string appendProblem(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Missing: the folder must take a new file.
        const std::size_t slash = path.rfind('/');
        // "runs/a" gives "runs", "/a" gives "/", and a bare "a" gives the current folder.
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        // Making a file in a folder needs both the right to write and the right to search it.
        return ::access(folder.c_str(), W_OK | X_OK) == 0 ? std::string() : reason(errno);
    }
    int fd;
    // Without O_CREAT, so the check makes no file even if this one vanished since the stat.
    // Opening for append changes nothing in it.
    while ((fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (fd < 0)
        return reason(errno);
    ::close(fd);
    return {};
}

} // namespace dg::fs
