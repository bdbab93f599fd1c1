// The portable part of file_io.h: text lines, the names of temporary files and their
// sweep. Reading and writing whole files is in file_io_posix.cpp and file_io_win.cpp.
#include "platform/file_io.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "platform/detail.h"
#include "platform/paths.h"

namespace dg::fs {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.emplace_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string> &lines, std::string_view eol) {
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + eol.size();
    std::string text;
    text.reserve(size);
    for (const std::string &line : lines) {
        text += line;
        text += eol;
    }
    return text;
}

std::optional<std::vector<std::string>> loadLines(const std::string &path) {
    std::optional<std::string> text = readFile(path);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

bool saveLines(const std::string &path, const std::vector<std::string> &lines, std::string_view eol) {
    return writeFileAtomic(path, joinLines(lines, eol));
}

std::string detail::temporaryCandidate(const std::string &folder, std::string_view name) {
    thread_local std::mt19937_64 generator([] {
        // The clock and an address of this thread tell processes and threads apart when
        // no random device is at hand; the exclusive create handles the rest.
        static thread_local int marker;
        std::uint64_t seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        seed ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&marker)) << 16;
        try {
            std::random_device device;
            seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
        } catch (...) {
        }
        return seed;
    }());
#ifdef _WIN32
    const long pid = static_cast<long>(::_getpid());
#else
    const long pid = static_cast<long>(::getpid());
#endif
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".~dg%ld.%012llx.tmp", pid,
                  static_cast<unsigned long long>(generator() & 0xffffffffffffULL));
    return folder + "." + std::string(name.substr(0, 40)) + suffix;
}

long detail::temporaryOwner(std::string_view n) {
    // "." name ".~dg" pid "." 12 hex digits ".tmp"
    constexpr std::string_view tail = ".tmp";
    if (n.size() < 1 + 4 + 1 + 1 + 12 + tail.size() || n.front() != '.' || !n.ends_with(tail))
        return -1;
    n.remove_suffix(tail.size());
    for (const char c : n.substr(n.size() - 12))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return -1;
    n.remove_suffix(12);
    if (!n.ends_with('.'))
        return -1;
    n.remove_suffix(1);
    const std::size_t mark = n.rfind(".~dg");
    if (mark == std::string_view::npos || mark == 0)
        return -1;
    const std::string_view digits = n.substr(mark + 4);
    if (digits.empty() || digits.size() > 10)
        return -1;
    long pid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

namespace {

// The path of name in folder (the current folder when empty).
std::string inFolder(const std::string &folder, const std::string &name) {
    if (folder.empty() || path::isSeparator(folder.back()))
        return folder + name;
    return folder + path::separator() + name;
}

} // namespace

int removeAbandonedTemporaries(const std::string &folder) {
    return removeAbandonedTemporaries(folder, detail::temporaryNames(folder));
}

int removeAbandonedTemporaries(const std::string &folder, const std::vector<std::string> &names) {
    int removed = 0;
    for (const std::string &name : names) {
        const long owner = detail::temporaryOwner(name);
        if (owner >= 0 && detail::removeIfAbandoned(inFolder(folder, name), owner))
            ++removed;
    }
    return removed;
}

} // namespace dg::fs
