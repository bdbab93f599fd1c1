// file_io.h on POSIX: reading a whole file and
// replacing one safely.
#include "platform/detail.h"
#include "platform/detail_posix.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <filesystem>
#include <vector>
#include <cstdint>
#include <cstdlib>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dg::fs {

namespace {

// Closes a descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now and reports whether the close succeeded (a late write error shows here).
    bool close() {
        int fd = m_fd;
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

} // namespace

// Creates a new temporary file next to the target. Its name starts with a dot (hidden)
// and holds at most 40 bytes of the target's name, so it stays within NAME_MAX even
// when the target's own name is long, and this process's id. The mode is 0666 less
// the umask, as for any new file. The file stays locked (flock) while its descriptor
// is open, which tells removeAbandonedTemporaries that its writer still lives.
// Returns the descriptor, or -1 when no file can be made in the folder.
int detail::createLockedTemporary(const std::string &folder, std::string_view name, std::string &tempPath,
                                  unsigned mode) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        tempPath = detail::temporaryCandidate(folder, name);
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0) {
            // A file system without locks still gets its file; the process id in the
            // name then keeps it from being taken for a leftover while we live.
            while (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EINTR) {
            }
            return fd;
        }
        if (errno != EEXIST && errno != EINTR)
            return -1;
    }
    return -1;
}

std::vector<std::string> detail::temporaryNames(const std::string &folder) {
    namespace stdfs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    stdfs::directory_iterator it(folder.empty() ? stdfs::path(".") : stdfs::path(folder), error);
    for (; !error && it != stdfs::directory_iterator(); it.increment(error)) {
        // The name alone rules out nearly every entry, before anything is asked of it.
        std::string name = it->path().filename().native();
        if (detail::temporaryOwner(name) < 0)
            continue;
        std::error_code statError;
        if (it->is_regular_file(statError) && !it->is_symlink(statError))
            names.push_back(std::move(name));
    }
    return names;
}

bool detail::removeIfAbandoned(const std::string &path, long ownerPid) {
    // The writer still runs: its file is not a leftover (this covers the moment between
    // creating the file and locking it).
    if (ownerPid > 0 && (::kill(static_cast<pid_t>(ownerPid), 0) == 0 || errno != ESRCH))
        return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    Descriptor closer(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    // A writer elsewhere (another machine sharing the folder, another process id
    // space) still holds its lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    // Still the same file at that name (not renamed into place meanwhile).
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || now.st_ino != opened.st_ino || now.st_dev != opened.st_dev)
        return false;
    return ::unlink(path.c_str()) == 0;
}

