// Following a folder through inotify. Only the folder's own entries matter: files
// created, deleted, or moved in or out. A folder entry is never a file; any other
// new name is looked at once, so that a link counts as a file only when it leads to
// one, as in a listing.
#include "platform/folder_names.h"

#include "platform/files.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dg::fs {

namespace {

struct DirCloser {
    void operator()(DIR *d) const { ::closedir(d); }
};

bool isFileAt(int dirFd, const char *name) {
    struct stat st;
    return ::fstatat(dirFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

bool isLinkAt(int dirFd, const char *name) {
    struct stat st;
    return ::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

} // namespace

FolderNames::FolderNames(const std::string &folder)
    : m_folder(!folder.empty() && folder[0] == '/' ? folder : currentDir() + "/" + folder) {
    m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    // The watch comes before the listing, so no change falls between the two.
    if (::inotify_add_watch(m_fd, m_folder.c_str(),
                            IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK) < 0) {
        stop();
        return;
    }
    m_dirFd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_dirFd < 0) {
        stop();
        return;
    }
    relist();
}

FolderNames::~FolderNames() { stop(); }

void FolderNames::stop() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_dirFd >= 0)
        ::close(m_dirFd);
    m_fd = m_dirFd = -1;
    m_files.clear();
    m_links.clear();
    m_counted = false;
}

void FolderNames::relist() {
    m_files.clear();
    m_links.clear();
    m_counted = false;
    // Still the folder at that path? One moved away or deleted is followed no more.
    struct stat atPath, held;
    if (::stat(m_folder.c_str(), &atPath) != 0 || ::fstat(m_dirFd, &held) != 0 || atPath.st_dev != held.st_dev ||
        atPath.st_ino != held.st_ino) {
        stop();
        return;
    }
    const int fd = ::dup(m_dirFd); // fdopendir takes the descriptor over
    if (fd < 0) {
        stop();
        return;
    }
    std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
    if (!dir) {
        ::close(fd);
        stop();
        return;
    }
    ::rewinddir(dir.get());
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (entry->d_type == DT_REG)
            m_files.emplace(name);
        else if (entry->d_type == DT_LNK || (entry->d_type == DT_UNKNOWN && isLinkAt(m_dirFd, entry->d_name)))
            m_links.emplace(name);
        else if (entry->d_type == DT_UNKNOWN && isFileAt(m_dirFd, entry->d_name))
            m_files.emplace(name);
    }
}

void FolderNames::add(const std::string &name) {
    if (m_files.insert(name).second && m_counted && matchesMask(name, m_mask))
        ++m_count;
}

void FolderNames::remove(const std::string &name) {
    m_links.erase(name);
    if (m_files.erase(name) > 0 && m_counted && matchesMask(name, m_mask))
        --m_count;
}

void FolderNames::update() {
    alignas(inotify_event) char buffer[64 * 1024];
    while (live()) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return; // nothing waits (EAGAIN)
        }
        bool lost = false;
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {
                lost = true;
            } else if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                stop(); // the names no longer belong to the folder's path
                return;
            } else if (e->len > 0 && !(e->mask & IN_ISDIR)) {
                const std::string name(e->name);
                if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
                    // A later deletion of the name comes as its own event.
                    remove(name);
                    if (isLinkAt(m_dirFd, e->name))
                        m_links.insert(name);
                    else if (isFileAt(m_dirFd, e->name))
                        add(name);
                } else {
                    remove(name);
                }
            }
        }
        if (lost)
            relist();
    }
}

int FolderNames::count(const std::string &mask) {
    if (!m_counted || mask != m_mask) {
        m_mask = mask;
        m_count = 0;
        for (const std::string &name : m_files)
            m_count += matchesMask(name, m_mask) ? 1 : 0;
        m_counted = true;
    }
    int links = 0;
    for (const std::string &name : m_links)
        links += matchesMask(name, m_mask) && isFileAt(m_dirFd, name.c_str()) ? 1 : 0;
    return m_count + links;
}

} // namespace dg::fs
