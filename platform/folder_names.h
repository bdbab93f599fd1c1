#pragma once
// The names of the files of one folder, kept current from the system's change
// notifications (inotify on Linux) after a single listing, so that counting them by a
// mask does not list the folder again: in a folder of 100,000 files a listing takes
// tens of milliseconds, reading a handful of changes a few microseconds.
#include <string>
#include <unordered_set>

namespace dg::fs {

class FolderNames {
public:
    // Starts following folder and lists it once. Where the system cannot notify (or
    // the folder cannot be read), the result is not live and the caller lists the
    // folder itself.
    explicit FolderNames(const std::string &folder);
    ~FolderNames();
    FolderNames(const FolderNames &) = delete;
    FolderNames &operator=(const FolderNames &) = delete;

    bool live() const { return m_fd >= 0; }
    // Turns readable when changes wait; -1 when not live.
    int descriptor() const { return m_fd; }
    // Reads the changes that wait, without blocking. A lost notification lists the
    // folder anew; a folder that was moved or deleted ends the following (not live).
    void update();
    // The number of files (not folders) whose names match mask (see matchesMask), as of
    // the last update. The first count for a mask goes through all names once; after
    // that each change costs one match.
    int count(const std::string &mask);

private:
    void relist();
    void add(const std::string &name);
    void remove(const std::string &name);
    void stop();

    std::string m_folder;
    int m_fd = -1;
    int m_dirFd = -1;
    std::unordered_set<std::string> m_files;
    // Links are looked at on every count: where they lead may change without a
    // change in this folder.
    std::unordered_set<std::string> m_links;
    std::string m_mask;
    int m_count = 0;
    bool m_counted = false;
};

} // namespace dg::fs
