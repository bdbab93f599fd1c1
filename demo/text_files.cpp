#include "text_files.hpp"

#include <fstream>
#include <utility>
#include <iterator>
#include <system_error>

namespace demo {

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string contents{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return contents;
}

// The ".part" suffix keeps the half-written file out of every "*.txt",
// "*.esp" or exact-name watch.
FileReplacement::FileReplacement(std::filesystem::path target)
    : target_(std::move(target)), temp_(target_.string() + ".part"),
      out_(temp_, std::ios::binary | std::ios::trunc)
{
}

FileReplacement::~FileReplacement()
{
    if (!done_) {
        out_.close();
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
    }
}

std::string FileReplacement::commit()
{
    done_ = true;
    const bool opened = out_.is_open();
    out_.close();
    std::error_code ec;
    if (!opened || !out_) {
        std::filesystem::remove(temp_, ec);
        return (opened ? "cannot write " : "cannot create ") + temp_.string();
    }
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
        return "cannot rename " + temp_.string() + " to " + target_.string() + ": " + ec.message();
    }
    return {};
}

std::string writeFileWhole(const std::filesystem::path& path, const std::string& contents)
{
    FileReplacement file(path);
    file.stream().write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return file.commit();
}

std::string joinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<int> parseNumber(const std::string& text, int low, int high)
{
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > high)  // also keeps the sum from overflowing
            return std::nullopt;
    }
    if (value < low)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace demo
