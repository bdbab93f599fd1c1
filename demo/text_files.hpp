#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace demo {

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
