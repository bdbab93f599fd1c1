#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace demo {

// Text is UTF-8 in the demo tools, on every system; a path is made from it and named
// in it by these two (a plain std::string would be read in the ANSI code page on
// Windows, which holds few of the letters a user may type).
std::filesystem::path pathFromUtf8(const std::string& text);
std::string utf8FromPath(const std::filesystem::path& path);

// The program's arguments as UTF-8 text, without the program's own name. On Windows
// they are taken from the wide command line, so that every letter arrives; nothing
// when an argument holds no text at all (half of a UTF-16 surrogate pair), with the
// argument's position in badArgument.
std::optional<std::vector<std::string>> programArguments(int argc, char** argv, int& badArgument);

// The hexadecimal digits of the bytes of a text, and back; nothing back for anything
// that is no even number of hexadecimal digits.
std::string toHex(const std::string& bytes);
std::optional<std::string> fromHex(const std::string& hex);

// Splits text into lines at CR, LF or CR LF; a line end after the last line
// does not add an empty line.
std::vector<std::string> splitLines(const std::string& text);

// The whole file as bytes, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Writes a temporary file next to the target and renames it over the target
// on commit, so that whoever watches for the target never sees it half
// written. Without a commit the temporary file is removed again.
class FileReplacement {
public:
    explicit FileReplacement(std::filesystem::path target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    std::ostream& stream() { return out_; }
    // Returns an error text, empty on success.
    std::string commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::ofstream out_;
    bool done_ = false;
};

// The whole file at once through a FileReplacement. Returns an error text,
// empty on success.
std::string writeFileWhole(const std::filesystem::path& path, const std::string& contents);

// Lines joined with CR LF after each, the line end of every text file the
// demo tools write except the POSIX batch file.
std::string joinCrLf(const std::vector<std::string>& lines);

// A decimal number made of digits only (leading zeros allowed) within
// [low, high]; nothing otherwise.
std::optional<int> parseNumber(const std::string& text, int low, int high);

}  // namespace demo
