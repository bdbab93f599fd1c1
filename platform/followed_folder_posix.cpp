// Following a folder through inotify. Only the folder's own entries matter: files
// created, deleted, or moved in or out. A folder entry is never a file; any other
// new name is looked at once, so that a link counts as a file only when it leads to
// one, as in a listing.
#include "platform/followed_folder.h"

#include "platform/detail.h"
#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dg::fs {

namespace {

// A slot of the table holds a name's hash in its low 56 bits and its mask bits (never
// none) in the top 8, or one of these.
constexpr std::uint64_t kEmpty = 0;
constexpr std::uint64_t kDeleted = 1;
constexpr std::uint64_t kHashBits = (std::uint64_t(1) << 56) - 1;
constexpr std::size_t kMaxMasks = 8;
// Reading the changes one by one or listing the folder anew: a change takes about
// kChangeBytes of the queue, and reading it (a look at the file included) costs about
// as much as listing kChangeCost names; a listing costs kListingCost names besides.
// Changes that would cost more to read than a listing are dropped and the folder is
// listed instead, so that a burst of thousands of new files costs one listing.
constexpr std::size_t kChangeBytes = sizeof(inotify_event) + 32;
constexpr long kChangeCost = 3;
constexpr long kListingCost = 256;

struct DirCloser {
    void operator()(DIR *d) const { ::closedir(d); }
};

bool isFileAt(int dirFd, const char *name) {
    struct stat st;
    return ::fstatat(dirFd, name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// Two names with the same 56-bit hash would count as one: with 100,000 names the
// chance is about one in ten million.
std::uint64_t hashOf(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a, then a final mix
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h & kHashBits;
}

std::uint8_t bitsIn(std::uint64_t slot) { return static_cast<std::uint8_t>(slot >> 56); }

} // namespace

FollowedFolder::FollowedFolder(const std::string &folder, std::vector<std::string> masks)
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

FollowedFolder::~FollowedFolder() { stop(); }

void FollowedFolder::stop() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_dirFd >= 0)
        ::close(m_dirFd);
    m_fd = m_dirFd = -1;
    m_slots.clear();
    m_links.clear();
    m_used = 0;
}

std::size_t FollowedFolder::slotOf(std::uint64_t hash) const {
    // The slot holding hash, else the first empty slot of its run.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask)
        if (m_slots[i] == kEmpty || (m_slots[i] != kDeleted && (m_slots[i] & kHashBits) == hash))
            return i;
}

void FollowedFolder::grow(std::size_t names) {
    std::vector<std::uint64_t> slots;
    slots.swap(m_slots);
    std::size_t live = 0;
    for (const std::uint64_t s : slots)
        live += s > kDeleted ? 1 : 0;
    std::size_t size = 1024;
    while (size < std::max(live, names) * 4)
        size *= 2;
    m_slots.assign(size, kEmpty);
    m_used = 0;
    for (const std::uint64_t s : slots)
        if (s > kDeleted) {
            m_slots[slotOf(s & kHashBits)] = s;
            ++m_used;
        }
}

void FollowedFolder::insertHash(std::uint64_t hash, std::uint8_t bits) {
    if ((m_used + 1) * 2 > m_slots.size())
        grow(0);
    const std::size_t s = slotOf(hash);
    if (m_slots[s] != kEmpty)
        return; // already there
    m_slots[s] = std::uint64_t(bits) << 56 | hash;
    ++m_used;
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        if (bits & (1u << i))
            ++m_counts[i];
}

void FollowedFolder::relist() {
    m_slots.clear();
    m_links.clear();
    m_used = 0;
    m_counts.assign(m_masks.size(), 0);
    // Still the folder at that path? One moved away or deleted is followed no more.
    struct stat atPath, held;
    if (::stat(m_folder.c_str(), &atPath) != 0 || ::fstat(m_dirFd, &held) != 0 || atPath.st_dev != held.st_dev ||
        atPath.st_ino != held.st_ino) {
        stop();
        return;
    }
    // The table is made big enough for the folder's names at once (a folder's size
    // in bytes is some tens of bytes per name), so a big folder is not rehashed again
    // and again while it is listed.
    grow(held.st_size > 0 ? static_cast<std::size_t>(held.st_size) / 32 : 0);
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
    m_entries = 0;
    m_temporaries.clear();
    while (const dirent *entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        ++m_entries;
        if (name.front() == '.' && detail::temporaryOwner(name) >= 0)
            m_temporaries.emplace_back(name);
        if (entry->d_type == DT_REG)
            add(entry->d_name);
        else if (entry->d_type == DT_LNK && bitsOf(entry->d_name))
            m_links.emplace(name);
        else if (entry->d_type == DT_UNKNOWN)
            look(entry->d_name);
    }
}

std::uint8_t FollowedFolder::bitsOf(const char *name) const {
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        if (matchesMask(name, m_masks[i]))
            bits |= static_cast<std::uint8_t>(1u << i);
    return bits;
}

void FollowedFolder::add(const char *name) {
    // A name that no mask matches counts nowhere: it is not kept.
    if (const std::uint8_t bits = bitsOf(name))
        insertHash(hashOf(name), bits);
}

void FollowedFolder::look(const char *name) {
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

void FollowedFolder::remove(const char *name) {
    m_links.erase(name);
    if (m_slots.empty())
        return;
    const std::size_t s = slotOf(hashOf(name));
    if (m_slots[s] == kEmpty)
        return;
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        if (bitsIn(m_slots[s]) & (1u << i))
            --m_counts[i];
    m_slots[s] = kDeleted;
}

std::size_t FollowedFolder::waitingBytes() const {
    int n = 0;
    return live() && ::ioctl(m_fd, FIONREAD, &n) == 0 && n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool FollowedFolder::drop() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && errno == EINTR)
                continue;
            return true;
        }
        for (ssize_t at = 0; at < n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                stop();
                return false;
            }
        }
    }
}

void FollowedFolder::update() {
    if (!live())
        return;
    const long changes = static_cast<long>(waitingBytes() / kChangeBytes);
    if (changes * kChangeCost > m_entries + kListingCost) {
        // What the listing shows holds every change dropped; later ones are read on
        // top of it, and reading a change twice does no harm.
        if (drop())
            relist();
        return;
    }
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
            } else if (e->len > 0) {
                m_entries = std::max(0L, m_entries + ((e->mask & (IN_CREATE | IN_MOVED_TO)) ? 1 : -1));
                if (e->mask & IN_ISDIR)
                    continue;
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

int FollowedFolder::count(const std::string &mask) const {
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