namespace {

int createTemporary(const std::string &folder, std::string_view name, std::string &tempPath) {
    return detail::createLockedTemporary(folder, name, tempPath, 0666);
}

// Makes a rename durable. Best effort: some file systems refuse fsync on a folder.
void syncFolder(const std::string &folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string folderOf(const std::string &path) {
    return path::folderPart(path, path::Flavor::Posix);
}

} // namespace

WriteAccess checkWriteAccess(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return WriteAccess::Denied;
        // Root passes access(W_OK) for any file; a file that nobody may write is
        // read-only all the same, as it is on Windows.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return WriteAccess::Denied;
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            return WriteAccess::Denied;
        return WriteAccess::Writable;
    }
    if (errno != ENOENT || path.empty())
        return WriteAccess::Denied;
    std::string folder = folderOf(path);
    struct stat folderStat {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
        return WriteAccess::Denied;
    return WriteAccess::Missing;
}

namespace {

// The whole contents of an open file from its start; nullopt when reading fails.
std::optional<std::string> readAllAt(int fd, off_t sizeHint) {
    std::string data;
    std::size_t used = 0;
    data.resize(sizeHint > 0 ? static_cast<std::size_t>(sizeHint) + 1 : 4096);
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        ssize_t n = ::pread(fd, data.data() + used, data.size() - used, static_cast<off_t>(used));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    data.resize(used);
    return data;
}

// How long a reader or writer waits for the other's lock on a file. Writes of the
// files concerned take milliseconds; a stopped process that holds its lock is waited
// for this long and then passed by.
constexpr int kLockWaitMs = 5000;

enum class Lock { Taken, Busy, None };

// Takes a flock (LOCK_SH or LOCK_EX), waiting at most waitMs while another open file
// holds a conflicting one. None on a file system without such locks.
Lock lockWithin(int fd, int operation, int waitMs) {
    int pause = 1;
    for (int waited = 0;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return Lock::Taken;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Lock::None;
        if (waited >= waitMs)
            return Lock::Busy;
        ::usleep(static_cast<useconds_t>(pause) * 1000);
        waited += pause;
        pause = pause < 16 ? pause * 2 : 16;
    }
}

detail::FileIdentity identityOf(const struct stat &st) {
    return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

// The file a path names: a symbolic link is followed, so that the journal of a file
// lies beside the file, however it is named. The path itself when it names no link
// (or a dangling one).
std::string resolved(const std::string &path) {
    struct stat linkStat {};
    if (::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
        if (char *real = ::realpath(path.c_str(), nullptr)) {
            std::string out = real;
            std::free(real);
            return out;
        }
    }
    return path;
}

} // namespace

std::optional<detail::FileIdentity> detail::fileIdentity(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

namespace {

std::string journalPathOf(const std::string &target) {
    return folderOf(target) + detail::journalName(path::fileName(target, path::Flavor::Posix));
}

// Writes bytes over an open file from its start and cuts it to their size. Room for
// the new size is reserved before the first byte changes, so a full disk fails with
// the old contents still whole.
bool overwrite(int fd, std::string_view bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    const off_t oldSize = st.st_size;
    const off_t newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        int error = ::posix_fallocate(fd, oldSize, newSize - oldSize);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL && error != ENOSYS) {
            if (::ftruncate(fd, oldSize) != 0) {
                // The old contents are whole; only reserved zero bytes may remain.
            }
            return false;
        }
    }
    return writeAllAt(fd, bytes, 0) && ::ftruncate(fd, newSize) == 0 && ::fsync(fd) == 0;
}

// Whether the journal's file may speak for the target: only its owner may change it,
// and its owner is one who may write the target (the target's owner, root, or one to
// whom the target's group or other write bit gives that: a writer gives its journal
// the target's group). Another user who may make files in the folder cannot make the
// program write what it wants into a file it may not write.
bool trusted(const struct stat &journal, const struct stat &target) {
    if ((journal.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    return journal.st_uid == target.st_uid || journal.st_uid == 0 || (target.st_mode & S_IWOTH) != 0 ||
           ((target.st_mode & S_IWGRP) != 0 && journal.st_gid == target.st_gid);
}

// The journal beside a file, settled: what the file holds by it, and the journal gone
// when it is of no more use.
//
// A journal whose write was cut short (the file holds its old bytes or a mix, see
// detail::journalState) gives its new bytes: they are the file's contents. When its
// writer is gone (it holds a lock on the journal while it lives) and this process may
// write the file, the write is done again to its end and the journal removed; a
// reader that may not write the file still reads the new bytes. A journal that is
// done, stale, damaged, untrusted or for another file is removed once its writer is
// gone. Returns nullopt when the file's own bytes count.
//
// targetFd is open on target for reading, with the shared lock targetLock (released
// here before the file is written), and current are its bytes. writerFd, when given,
// is open on target for writing and holds its exclusive lock already.
std::optional<std::string> settleJournal(const std::string &target, int targetFd, const std::string &current,
                                         Lock &targetLock, int writerFd = -1) {
    const std::string journalPath = journalPathOf(target);
    Descriptor journalFd(::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!journalFd.valid())
        return std::nullopt;
    struct stat journalStat {}, targetStat {};
    if (::fstat(journalFd.get(), &journalStat) != 0 || !S_ISREG(journalStat.st_mode) ||
        ::fstat(targetFd, &targetStat) != 0)
        return std::nullopt;
    std::optional<detail::Journal> journal;
    if (trusted(journalStat, targetStat))
        if (const std::optional<std::string> data = readAllAt(journalFd.get(), journalStat.st_size))
            journal = detail::decodeJournal(*data);
    const bool forThisFile = journal && journal->target == identityOf(targetStat) &&
                             journal->name == path::fileName(target, path::Flavor::Posix);
    const detail::JournalState state =
        forThisFile ? detail::journalState(*journal, current) : detail::JournalState::Stale;
    std::optional<std::string> contents;
    if (state == detail::JournalState::CutShort)
        contents = journal->newBytes;

    // Its writer still runs (it holds the journal's lock while it lives): it finishes
    // the journal itself. On a file system without locks the process id tells.
    if (::flock(journalFd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return contents;
        if (journal && journal->writer > 0 && journal->writer != static_cast<long>(::getpid()) &&
            (::kill(static_cast<pid_t>(journal->writer), 0) == 0 || errno != ESRCH))
            return contents;
    }
    // Still the same journal under that name.
    struct stat now {};
    if (::lstat(journalPath.c_str(), &now) != 0 || now.st_ino != journalStat.st_ino ||
        now.st_dev != journalStat.st_dev)
        return contents;

    if (state == detail::JournalState::CutShort) {
        Descriptor opened(writerFd < 0 ? ::open(target.c_str(), O_WRONLY | O_CLOEXEC) : -1);
        if (writerFd < 0) {
            if (!opened.valid())
                return contents; // read-only for this user: a later reader or writer completes it
            // This process's own shared lock would keep its exclusive one out.
            if (targetLock == Lock::Taken) {
                ::flock(targetFd, LOCK_UN);
                targetLock = Lock::None;
            }
            if (lockWithin(opened.get(), LOCK_EX, kLockWaitMs) == Lock::Busy)
                return contents;
            writerFd = opened.get();
        }
        struct stat writerStat {};
        if (::fstat(writerFd, &writerStat) != 0 || identityOf(writerStat) != journal->target)
            return contents;
        // Read again under the lock: another reader may have completed it meanwhile.
        const std::optional<std::string> again = readAllAt(targetFd, writerStat.st_size);
        if (!again)
            return contents;
        const detail::JournalState stateNow = detail::journalState(*journal, *again);
        if (stateNow == detail::JournalState::Stale)
            return std::nullopt; // changed by other means since: the file's bytes count
        if (stateNow == detail::JournalState::CutShort && !overwrite(writerFd, journal->newBytes))
            return contents;
    }
    if (::unlink(journalPath.c_str()) == 0)
        syncFolder(folderOf(journalPath));
    return contents;
}

} // namespace

std::optional<std::string> readFile(const std::string &path) {
    // O_NONBLOCK keeps a FIFO from blocking the open; only regular files are read.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // An in-place write (writeFileInPlace) holds its exclusive lock while it changes
    // the file: under a shared one the file is read whole, before or after it.
    Lock lock = lockWithin(fd.get(), LOCK_SH, kLockWaitMs);
    std::optional<std::string> data = readAllAt(fd.get(), st.st_size);
    if (!data)
        return std::nullopt;
    // Nearly always no journal: one look for its name.
    const std::string target = resolved(path);
    struct stat journalStat {};
    if (::lstat(journalPathOf(target).c_str(), &journalStat) != 0)
        return data;
    if (std::optional<std::string> journaled = settleJournal(target, fd.get(), *data, lock))
        return journaled;
    return data;
}

namespace {

// Puts bytes into a new file at path, whole or not at all: a temporary file is written
// and then linked under the path, which fails when a file appeared there meanwhile.
bool createWhole(const std::string &path, std::string_view bytes) {
    const std::string folder = folderOf(path);
    std::string tempPath;
    Descriptor fd(createTemporary(folder, path::fileName(path, path::Flavor::Posix), tempPath));
    if (!fd.valid())
        return false;
    const bool ok = writeAllAt(fd.get(), bytes, 0) && ::fsync(fd.get()) == 0 &&
                    ::link(tempPath.c_str(), path.c_str()) == 0;
    ::unlink(tempPath.c_str());
    if (ok)
        syncFolder(folder);
    return fd.close() && ok;
}

} // namespace

bool writeFileInPlace(const std::string &path, std::string_view bytes) {
    const std::string target = resolved(path);
    Descriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
    if (!fd.valid())
        return errno == ENOENT && createWhole(target, bytes);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    // Readers are waited for, and wait while the file changes; a reader or writer that
    // holds its lock longer than that (a stopped process) makes the write fail with
    // the file untouched.
    if (lockWithin(fd.get(), LOCK_EX, kLockWaitMs) == Lock::Busy)
        return false;

    // A journal that a killed writer left is settled first: the old bytes are what
    // the file holds by it.
    std::optional<std::string> old = readAllAt(fd.get(), st.st_size);
    if (!old)
        return false;
    const std::string journalPath = journalPathOf(target);
    struct stat journalStat {};
    if (::lstat(journalPath.c_str(), &journalStat) == 0) {
        Lock none = Lock::None;
        settleJournal(target, fd.get(), *old, none, fd.get());
        if (::lstat(journalPath.c_str(), &journalStat) == 0)
            return false; // its writer still runs, or it may not be removed
        if (::fstat(fd.get(), &st) != 0 || !(old = readAllAt(fd.get(), st.st_size)))
            return false;
    }
    if (*old == bytes)
        return true;

    // The journal: old and new bytes, written whole under a temporary name and linked
    // under its own name only then. It stays locked until it is removed: a reader sees
    // that its writer lives.
    detail::Journal journal{static_cast<long>(::getpid()), identityOf(st),
                            path::fileName(target, path::Flavor::Posix), std::move(*old), std::string(bytes)};
    const std::string folder = folderOf(target);
    std::string tempPath;
    Descriptor journalFd(createTemporary(folder, path::fileName(target, path::Flavor::Posix), tempPath));
    if (!journalFd.valid())
        return false;
    // Readable by those who may read the file, written by its writer alone, and of the
    // file's group where the writer may give it that (so that it is trusted when the
    // group's write bit let it write the file).
    if (::fchown(journalFd.get(), static_cast<uid_t>(-1), st.st_gid) != 0) {
        // A writer outside the file's group wrote it by the other write bit.
    }
    const bool journaled = ::fchmod(journalFd.get(), st.st_mode & 0644) == 0 &&
                           writeAllAt(journalFd.get(), detail::encodeJournal(journal), 0) &&
                           ::fsync(journalFd.get()) == 0 && ::link(tempPath.c_str(), journalPath.c_str()) == 0;
    ::unlink(tempPath.c_str());
    if (!journaled)
        return false;
    syncFolder(folder);

    // From here on a kill leaves the journal, and the next reader has the new bytes.
    if (!overwrite(fd.get(), journal.newBytes)) {
        // A failure (not a kill): the old bytes go back if they can, else the journal
        // stays and the next reader completes the write.
        if (overwrite(fd.get(), journal.oldBytes) && ::unlink(journalPath.c_str()) == 0)
            syncFolder(folder);
        return false;
    }
    if (::unlink(journalPath.c_str()) == 0)
        syncFolder(folder);
    return true;
}

bool detail::writeAtomic(const std::string &path, const WriteContents &contents) {
    // A symbolic link stays a link: its target is the file that gets replaced.
    std::string target = path;
    struct stat linkStat {};
    if (::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        } else {
            // A dangling link: writing through it creates the file it names (a few
            // links deep at most: a loop of links names no file).
            char link[4096];
            const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
            static thread_local int depth = 0;
            if (n <= 0 || depth >= 8)
                return false;
            std::string named(link, static_cast<std::size_t>(n));
            if (named.front() != '/')
                named = folderOf(path) + named;
            ++depth;
            const bool written = writeAtomic(named, contents);
            --depth;
            return written;
        }
    }

    const WriteAccess access = checkWriteAccess(target);
    if (access == WriteAccess::Denied)
        return false;
    const bool existed = access == WriteAccess::Writable;
    struct stat old {};
    if (existed && ::stat(target.c_str(), &old) != 0)
        return false;

    const std::string folder = folderOf(target);
    std::string tempPath;
    Descriptor fd(createTemporary(folder, path::fileName(target, path::Flavor::Posix), tempPath));
    if (!fd.valid()) {
        // No new file can be made in the folder. Writing the file in place instead
        // could not be made safe: a kill or a power cut in the middle of it leaves new
        // bytes followed by old ones (or old ones followed by zeros). The write fails
        // and the old file stays whole.
        return false;
    }
    auto discard = [&] {
        fd.close();
        ::unlink(tempPath.c_str());
    };

    if (existed) {
        // The new file takes over the old one's mode and owner. When the owner cannot be
        // kept (another user's writable file), the file is written in place instead, so
        // that it stays that user's file, as it would on Windows.
        struct stat temp {};
        if (::fstat(fd.get(), &temp) != 0) {
            discard();
            return false;
        }
        if (temp.st_uid != old.st_uid || temp.st_gid != old.st_gid) {
            if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
                discard();
                return detail::writeInPlaceFrom(target, contents);
            }
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) {
            discard();
            return detail::writeInPlaceFrom(target, contents);
        }
    }

    off_t offset = 0;
    const bool written = contents.source([&](std::string_view piece) {
        if (!writeAllAt(fd.get(), piece, offset))
            return false;
        offset += static_cast<off_t>(piece.size());
        return true;
    });
    if (!written || ::fsync(fd.get()) != 0) {
        discard();
        return false;
    }
    // Renamed while still open and locked, so that no sweep of leftovers can take it
    // for one of them.
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        discard();
        // A sticky folder lets us make files but not replace another user's file.
        if (existed && (error == EACCES || error == EPERM || error == EBUSY))
            return detail::writeInPlaceFrom(target, contents);
        return false;
    }
    syncFolder(folder);
    fd.close();
    return true;
}

bool readFilePieces(const std::string &path, const ByteSink &sink) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    // Regular files only: a FIFO or a device could block or never end.
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
            return false;
    }
}

} // namespace dg::fs
