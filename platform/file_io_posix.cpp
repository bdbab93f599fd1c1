// file_io.h on POSIX: reading a whole file and
// replacing one safely.
#include "platform/detail.h"
#include "platform/detail_posix.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <filesystem>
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

std::optional<std::string> readFile(const std::string &path) {
    // O_NONBLOCK keeps a FIFO from blocking the open; only regular files are read.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid())
        return std::nullopt;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;

    std::string data;
    std::size_t used = 0;
    data.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096);
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        ssize_t n = ::read(fd.get(), data.data() + used, data.size() - used);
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

bool writeFileInPlace(const std::string &path, std::string_view bytes) {
    bool created = false;
    int raw = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (raw < 0 && errno == ENOENT) {
        raw = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        created = raw >= 0;
    }
    Descriptor fd(raw);
    if (!fd.valid())
        return false;
    auto fail = [&] {
        fd.close();
        if (created)
            ::unlink(path.c_str());
        return false;
    };

    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail();
    const off_t oldSize = st.st_size;
    const off_t newSize = static_cast<off_t>(bytes.size());
    if (newSize > oldSize) {
        // Reserve the room first: a full disk then fails before any old byte changes.
        int error = ::posix_fallocate(fd.get(), oldSize, newSize - oldSize);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL && error != ENOSYS) {
            if (::ftruncate(fd.get(), oldSize) != 0) {
                // The old contents are whole; only reserved zero bytes may remain.
            }
            return fail();
        }
    }
    if (!writeAllAt(fd.get(), bytes, 0) || ::ftruncate(fd.get(), newSize) != 0 || ::fsync(fd.get()) != 0)
        return fail();
    if (!fd.close()) {
        if (created)
            ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool writeFileAtomic(const std::string &path, std::string_view bytes) {
    // A symbolic link stays a link: its target is the file that gets replaced.
    std::string target = path;
    struct stat linkStat {};
    if (::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
        if (char *resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        } else {
            // A dangling link: writing through it creates the file it names.
            return checkWriteAccess(path) != WriteAccess::Denied && writeFileInPlace(path, bytes);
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
                return writeFileInPlace(target, bytes);
            }
        }
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) {
            discard();
            return writeFileInPlace(target, bytes);
        }
    }

    if (!writeAllAt(fd.get(), bytes, 0) || ::fsync(fd.get()) != 0) {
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
            return writeFileInPlace(target, bytes);
        return false;
    }
    syncFolder(folder);
    fd.close();
    return true;
}

} // namespace dg::fs
