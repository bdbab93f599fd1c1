#pragma once
// Counts of the files of one folder by a few masks, kept current from the system's
// change notifications (inotify on Linux) after a single listing, so that counting
// does not list the folder again: in a folder of 100,000 files a listing takes tens
// of milliseconds, reading a handful of changes a few microseconds. For each file it
// keeps a 64-bit hash of its name and which masks it matches, not the name itself,
// so that even the first listing stays cheap in a big folder.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace dg::fs {

class FollowedFolder {
public:
    // Starts following folder, to count by masks (each as matchesMask takes it), and
    // lists it once. Where the system cannot notify (or the folder cannot be read),
    // the result is not live and the caller lists the folder itself.
    FollowedFolder(const std::string &folder, std::vector<std::string> masks);
    ~FollowedFolder();
    FollowedFolder(const FollowedFolder &) = delete;
    FollowedFolder &operator=(const FollowedFolder &) = delete;

    bool live() const { return m_fd >= 0; }
    // Turns readable when changes wait; -1 when not live.
    int descriptor() const { return m_fd; }
    // Reads the changes that wait, without blocking. A lost notification lists the
    // folder anew; a folder that was moved or deleted ends the following (not live).
    void update();
    // The size of the changes waiting to be read (0 when not live or on Windows).
    std::size_t waitingBytes() const;
    // The number of files (not folders) that match mask, one of the masks given at
    // the start, as of the last update; -1 for another mask or when not live.
    int count(const std::string &mask) const;
    // The names in the last listing that are named like the program's own temporary
    // files (for removeAbandonedTemporaries, so that it need not list the folder again).
    const std::vector<std::string> &temporaries() const { return m_temporaries; }

private:
    void relist();
    // Reads and drops the changes waiting; false when one of them ended the following.
    bool drop();
    std::uint8_t bitsOf(const char *name) const;
    void add(const char *name);
    // Adds name as what it is now: a file, a link (looked at on every count), or nothing.
    void look(const char *name);
    void remove(const char *name);
    void stop();
    // The table of name hashes: open addressing, 0 empty, 1 deleted.
    std::size_t slotOf(std::uint64_t hash) const;
    void insertHash(std::uint64_t hash, std::uint8_t bits);
    // A new table for the names kept, and room for at least names of them.
    void grow(std::size_t names);

    std::string m_folder;
    std::vector<std::string> m_masks; // at most 8
    int m_fd = -1;
    int m_dirFd = -1;
    std::vector<std::uint64_t> m_slots; // hash, and bit 56 + i: the name matches mask i
    std::size_t m_used = 0;           // slots not empty, deleted ones included
    std::vector<int> m_counts;        // per mask
    long m_entries = 0;               // about how many names the folder holds, counted or not
    // Links are looked at on every count: where they lead may change without a
    // change in this folder.
    std::unordered_set<std::string> m_links;
    std::vector<std::string> m_temporaries;
};

} // namespace dg::fs
