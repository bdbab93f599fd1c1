#pragma once
// What files hold: reading a whole file, replacing one safely, text lines, and the
// sweep of the temporary files that a killed writer left. Standard library only.
// file_io.cpp holds the portable part, file_io_posix.cpp and file_io_win.cpp the rest.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dg::fs {

// The whole file as bytes; nullopt when it cannot be opened or read (a folder included).
// A write in place that was cut short (see writeFileInPlace) is read as its new bytes,
// and completed when this user may write the file.
std::optional<std::string> readFile(const std::string &path);

// Replaces a file's contents safely: a temporary file in the same folder is written,
// flushed and renamed over the old one, so the old file stays whole on any failure.
// A file that exists but may not be written by this user fails, as it would on
// Windows, even though a rename could replace it. When no temporary file can be made
// in the folder the write fails too (a write in place could leave a mixed file when
// cut short) and the old file stays whole. False on failure.
bool writeFileAtomic(const std::string &path, std::string_view bytes);

// Bytes that come piece by piece, so that a file of any size is written or read
// without holding it in memory. A sink takes the next piece and returns false when
// it failed (the source stops then); a source hands every piece to the sink in order
// and returns false when it could not give them all.
using ByteSink = std::function<bool(std::string_view)>;
using ByteSource = std::function<bool(const ByteSink &)>;

// writeFileAtomic for bytes that the source gives piece by piece: the temporary file
// is written as they come. The same rules and fallbacks, but that a file that must be
// written in place (see writeFileInPlace) needs its bytes whole: it is written so
// only up to kInPlaceLimit bytes and fails beyond that. The source is asked again for
// that write. False on failure, the source's failure included; the old file stays.
bool writeFileAtomic(const std::string &path, const ByteSource &source);
inline constexpr std::size_t kInPlaceLimit = 64u << 20;

// Hands the file's bytes to sink piece by piece, at most a fixed small number of
// bytes at a time. False when the file cannot be opened or read (a folder, a device
// included), or when sink returns false.
bool readFilePieces(const std::string &path, const ByteSink &sink);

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

// Writes a file in place, so that it stays the same file: the fallback of
// writeFileAtomic for a writable file that a rename may not replace or whose owner a
// new file cannot have (another user's file, in a shared program folder): its owner,
// mode and links are kept.
//
// Bytes written over a file cannot change all at once: a kill or a power cut in the
// middle leaves new bytes followed by old ones. So the write goes ahead of itself in a
// journal beside the file (a hidden ".<name>.~dgjournal" holding the old and the new
// bytes under a checksum), which is made whole under a temporary name and only then
// given its name; then the file is written, and the journal removed. Whenever the
// write stops, the file holds its old bytes with no journal (stopped before), or a
// mix of old and new bytes that the journal explains (readFile then gives the new
// bytes and completes the write), or its new bytes. On POSIX a reader takes a shared
// lock and the writer an exclusive one, so that no reader sees the file half written
// while the writer runs either; on Windows the reader looks for the journal after its
// read, which a running writer removes only once the file is whole. A journal that does not explain the file (the file changed by
// other means since) counts for nothing and is removed.
//
// Room for the new size is reserved before the first byte changes, so a full disk
// fails with the old contents whole; a file of the new bytes already is left alone.
// A missing file is created whole (written under a temporary name, then linked or
// moved under its own). No permission check of its own. False on failure (the old
// contents then stay what readFile gives).
bool writeFileInPlace(const std::string &path, std::string_view bytes);

} // namespace dg::fs
