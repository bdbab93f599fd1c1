#pragma once
// Helpers shared by the POSIX and the Windows implementations in platform/. Not
// part of the platform interface: nothing outside this folder includes it but the
// tests of platform/.
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dg::fs::detail {

// The error the run-time library raises for a Windows error number: 2 and 5 have
// texts of their own, every other number is "I/O error <n>".
IoError ioError(int windowsCode);

// The folder as the reason of an error names it: without a trailing separator.
std::string folderForReason(std::string folder);

// A fresh candidate for a temporary file next to a file called name in folder: a dot
// (hidden), at most 40 bytes of the name, so it stays within the length limit of a
// name, and a random part. The caller creates it exclusively and tries again when it
// exists.
std::string temporaryCandidate(const std::string &folder, std::string_view name);

// The process id that temporaryCandidate puts into a name, or -1 when the name is not
// one of its names.
long temporaryOwner(std::string_view fileName);

// The names of the folder's files (the current folder when empty) that
// temporaryCandidate could have made: regular files only, never a folder or a link.
std::vector<std::string> temporaryNames(const std::string &folder);

// Removes a temporary file whose writer is gone (ownerPid: the id in its name); false
// when its writer may still live, or it cannot be removed.
bool removeIfAbandoned(const std::string &path, long ownerPid);

// The write-ahead journal of writeFileInPlace (file_io.h tells why and how). Its file
// lies beside the file it is for, under journalName(the file's name), and holds, under
// a checksum, the writer's process id, the file's identity, its name, and its old and
// new bytes. Only a whole journal is ever put under that name, so a journal that
// reads back whole is one that was written to the end; the checksum also turns away
// one that a power cut left half on the disk.
struct FileIdentity {
    std::uint64_t volume = 0; // the device (POSIX) or the volume's serial number (Windows)
    std::uint64_t index = 0;  // the inode (POSIX) or the file index (Windows)
    bool operator==(const FileIdentity &) const = default;
};

struct Journal {
    long writer = 0;
    FileIdentity target;
    std::string name;
    std::string oldBytes;
    std::string newBytes;
};

// The identity of the file a path names (links followed); nullopt when it cannot be
// opened.
std::optional<FileIdentity> fileIdentity(const std::string &path);

// The journal's name beside a file called fileName: hidden, and never one of
// temporaryCandidate's names (the sweep of leftovers leaves it alone).
std::string journalName(std::string_view fileName);
std::string encodeJournal(const Journal &journal);
// nullopt for bytes that are no whole journal.
std::optional<Journal> decodeJournal(std::string_view bytes);

// What a file that a journal is for holds now (its identity and name already match).
enum class JournalState {
    Done,     // the new bytes: the write got to its end
    CutShort, // the old bytes, or any mix of old and new bytes (and the NUL bytes of
              // room reserved beyond the old end) that the write leaves when it stops
              // at any moment, a power cut included: the journal holds the contents
    Stale,    // anything else: the file was changed since by other means
};
JournalState journalState(const Journal &journal, std::string_view current);

// The bytes of an atomic write: whole (whole is set) or from a source alone. The
// write in place that is its fallback takes them whole: those of a source are
// gathered for it, up to kInPlaceLimit bytes (more fail).
struct WriteContents {
    const ByteSource &source;
    const std::string_view *whole;
};
bool writeInPlaceFrom(const std::string &path, const WriteContents &contents);
// writeFileAtomic of either form, on each system.
bool writeAtomic(const std::string &path, const WriteContents &contents);

} // namespace dg::fs::detail

namespace dg::proc::detail {

// True for a path whose extension is .bat or .cmd, in any letter case: such a file
// is run by the command interpreter.
bool isBatchFile(std::string_view program, path::Flavor f);

} // namespace dg::proc::detail
