#pragma once
// File operations the program needs from its platform. Standard library only.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dg::fs {

class FolderNames;

// An input/output error as the run-time library reports it: the text is what the
// user sees in the error box ("I/O error 3", "File access denied", ...).
class IoError : public std::runtime_error {
public:
    IoError(int code, const std::string &text) : std::runtime_error(text), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// The full path of this program's own file.
std::string programFilePath();

// True only for an existing file; a folder does not count.
bool fileExists(const std::string &path);
// Deletes a file; false when it could not be deleted (or was no file).
bool deleteFile(const std::string &path);
// Creates a folder with every missing parent; true when the folder exists afterwards.
bool forceDirectories(const std::string &folder);
// Makes a folder the process's current folder; throws IoError on failure.
void setCurrentDir(const std::string &folder);
std::string currentDir();
// Copies a file, replacing the target; false on failure. Copying a file onto
// itself succeeds without touching it.
bool copyFile(const std::string &from, const std::string &to);
// True when both paths name the same existing file.
bool sameFile(const std::string &a, const std::string &b);

// The path's short (8.3) form where the file system keeps one for it (Windows), else
// the path itself. For text that is read in a code page of old, such as a batch file.
std::string shortPath(const std::string &path);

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

// True when name matches one of the ';'-separated wildcard patterns of mask
// ('*' any run, '?' one character), letter case (A to Z) ignored.
bool matchesMask(std::string_view name, std::string_view mask);

// Counts the files (not folders) of a folder whose names match a mask. Pointing it at
// a folder makes that folder current, and so does every refresh; a failure there
// throws IoError.
class FileCount {
public:
    void setDirectory(const std::string &folder);
    // The same, with the count taken from names that follow the folder when they count
    // this mask, and else left as it was: the folder is not listed.
    void setDirectory(const std::string &folder, FolderNames &names);
    const std::string &directory() const { return m_folder; }
    void setMask(std::string mask) { m_mask = std::move(mask); }
    const std::string &mask() const { return m_mask; }
    // Lists the folder again; returns the new count.
    int refresh();
    // The same count from names that follow this folder's changes, without listing
    // it, when they are live and count this mask; else a refresh as above.
    int refresh(FolderNames &names);
    int count() const { return m_count; }

private:
    std::string m_folder;
    std::string m_mask = "*.*";
    int m_count = 0;
};

} // namespace dg::fs
