// The file-content functions of files.h that need no platform: text lines. Reading
// and writing whole files is in file_io_posix.cpp and file_io_win.cpp.
#include "platform/files.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/detail.h"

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
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                  static_cast<unsigned long long>(generator() & 0xffffffffffffULL));
    return folder + "." + std::string(name.substr(0, 40)) + suffix;
}

} // namespace dg::fs
