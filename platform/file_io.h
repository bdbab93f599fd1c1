#pragma once
// What files hold: reading a whole file, replacing one safely, text lines, and the
// sweep of the temporary files that a killed writer left. Standard library only.
// file_io.cpp holds the portable part, file_io_posix.cpp and file_io_win.cpp the rest.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dg::fs {

// The whole file as bytes; nullopt when it cannot be opened or read (a folder included).
std::optional<std::string> readFile(const std::string &path);

// Replaces a file's contents safely: a temporary file in the same folder is written,
// flushed and renamed over the old one, so the old file stays whole on any failure.
// A file that exists but may not be written by this user fails, as it would on
// Windows, even though a rename could replace it. When no temporary file can be made
// in the folder the write fails too (a write in place could leave a mixed file when
// cut short) and the old file stays whole. False on failure.
bool writeFileAtomic(const std::string &path, std::string_view bytes);

// Removes what writeFileAtomic and copyFile left in folder when they were killed:
// only hidden files named the way they name their temporary files, and only when the
// process named in the name is gone and (where the platform can tell) no process
// holds the file open any more. Never another file. Returns how many were removed.
int removeAbandonedTemporaries(const std::string &folder);
// The same for the given names of the folder's files only (as a listing made for
// another purpose found them), without listing the folder.
int removeAbandonedTemporaries(const std::string &folder, const std::vector<std::string> &names);

// Lines split at CR, LF or CR LF. A final line end gives no extra empty line.
std::vector<std::string> splitLines(std::string_view text);
// Every line followed by eol, the last one too.
std::string joinLines(const std::vector<std::string> &lines, std::string_view eol = "\r\n");

// Loads a text file as lines (splitLines); nullopt when it cannot be read.
std::optional<std::vector<std::string>> loadLines(const std::string &path);
// Saves lines, each followed by eol, through writeFileAtomic.
bool saveLines(const std::string &path, const std::vector<std::string> &lines, std::string_view eol = "\r\n");

// What a write to a path would meet.
enum class WriteAccess {
    Writable, // an existing regular file that this user may write
    Missing,  // no file, but its folder exists: a write may create it
    Denied,   // read-only (no write bit for anyone, or refused to this user), not a
              // regular file, or the folder is missing: every write fails
};

// Checks a path the way a Windows open for writing would, without touching it. A file
// without any write bit counts as read-only even for root, who could write it anyway.
WriteAccess checkWriteAccess(const std::string &path);

// Writes a file in place (no temporary file): the fallback of writeFileAtomic for a
// writable file of another user that a rename may not replace (its owner is kept). Room for the new size is reserved before
// the first byte changes, so a full disk fails with the old contents still whole.
// Creates the file when it does not exist. No permission check of its own. False on
// failure.
bool writeFileInPlace(const std::string &path, std::string_view bytes);

} // namespace dg::fs
