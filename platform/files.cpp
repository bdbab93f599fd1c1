// The portable part of the file operations: the wildcard mask, the error texts and
// the file count's change of folder. The rest is in files_posix.cpp and files_win.cpp.
#include "platform/files.h"

#include "platform/detail.h"
#include "platform/followed_folder.h"

#include <algorithm>

namespace dg::fs {

namespace {

char foldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' and '?' wildcard match, A to Z without regard to case. Iterative with
// back-tracking to the last star, so long names cost no recursion.
bool wildcardMatch(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || foldAscii(pattern[p]) == foldAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// One pattern as Windows applies it: a final ".*" may also match the end of the
// name, so "*.*" takes every name and "Crypt*.*" takes "Crypt" too.
bool patternMatches(std::string_view name, std::string_view pattern) {
    if (pattern.empty())
        return false;
    // A star and a plain tail, the usual "*.TXT": the name's end alone decides. (Such a
    // pattern cannot end in ".*".)
    if (pattern.size() > 1 && pattern[0] == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos) {
        const std::string_view tail = pattern.substr(1);
        return name.size() >= tail.size() &&
               std::equal(tail.begin(), tail.end(), name.end() - static_cast<std::ptrdiff_t>(tail.size()),
                          [](char a, char b) { return foldAscii(a) == foldAscii(b); });
    }
    if (wildcardMatch(name, pattern))
        return true;
    return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
           wildcardMatch(name, pattern.substr(0, pattern.size() - 2));
}

} // namespace

namespace detail {

IoError ioError(int windowsCode) {
    switch (windowsCode) {
    case 2:
        return IoError(windowsCode, {DG_TRANSLATE_NOOP("IoError", "File not found"), {}});
    case 5:
        return IoError(windowsCode, {DG_TRANSLATE_NOOP("IoError", "File access denied"), {}});
    default:
        return IoError(windowsCode,
                       {DG_TRANSLATE_NOOP("IoError", "I/O error %1"), {std::to_string(windowsCode)}});
    }
}

std::string folderForReason(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
           !(folder.size() == 3 && folder[1] == ':'))
        folder.pop_back();
    return folder;
}

} // namespace detail

bool matchesMask(std::string_view name, std::string_view mask) {
    for (;;) {
        const std::size_t end = mask.find(';');
        if (patternMatches(name, mask.substr(0, end)))
            return true;
        if (end == std::string_view::npos)
            return false;
        mask.remove_prefix(end + 1);
    }
}

void FileCount::setDirectory(const std::string &folder) {
    setCurrentDir(folder);
    // Keep the full path: a relative one would mean something else once we are there.
    m_folder = currentDir();
    refresh();
}

void FileCount::setDirectory(const std::string &folder, FollowedFolder &names) {
    setCurrentDir(folder);
    m_folder = currentDir();
    names.update();
    if (const int n = names.count(m_mask); n >= 0)
        m_count = n;
}

int FileCount::refresh(FollowedFolder &names) {
    names.update();
    const int n = names.count(m_mask);
    if (n < 0)
        return refresh(); // not live, or a mask the names do not count
    if (!m_folder.empty())
        setCurrentDir(m_folder);
    m_count = n;
    return m_count;
}

} // namespace dg::fs
