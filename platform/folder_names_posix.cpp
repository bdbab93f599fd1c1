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
#include <string_view>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dg::fs {

namespace {

constexpr std::uint64_t kEmpty = 0;
constexpr std::uint64_t kDeleted = 1;
constexpr std::size_t kMaxMasks = 8;

struct DirCloser {
    void operator()(DIR *d) const { ::closedir(d); }
};

bool isFileAt(int dirFd, const char *name) {
    struct stat st;
    return ::fstatat(dirFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// Two names with the same 64-bit hash would count as one: with 100,000 names the
// chance is below one in a billion.
std::uint64_t hashOf(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a, then a final mix
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h < 2 ? h + 2 : h;
}

} // namespace

FolderNames::FolderNames(const std::string &folder, std::vector<std::string> masks)
    : m_folder(!folder.empty() && folder[0] == '/' ? folder : currentDir() + "/" + folder),
      m_masks(std::move(masks)) {
    if (m_masks.size() > kMaxMasks)
        m_masks.resize(kMaxMasks);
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
    m_hashes.clear();
    m_bits.clear();
    m_links.clear();
    m_used = 0;
}

std::size_t FolderNames::slotOf(std::uint64_t hash) const {
    // The slot holding hash, else the first empty slot of its run.
    const std::size_t mask = m_hashes.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (m_hashes[i] == hash || m_hashes[i] == kEmpty)
            return i;
}

void FolderNames::grow() {
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint8_t> bits;
    hashes.swap(m_hashes);
    bits.swap(m_bits);
    std::size_t live = 0;
    for (const std::uint64_t h : hashes)
        live += h >= 2 ? 1 : 0;
    std::size_t size = 1024;
    while (size < live * 4)
        size *= 2;
    m_hashes.assign(size, kEmpty);
    m_bits.assign(size, 0);
    m_used = 0;
    for (std::size_t i = 0; i < hashes.size(); ++i)
        if (hashes[i] >= 2) {
            const std::size_t s = slotOf(hashes[i]);
            m_hashes[s] = hashes[i];
            m_bits[s] = bits[i];
            ++m_used;
        }
}

void FolderNames::insertHash(std::uint64_t hash, std::uint8_t bits) {
    if ((m_used + 1) * 2 > m_hashes.size())
        grow();
    const std::size_t s = slotOf(hash);
    if (m_hashes[s] == hash)
        return; // already there
    m_hashes[s] = hash;
    m_bits[s] = bits;
    ++m_used;
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        if (bits & (1u << i))
            ++m_counts[i];
}

void FolderNames::relist() {
    m_hashes.clear();
    m_bits.clear();
    m_links.clear();
    m_used = 0;
    m_counts.assign(m_masks.size(), 0);
    grow();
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
            add(entry->d_name);
        else if (entry->d_type == DT_LNK && bitsOf(entry->d_name))
            m_links.emplace(name);
        else if (entry->d_type == DT_UNKNOWN)
            look(entry->d_name);
    }
}

std::uint8_t FolderNames::bitsOf(const char *name) const {
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        if (matchesMask(name, m_masks[i]))
            bits |= static_cast<std::uint8_t>(1u << i);
    return bits;
}

void FolderNames::add(const char *name) {
    // A name that no mask matches counts nowhere: it is not kept.
    if (const std::uint8_t bits = bitsOf(name))
        insertHash(hashOf(name), bits);
}

void FolderNames::look(const char *name) {
    // Only names that some mask matches are worth a look: in a burst of new files
    // (thousands of temporary names beside the counted ones) the rest cost no call.
    const std::uint8_t bits = bitsOf(name);
    if (!bits)
        return;
    struct stat st;
    if (::fstatat(m_dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return; // gone again: its deletion comes as its own event
    if (S_ISLNK(st.st_mode))
        m_links.insert(name);
    else if (S_ISREG(st.st_mode))
        insertHash(hashOf(name), bits);
}

void FolderNames::remove(const char *name) {
    m_links.erase(name);
    if (m_hashes.empty())
        return;
    const std::size_t s = slotOf(hashOf(name));
    if (m_hashes[s] < 2)
        return;
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        if (m_bits[s] & (1u << i))
            --m_counts[i];
    m_hashes[s] = kDeleted;
    m_bits[s] = 0;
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
                // Whatever the name was before goes; what it is now is looked at. A later
                // deletion of the name comes as its own event.
                remove(e->name);
                if (e->mask & (IN_CREATE | IN_MOVED_TO))
                    look(e->name);
            }
        }
        if (lost)
            relist();
    }
}

int FolderNames::count(const std::string &mask) const {
    if (!live())
        return -1;
    for (std::size_t i = 0; i < m_masks.size(); ++i) {
        if (m_masks[i] != mask)
            continue;
        int links = 0;
        for (const std::string &name : m_links)
            links += matchesMask(name, mask) && isFileAt(m_dirFd, name.c_str()) ? 1 : 0;
        return m_counts[i] + links;
    }
    return -1;
}

} // namespace dg::fs
