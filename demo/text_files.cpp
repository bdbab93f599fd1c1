/*
 * Converts between UTF-8 text and paths, hex digits, lines and numbers, and reads and writes whole
 * files. Rejected input and failed file steps come back as an empty optional or an error text.
 * Writing goes through FileReplacement: its constructor opens a ".part" file beside the target,
 * the caller fills the stream, and commit() closes, checks and renames it. The destructor removes
 * the ".part" file if commit() was not called.
 */
#include "text_files.hpp"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include <fstream>
#include <utility>
#include <iterator>
#include <system_error>

namespace demo {

std::filesystem::path pathFromUtf8(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8FromPath(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::optional<std::vector<std::string>> programArguments(int argc, char** argv, int& badArgument)
{
    std::vector<std::string> args;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide)
        return args;
    // Entry 0 is the program's own name, so badArgument counts the first user argument as 1.
    for (int i = 1; i < count; ++i) {
        // This call only measures. The length -1 makes the size include the terminating NUL, so
        // even an empty argument gives 1 and 0 means failure. WC_ERR_INVALID_CHARS turns a lone
        // surrogate into that failure instead of a replacement character.
        const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide[i], -1, nullptr, 0, nullptr, nullptr);
        if (size <= 0) {
            badArgument = i;
            ::LocalFree(wide);
            return std::nullopt;
        }
        std::string text(static_cast<std::size_t>(size), '\0');
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide[i], -1, text.data(), size, nullptr, nullptr);
        text.pop_back();  // the terminating NUL
        args.push_back(std::move(text));
    }
    ::LocalFree(wide);
#else
    (void)badArgument;
    // Needs argc to be at least 1, since the range starts after argv[0].
    args.assign(argv + 1, argv + argc);
#endif
    return args;
}

std::string toHex(const std::string& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, so that a byte above 0x7F cannot give a negative index: 0xE9 splits into 14 and 9,
    // hence "e9".
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 0xF];
    }
    return hex;
}

std::optional<std::string> fromHex(const std::string& hex)
{
    // An empty text passes and gives an empty string, not nullopt.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Both digits are 0 to 15 here: "4a" gives 4 * 16 + 10 = 74.
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line. Two separate
            // ends do count twice: "a\n\nb" gives "a", "" and "b".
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
    // With the error_code a missing path gives false instead of an exception. Directories are
    // refused too.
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

// The path with text added to its last name, whatever letters the name holds.
static std::filesystem::path withSuffix(std::filesystem::path path, const char* suffix)
{
    path += suffix;
    return path;
}

// The ".part" suffix keeps the half-written file out of every "*.txt",
// "*.esp" or exact-name watch.
FileReplacement::FileReplacement(std::filesystem::path target)
    : target_(std::move(target)), temp_(withSuffix(target_, ".part")), out_(temp_, std::ios::binary | std::ios::trunc)
{
}

FileReplacement::~FileReplacement()
{
    if (!done_) {
        // Closed first because Windows does not normally delete a file that is still open.
        out_.close();
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
    }
}

std::string FileReplacement::commit()
{
    // From here commit() removes the temporary file itself on failure, and the destructor leaves
    // it alone.
    done_ = true;
    // Read before close(), after which is_open() is false in any case.
    const bool opened = out_.is_open();
    out_.close();
    std::error_code ec;
    // Checked after close(), because buffered bytes may be written only then and a full disk may
    // show up only there.
    if (!opened || !out_) {
        std::filesystem::remove(temp_, ec);
        return (opened ? "cannot write " : "cannot create ") + utf8FromPath(temp_);
    }
    std::filesystem::rename(temp_, target_, ec);
    if (ec) {
        // A separate code, so that the removal does not overwrite the rename error reported below.
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
        return "cannot rename " + utf8FromPath(temp_) + " to " + utf8FromPath(target_) + ": " + ec.message();
    }
    return {};
}

std::string writeFileWhole(const std::filesystem::path& path, const std::string& contents)
{
    FileReplacement file(path);
    // The result is not checked here: a failed open or write stays in the stream's state, and
    // commit() turns it into the error text.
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
        // Checked after each digit, so value is at most an int's maximum before the next
        // multiplication by ten.
        if (value > high)  // also keeps the sum from overflowing
            return std::nullopt;
    }
    // The lower limit waits for the last digit, as a prefix may be smaller: "12" passes through 1
    // when low is 10.
    if (value < low)
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace demo
