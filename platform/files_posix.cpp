// File operations on POSIX. Errors are reported the way the program's platform
// reports them: false results, or IoError with the run-time library's text.
#include "platform/file_io.h"
#include "platform/files.h"

#include "platform/detail.h"
#include "platform/detail_posix.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace dg::fs {

namespace {

// Windows error numbers for the errno values a folder or file operation gives.
int windowsErrorFor(int err, bool isFolder) {
    switch (err) {
    case ENOENT:
        return isFolder ? 3 : 2; // path not found : file not found
    case ENOTDIR:
        return 3;
    case EACCES:
    case EPERM:
        return 5;
    case EMFILE:
    case ENFILE:
        return 4; // too many open files
    case ENOMEM:
        return 8;
    case EROFS:
        return 19; // write protected
    case ENOSPC:
        return 112; // disk full
    case ENAMETOOLONG:
        return 206; // file name too long
    case EINVAL:
        return 87; // invalid parameter
    default:
        return 31; // general failure
    }
}

IoError ioError(int err, bool isFolder) {
    return detail::ioError(windowsErrorFor(err, isFolder));
}

// The error of a folder that could not be made current or listed, with its reason.
IoError folderError(int err, const std::string &folder) {
    const IoError plain = ioError(err, true);
    const std::string name = detail::folderForReason(folder.empty() ? fs::currentDir() : folder);
    Message reason;
    switch (err) {
    case ENOENT:
        reason = {DG_TRANSLATE_NOOP("IoError", "The folder %1 does not exist."), {name}};
        break;
    case ENOTDIR:
        reason = {DG_TRANSLATE_NOOP("IoError", "The folder %1 does not exist: a part of its path is a file."),
                  {name}};
        break;
    case EACCES:
    case EPERM:
        reason = {DG_TRANSLATE_NOOP("IoError",
                                    "This user may not open the folder %1: check its permissions and "
                                    "those of the folders above it."),
                  {name}};
        break;
    default:
        reason = {DG_TRANSLATE_NOOP("IoError", "The folder %1 cannot be opened: %2."),
                  {name, std::strerror(err)}};
        break;
    }
    return IoError(plain.code(), plain.textMessage(), reason);
}

bool isDirectory(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0)
            ::close(fd);
    }
};

struct DirCloser {
    void operator()(DIR *d) const { ::closedir(d); }
};

bool writeAll(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies the rest of in to out; false on a read or write error.
bool copyContents(int in, int out) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!writeAll(out, buffer, static_cast<std::size_t>(n)))
            return false;
    }
}


} // namespace

std::string programFilePath() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool fileExists(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool deleteFile(const std::string &path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

bool forceDirectories(const std::string &folder) {
    if (folder.empty())
        return false;
    // Create each level from the top; an existing level is fine, the last word is
    // whether the whole folder exists afterwards.
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && folder[i] != '/')
            continue;
        const std::string level = folder.substr(0, i);
        if (level.back() == '/')
            continue;
        if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return isDirectory(folder);
}

bool pathFitsSystem(const std::string &path) {
    if (path.size() >= PATH_MAX)
        return false;
    // The names' limit of the file system that the path leads into: the deepest folder
    // of the path that exists answers for the folders still to be made below it.
    long nameMax = -1;
    std::string existing = path;
    for (;;) {
        const std::size_t slash = existing.find_last_of('/');
        existing = slash == std::string::npos ? "." : slash == 0 ? "/" : existing.substr(0, slash);
        if (isDirectory(existing)) {
            nameMax = ::pathconf(existing.c_str(), _PC_NAME_MAX);
            break;
        }
        if (existing == "." || existing == "/")
            break;
    }
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    std::size_t nameLength = 0;
    for (const char c : path) {
        nameLength = c == '/' ? 0 : nameLength + 1;
        if (nameLength > static_cast<std::size_t>(nameMax))
            return false;
    }
    return true;
}

void setCurrentDir(const std::string &folder) {
    if (::chdir(folder.c_str()) != 0)
        throw folderError(errno, folder);
}

std::string currentDir() {
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) {
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return buffer;
        }
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool copyFile(const std::string &from, const std::string &to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    FdCloser inCloser{in};
    struct stat source;
    if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode))
        return false;

    struct stat target;
    const bool targetExists = ::stat(to.c_str(), &target) == 0;
    if (targetExists) {
        // A copy onto itself would truncate the source; it is already what was asked for.
        if (target.st_dev == source.st_dev && target.st_ino == source.st_ino)
            return true;
        if (!S_ISREG(target.st_mode))
            return false;
        // A file this user may not write is not replaced, even though a rename could.
        if (::access(to.c_str(), W_OK) != 0)
            return false;
    }

    // Copy into a new file next to the target and rename it over, so the old target
    // stays whole when the copy fails half way.
    // The temporary file is named and locked as writeFileAtomic's are, so that a copy
    // cut short by a kill is found and removed by removeAbandonedTemporaries.
    const mode_t mode = source.st_mode & 07777;
    std::string temporary;
    const int tmp = detail::createLockedTemporary(path::folderPart(to, path::Flavor::Posix),
                                                  path::fileName(to, path::Flavor::Posix), temporary, mode);
    if (tmp >= 0) {
        bool ok = copyContents(in, tmp);
        ok = ::fsync(tmp) == 0 && ok;
        // Renamed while still open and locked.
        ok = ok && ::rename(temporary.c_str(), to.c_str()) == 0;
        if (!ok)
            ::unlink(temporary.c_str());
        ok = ::close(tmp) == 0 && ok;
        return ok;
    }

    // No new file can be made in that folder: write the target in place.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (out < 0)
        return false;
    bool ok = copyContents(in, out);
    ok = ::close(out) == 0 && ok;
    return ok;
}

bool sameFile(const std::string &a, const std::string &b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

int FileCount::refresh() {
    if (!m_folder.empty())
        setCurrentDir(m_folder);
    std::unique_ptr<DIR, DirCloser> dir(::opendir("."));
    if (!dir)
        throw folderError(errno, m_folder);
    const int dirFd = ::dirfd(dir.get());
    int count = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st;
            isFile = ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
        }
        if (isFile && matchesMask(name, m_mask))
            ++count;
    }
    m_count = count;
    return m_count;
}

std::string shortPath(const std::string &path) { return path; }

} // namespace dg::fs
