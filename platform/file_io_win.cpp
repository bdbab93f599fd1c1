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
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size))
        return std::nullopt;

    std::string data;
    std::size_t used = 0;
    data.resize(size.QuadPart > 0 ? static_cast<std::size_t>(size.QuadPart) + 1 : 4096);
    for (;;) {
        if (used == data.size())
            data.resize(data.size() * 2);
        const std::size_t room = data.size() - used;
        DWORD got = 0;
        if (!::ReadFile(file.get(), data.data() + used,
                        static_cast<DWORD>(room < kMaxChunk ? room : kMaxChunk), &got, nullptr))
            return std::nullopt;
        if (got == 0)
            break;
        used += got;
    }
    data.resize(used);
    return data;
}

bool writeFileInPlace(const std::string &path, std::string_view bytes) {
    HANDLE raw = ::CreateFileW(win::wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    // OPEN_ALWAYS tells an existing file by this "error" of a call that succeeded.
    const bool created = raw != INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_ALREADY_EXISTS;
    Handle file(raw);
    if (!file.valid())
        return false;
    auto fail = [&] {
        file.close();
        if (created)
            ::DeleteFileW(win::wide(path).c_str());
        return false;
    };

    LARGE_INTEGER size;
    if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileSizeEx(file.get(), &size))
        return fail();
    const std::uint64_t oldSize = static_cast<std::uint64_t>(size.QuadPart);
    const std::uint64_t newSize = bytes.size();
    // Grow first: a full disk then fails before any old byte changes.
    if (newSize > oldSize && !resize(file.get(), newSize)) {
        // Back to the old size if it can be; the old contents are whole either way.
        static_cast<void>(resize(file.get(), oldSize));
        return fail();
    }
    if (!seek(file.get(), 0) || !writeAll(file.get(), bytes) || !resize(file.get(), newSize) ||
        !::FlushFileBuffers(file.get()))
        return fail();
    if (!file.close()) {
        if (created)
            ::DeleteFileW(win::wide(path).c_str());
        return false;
    }
    return true;
}

bool writeFileAtomic(const std::string &path, std::string_view bytes) {
    const WriteAccess access = checkWriteAccess(path);
    if (access == WriteAccess::Denied)
        return false;
    const bool existed = access == WriteAccess::Writable;
    // A symbolic link or junction stays what it is: its target is written in place.
    if (existed && (::GetFileAttributesW(win::wide(path).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return writeFileInPlace(path, bytes);

    std::string tempPath;
    Handle temp(createTemporary(folderOf(path), nameOf(path), tempPath));
    if (!temp.valid())
        return false; // written in place, a kill could leave new bytes followed by old ones
    if (!writeAll(temp.get(), bytes) || !::FlushFileBuffers(temp.get())) {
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
        return writeFileInPlace(path, bytes);
    default:
        // A file system that cannot replace files: a plain rename over the old one.
        if (moveOver(tempPath, path))
            return true;
        ::DeleteFileW(win::wide(tempPath).c_str());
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
