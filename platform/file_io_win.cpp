// file_io.h on Windows: reading a whole file and
// replacing one safely. Wide functions: the paths are UTF-8 (win_text.h).
#include "platform/detail.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <cstdint>
#include <vector>

#include <windows.h>

#include "platform/win_handle.h"
#include "platform/win_retry.h"
#include "platform/win_text.h"

namespace dg::fs {

namespace {

using detail::Handle;

// ReadFile and WriteFile take a 32-bit count; larger contents go in pieces.
constexpr std::size_t kMaxChunk = 1u << 30;

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD want = static_cast<DWORD>(bytes.size() < kMaxChunk ? bytes.size() : kMaxChunk);
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), want, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool seek(HANDLE file, std::uint64_t offset) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(file, position, nullptr, FILE_BEGIN) != 0;
}

// Sets the file's size; growing it makes the file system find room for every byte.
bool resize(HANDLE file, std::uint64_t size) {
    return seek(file, size) && ::SetEndOfFile(file) != 0;
}

// The folder part of a path, trailing separator included. Windows takes '/' for '\'
// in file names, so it ends a folder here too.
std::string folderOf(const std::string &path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        const char c = path[i - 1];
        if (c == '\\' || c == '/' || c == ':')
            return path.substr(0, i);
    }
    return {};
}

std::string nameOf(const std::string &path) {
    return path.substr(folderOf(path).size());
}

