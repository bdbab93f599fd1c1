#pragma once
// Helpers of the file-content functions of files.h (file_io_posix.cpp and
// file_io_win.cpp) that the INI store and the tests need beyond that interface.
#include <string>
#include <string_view>

namespace dg::fs {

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
