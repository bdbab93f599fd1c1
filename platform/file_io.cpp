// The file-content functions of files.h that need no platform: text lines. Reading
// and writing whole files is in file_io_posix.cpp and file_io_win.cpp.
#include "platform/files.h"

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

} // namespace dg::fs