bool isDirectory(const std::string &path) {
    const DWORD attributes = ::GetFileAttributesW(path.empty() ? L"." : win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Creates a new temporary file next to the target, named after at most 40 bytes of
// the target's name so that it stays within the length limit of a name. Returns an
// invalid handle when no file can be made in the folder.
HANDLE createTemporary(const std::string &folder, const std::string &name, std::string &tempPath) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        tempPath = detail::temporaryCandidate(folder, name);
        HANDLE file = ::CreateFileW(win::wide(tempPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return INVALID_HANDLE_VALUE;
    }
    return INVALID_HANDLE_VALUE;
}

// Puts the temporary file in the target's place, replacing what is there.
bool moveOver(const std::string &tempPath, const std::string &target) {
    const std::wstring from = win::wide(tempPath), to = win::wide(target);
    return detail::retryWhileLocked([&] {
        return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

} // namespace

WriteAccess checkWriteAccess(const std::string &path) {
    const DWORD attributes = ::GetFileAttributesW(win::wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) != 0)
            return WriteAccess::Denied;
        // An open for writing that creates nothing and writes nothing asks the file's
        // permissions (and any lock by another program) without touching it.
        // A scanner's lock of a moment is waited for.
        const std::wstring name = win::wide(path);
        bool disk = false;
        const bool opened = detail::retryWhileLocked([&] {
            Handle file(::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            disk = file.valid() && ::GetFileType(file.get()) == FILE_TYPE_DISK;
            return file.valid();
        });
        return opened && disk ? WriteAccess::Writable : WriteAccess::Denied;
    }
    // "File not found" means the folder exists; "path not found" means it does not.
    if (::GetLastError() != ERROR_FILE_NOT_FOUND || path.empty())
        return WriteAccess::Denied;
    return isDirectory(folderOf(path)) ? WriteAccess::Missing : WriteAccess::Denied;
}

namespace {

// The whole contents of an open file from its start; nullopt when reading fails.
std::optional<std::string> readAll(HANDLE file) {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size) || !seek(file, 0))
        return std::nullopt;
    std::string data;
    std::size_t used = 0;
    data.resize(size.QuadPart > 0 ? static_cast<std::size_t>(size.QuadPart) + 1 : 4096);
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const std::size_t room = data.size() - used;
        DWORD got = 0;
        if (!::ReadFile(file, data.data() + used, static_cast<DWORD>(room < kMaxChunk ? room : kMaxChunk), &got,
                        nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        used += got;
    }
    data.resize(used);
    return data;
}

std::optional<detail::FileIdentity> identityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info))
        return std::nullopt;
    return detail::FileIdentity{info.dwVolumeSerialNumber,
                                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

} // namespace

std::optional<detail::FileIdentity> detail::fileIdentity(const std::string &path) {
    Handle file(::CreateFileW(win::wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid())
        return std::nullopt;
    return identityOf(file.get());
}

namespace {

std::string journalPathOf(const std::string &path) { return folderOf(path) + detail::journalName(nameOf(path)); }

bool processMayRun(long pid);

// Writes bytes over an open file from its start and cuts it to their size. Growing
// first makes a full disk fail before any old byte changes.
bool overwrite(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file, &size))
        return false;
    const std::uint64_t oldSize = static_cast<std::uint64_t>(size.QuadPart);
    const std::uint64_t newSize = bytes.size();
    if (newSize > oldSize && !resize(file, newSize)) {
        // Back to the old size if it can be; the old contents are whole either way.
        static_cast<void>(resize(file, oldSize));
        return false;
    }
    return seek(file, 0) && writeAll(file, bytes) && resize(file, newSize) && ::FlushFileBuffers(file);
}

// The journal beside a file, settled, as on POSIX (file_io_posix.cpp): a write that
// was cut short gives the journal's new bytes, and is completed when its writer is
// gone and this process may write the file; a journal of no more use is removed once
// its writer is gone. A writer keeps its journal open without letting it be deleted,
// and the process id in it tells whether it still runs. nullopt when the file's own
// bytes count. target is open for reading; writer, when valid, is open for writing.
std::optional<std::string> settleJournal(const std::string &path, HANDLE target, const std::string &current,
                                         HANDLE writer = INVALID_HANDLE_VALUE) {
    const std::string journalPath = journalPathOf(path);
    Handle journalFile(::CreateFileW(win::wide(journalPath).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!journalFile.valid() || ::GetFileType(journalFile.get()) != FILE_TYPE_DISK)
        return std::nullopt;
    const std::optional<std::string> data = readAll(journalFile.get());
    const std::optional<detail::Journal> journal = data ? detail::decodeJournal(*data) : std::nullopt;
    const std::optional<detail::FileIdentity> identity = identityOf(target);
    const bool forThisFile = journal && identity && journal->target == *identity && journal->name == nameOf(path);
    const detail::JournalState state =
        forThisFile ? detail::journalState(*journal, current) : detail::JournalState::Stale;
    std::optional<std::string> contents;
    if (state == detail::JournalState::CutShort)
        contents = journal->newBytes;
    if (journal && journal->writer != static_cast<long>(::GetCurrentProcessId()) && processMayRun(journal->writer))
        return contents; // its writer finishes it
    journalFile.close();

    if (state == detail::JournalState::CutShort) {
        Handle opened(writer == INVALID_HANDLE_VALUE
                          ? ::CreateFileW(win::wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                          : INVALID_HANDLE_VALUE);
        if (writer == INVALID_HANDLE_VALUE) {
            if (!opened.valid())
                return contents; // read-only for this user: a later reader or writer completes it
            writer = opened.get();
        }
        const std::optional<detail::FileIdentity> writerIdentity = identityOf(writer);
        if (!writerIdentity || *writerIdentity != journal->target)
            return contents;
        const std::optional<std::string> again = readAll(writer);
        if (!again)
            return contents;
        const detail::JournalState stateNow = detail::journalState(*journal, *again);
        if (stateNow == detail::JournalState::Stale)
            return std::nullopt; // changed by other means since: the file's bytes count
        if (stateNow == detail::JournalState::CutShort && !overwrite(writer, journal->newBytes))
            return contents;
    }
    ::DeleteFileW(win::wide(journalPath).c_str());
    return contents;
}

// Puts bytes into a new file at path, whole or not at all: a temporary file is written
// and then moved under the path, which fails when a file appeared there meanwhile.
bool createWhole(const std::string &path, std::string_view bytes) {
    std::string tempPath;
    Handle temp(createTemporary(folderOf(path), nameOf(path), tempPath));
    if (!temp.valid())
        return false;
    const bool written = writeAll(temp.get(), bytes) && ::FlushFileBuffers(temp.get());
    const bool closed = temp.close();
    if (written && closed &&
        ::MoveFileExW(win::wide(tempPath).c_str(), win::wide(path).c_str(), MOVEFILE_WRITE_THROUGH) != 0)
        return true;
    ::DeleteFileW(win::wide(tempPath).c_str());
    return false;
}

} // namespace

std::optional<std::string> readFile(const std::string &path) {
    // Others may go on writing or even delete the file while we read it, as with the
    // private-profile functions. A folder fails to open without the backup flag.
    Handle file(::CreateFileW(win::wide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return std::nullopt;
    // Only files on a disk: a device name such as CON or a pipe could block the read.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        return std::nullopt;
    std::optional<std::string> data = readAll(file.get());
    if (!data)
        return std::nullopt;
    // Looked for after the read: a write in place that ran meanwhile still has its
    // journal, which then tells the contents. Nearly always there is none.
    if (::GetFileAttributesW(win::wide(journalPathOf(path)).c_str()) == INVALID_FILE_ATTRIBUTES)
        return data;
    if (std::optional<std::string> journaled = settleJournal(path, file.get(), *data))
        return journaled;
    return data;
}

bool writeFileInPlace(const std::string &path, std::string_view bytes) {
    // Others may read the file meanwhile, but not write it.
    Handle file(::CreateFileW(win::wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return ::GetLastError() == ERROR_FILE_NOT_FOUND && createWhole(path, bytes);
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        return false;
    const std::optional<detail::FileIdentity> identity = identityOf(file.get());
    std::optional<std::string> old = readAll(file.get());
    if (!identity || !old)
        return false;
    // A journal that a killed writer left is settled first: the old bytes are what
    // the file holds by it.
    const std::string journalPath = journalPathOf(path);
    const std::wstring journalName = win::wide(journalPath);
    if (::GetFileAttributesW(journalName.c_str()) != INVALID_FILE_ATTRIBUTES) {
        settleJournal(path, file.get(), *old, file.get());
        if (::GetFileAttributesW(journalName.c_str()) != INVALID_FILE_ATTRIBUTES)
            return false; // its writer still runs, or it may not be removed
        if (!(old = readAll(file.get())))
            return false;
    }
    if (*old == bytes)
        return true;

    // The journal: old and new bytes, written whole under a temporary name and moved
    // under its own name only then (the move fails when one is there). It stays open,
    // and may not be deleted, until this writer removes it.
    const detail::Journal journal{static_cast<long>(::GetCurrentProcessId()), *identity, nameOf(path),
                                  std::move(*old), std::string(bytes)};
    std::string tempPath;
    Handle temp(createTemporary(folderOf(path), nameOf(path), tempPath));
    if (!temp.valid())
        return false;
    const bool written = writeAll(temp.get(), detail::encodeJournal(journal)) && ::FlushFileBuffers(temp.get());
    const bool closed = temp.close();
    if (!written || !closed ||
        ::MoveFileExW(win::wide(tempPath).c_str(), journalName.c_str(), MOVEFILE_WRITE_THROUGH) == 0) {
        ::DeleteFileW(win::wide(tempPath).c_str());
        return false;
    }
    Handle hold(::CreateFileW(journalName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));

    // From here on a kill leaves the journal, and the next reader has the new bytes.
    if (!overwrite(file.get(), journal.newBytes)) {
        // A failure (not a kill): the old bytes go back if they can, else the journal
        // stays and the next reader completes the write.
        if (overwrite(file.get(), journal.oldBytes)) {
            hold.close();
            ::DeleteFileW(journalName.c_str());
        }
        return false;
    }
    hold.close();
    ::DeleteFileW(journalName.c_str());
    return true;
}

bool detail::writeAtomic(const std::string &path, const WriteContents &contents) {
    const WriteAccess access = checkWriteAccess(path);
    if (access == WriteAccess::Denied)
        return false;
    const bool existed = access == WriteAccess::Writable;
    // A symbolic link or junction stays what it is: its target is written in place.
    if (existed && (::GetFileAttributesW(win::wide(path).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return detail::writeInPlaceFrom(path, contents);

    std::string tempPath;
    Handle temp(createTemporary(folderOf(path), nameOf(path), tempPath));
    if (!temp.valid())
        return false; // written in place, a kill could leave new bytes followed by old ones
    const bool written = contents.source([&](std::string_view piece) { return writeAll(temp.get(), piece); });
    if (!written || !::FlushFileBuffers(temp.get())) {
        temp.close();
        ::DeleteFileW(win::wide(tempPath).c_str());
        return false;
    }
    if (!temp.close()) {
        ::DeleteFileW(win::wide(tempPath).c_str());
        return false;
    }

    if (!existed) {
        if (moveOver(tempPath, path))
            return true;
        ::DeleteFileW(win::wide(tempPath).c_str());
        return false;
    }

    // ReplaceFileA keeps what the old file had besides its bytes: attributes, security,
    // creation time and its short name, as an in-place write would.
    // A lock of a scanner on the old file goes by within moments.
    const std::wstring replaced = win::wide(path), replacement = win::wide(tempPath);
    if (detail::retryWhileLocked([&] {
            return ::ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                  nullptr, nullptr) != 0;
        }))
        return true;
    switch (::GetLastError()) {
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        // The old file may already be gone; the new contents are whole in the temporary
        // file, which then is the only copy: keep it unless the target is back in place.
        if (moveOver(tempPath, path))
            return true;
        if (::GetFileAttributesW(win::wide(path).c_str()) != INVALID_FILE_ATTRIBUTES)
            ::DeleteFileW(win::wide(tempPath).c_str());
        return false;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        // The old file is untouched. We may write it but not replace it (no right to
        // delete it, or another program holds it open without allowing that): write it
        // in place, so that it stays the same file.
        ::DeleteFileW(win::wide(tempPath).c_str());
        return detail::writeInPlaceFrom(path, contents);
    default:
        // A file system that cannot replace files: a plain rename over the old one.
        if (moveOver(tempPath, path))
            return true;
        ::DeleteFileW(win::wide(tempPath).c_str());
        return false;
    }
}

bool readFilePieces(const std::string &path, const ByteSink &sink) {
    Handle file(::CreateFileW(win::wide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    // Only files on a disk: a device name such as CON or a pipe could block the read.
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK)
        return false;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr))
            return false;
        if (got == 0)
            return true;
        if (!sink(std::string_view(buffer.data(), got)))
            return false;
    }
}

std::vector<std::string> detail::temporaryNames(const std::string &folder) {
    std::vector<std::string> names;
    // The wide listing: a folder outside ASCII is found by its UTF-8 name, which the
    // run-time library's narrow functions would read in the ANSI code page.
    std::wstring pattern = win::wide(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' && pattern.back() != L':')
        pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry;
    const HANDLE find = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
            continue;
        std::string name = win::utf8(entry.cFileName);
        if (detail::temporaryOwner(name) >= 0)
            names.push_back(std::move(name));
    } while (::FindNextFileW(find, &entry));
    ::FindClose(find);
    return names;
}

namespace {

// True while the process with that id may still run: it is there and has not ended,
// or it is there and we may not ask it (another user's). A process id that no process
// has any more (or never had) is gone.
bool processMayRun(long pid) {
    if (pid <= 0)
        return false;
    if (static_cast<DWORD>(pid) == ::GetCurrentProcessId())
        return true;
    Handle process(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid)));
    if (!process.valid())
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

} // namespace

bool detail::removeIfAbandoned(const std::string &path, long ownerPid) {
    // The writer still runs: its file is not a leftover, even between its close and the
    // replace, when nothing holds the file open. Once it is gone, a file that something
    // still holds (a writer on another machine that shares the folder) refuses the
    // delete, since the writer opens its temporary file without sharing it. No second
    // try: a held file is not abandoned.
    if (processMayRun(ownerPid))
        return false;
    return ::DeleteFileW(win::wide(path).c_str()) != 0;
}

} // namespace dg::fs
