#pragma once
// Files and folders as the program needs them from its platform: existence, delete,
// copy, the current folder, file counts. What files hold (reading, safe replacing,
// lines) is in file_io.h. Standard library only.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/translation.h"

namespace dg::fs {

class FollowedFolder;

// An input/output error as the run-time library reports it: the text is what the
// user sees in the error box ("I/O error 3", "File access denied", ...). The reason,
// when known, says in plain words what went wrong where ("The folder /home/ann/gone
// does not exist."); the error box shows it on a line of its own under the text.
// Both are kept as messages, which the box shows in the user's language; what() is
// the English text.
class IoError : public std::runtime_error {
public:
    IoError(int code, Message text, Message reason = {})
        : std::runtime_error(text.text()), m_code(code), m_text(std::move(text)),
          m_reason(std::move(reason)) {}
    int code() const { return m_code; }
    std::string text(const Translator &t = englishTexts()) const { return m_text.text(t); }
    std::string reason(const Translator &t = englishTexts()) const { return m_reason.text(t); }
    const Message &textMessage() const { return m_text; }

private:
    int m_code;
    Message m_text;
    Message m_reason;
};

// The full path of this program's own file.
std::string programFilePath();

// True only for an existing file; a folder does not count.
bool fileExists(const std::string &path);
// Deletes a file; false when it could not be deleted (or was no file).
bool deleteFile(const std::string &path);
// Creates a folder with every missing parent; true when the folder exists afterwards.
bool forceDirectories(const std::string &folder);
// True when the system can take the path as a file's name, by its length alone: on
// POSIX the whole path shorter than PATH_MAX bytes and no name in it longer than its
// file system allows (NAME_MAX, asked of the deepest folder of the path that exists);
// on Windows, whose programs of old know no longer paths, the whole path shorter than
// MAX_PATH UTF-16 units, its folder short enough to be made (under MAX_PATH - 12) and
// no name in it longer than 255 units. A path that fails names a file that can never
// be made, so nothing need be made for it: check before forceDirectories.
bool pathFitsSystem(const std::string &path);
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
    void setDirectory(const std::string &folder, FollowedFolder &names);
    const std::string &directory() const { return m_folder; }
    void setMask(std::string mask) { m_mask = std::move(mask); }
    const std::string &mask() const { return m_mask; }
    // Lists the folder again; returns the new count.
    int refresh();
    // The same count from names that follow this folder's changes, without listing
    // it, when they are live and count this mask; else a refresh as above.
    int refresh(FollowedFolder &names);
    int count() const { return m_count; }

private:
    std::string m_folder;
    std::string m_mask = "*.*";
    int m_count = 0;
};

} // namespace dg::fs
