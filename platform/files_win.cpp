// File operations on Windows, through the wide functions: the program's strings are
// UTF-8 and become UTF-16 on the way in and out (win_text.h). Errors are reported as
// on POSIX: false results, or IoError with the run-time library's text.
#include "platform/files.h"

#include "platform/detail.h"

#include <cstring>

#include <windows.h>

#include "platform/win_handle.h"
#include "platform/win_retry.h"
#include "platform/win_text.h"

namespace dg::fs {

namespace {

using detail::Handle;

// Closes a handle on every path out of a function.
class FindHandle {
public:
    explicit FindHandle(HANDLE h) : m_handle(h) {}
    FindHandle(const FindHandle &) = delete;
    FindHandle &operator=(const FindHandle &) = delete;
    ~FindHandle() {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::FindClose(m_handle);
    }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// The error of a failed folder operation. Windows calls a missing last part "file not
// found" and a file in the folder's place "invalid folder name"; the POSIX side says
// "path not found" (I/O error 3) for both, and so do we, so the program shows the same
// text on every platform.
IoError folderError(DWORD error, const std::string &folder) {
    const std::string name = detail::folderForReason(folder.empty() ? fs::currentDir() : folder);
    Message reason;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        reason = {DG_TRANSLATE_NOOP("IoError", "The folder %1 does not exist."), {name}};
        break;
    case ERROR_DIRECTORY:
        reason = {DG_TRANSLATE_NOOP("IoError", "The folder %1 does not exist: a part of its path is a file."),
                  {name}};
        break;
    case ERROR_ACCESS_DENIED:
        reason = {
            DG_TRANSLATE_NOOP("IoError", "This user may not open the folder %1: check its permissions."),
            {name}};
        break;
    default:
        reason = {DG_TRANSLATE_NOOP("IoError", "The folder %1 cannot be opened (system error %2)."),
                  {name, std::to_string(error)}};
        break;
    }
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_DIRECTORY)
        error = ERROR_PATH_NOT_FOUND;
    const IoError plain = detail::ioError(static_cast<int>(error));
    return IoError(plain.code(), plain.textMessage(), reason);
}

bool isDirectory(const std::string &path) {
    const DWORD attributes = ::GetFileAttributesW(win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// FILE_ID_INFO and its class of Windows 8, which the headers for Windows 7 leave out.
// Windows 7 refuses the class, and the 64-bit file index is used there.
struct FileId128 {
    ULONGLONG VolumeSerialNumber;
    BYTE FileId[16];
};
constexpr auto kFileIdInfo = static_cast<FILE_INFO_BY_HANDLE_CLASS>(18);

bool isSlash(char c) {
    return c == '\\' || c == '/';
}

// Where the levels of a folder path start to be real folders: past a drive ("C:" or
// "C:\") or past the server and share of a network path ("\\server\share\"). Those
// can never be created, only the levels after them.
std::size_t firstCreatableLevel(const std::string &folder) {
    if (folder.size() >= 2 && isSlash(folder[0]) && isSlash(folder[1])) {
        std::size_t i = 2;
        for (int part = 0; part < 2 && i < folder.size(); ++part) {
            while (i < folder.size() && !isSlash(folder[i]))
                ++i;
            if (i < folder.size())
                ++i;
        }
        return i;
    }
    if (folder.size() >= 2 && folder[1] == ':')
        return (folder.size() >= 3 && isSlash(folder[2])) ? 3 : 2;
    return isSlash(folder[0]) ? 1 : 0;
}

} // namespace

std::string programFilePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        // A full buffer means the name was cut short.
        if (n < buffer.size()) {
            buffer.resize(n);
            return win::utf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool fileExists(const std::string &path) {
    const std::wstring name = win::wide(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    // Windows gives a device name (CON.esp, nul, COM1.bat) in any folder the attributes
    // of a file. Only a file on a disk counts; Windows 11 lets a real file carry such a
    // name, which then counts too. Other names need no open, which the run's waits
    // would pay on every pass.
    if (!path::isDeviceName(path::fileName(path, path::Flavor::Windows)))
        return true;
    detail::Handle file(::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file.valid() && ::GetFileType(file.get()) == FILE_TYPE_DISK;
}

bool deleteFile(const std::string &path) {
    // DeleteFileA refuses folders and read-only files by itself. A file that a scanner
    // holds for a moment is tried again.
    const std::wstring name = win::wide(path);
    return detail::retryWhileLocked([&] { return ::DeleteFileW(name.c_str()) != 0; });
}

bool forceDirectories(const std::string &folder) {
    if (folder.empty())
        return false;
    // Create each level from the top; an existing level is fine (a share's root or a
    // protected parent may refuse creation though it exists), the last word is whether
    // the whole folder exists afterwards.
    for (std::size_t i = firstCreatableLevel(folder) + 1; i <= folder.size(); ++i) {
        if (i < folder.size() && !isSlash(folder[i]))
            continue;
        const std::string level = folder.substr(0, i);
        if (isSlash(level.back()))
            continue;
        if (!::CreateDirectoryW(win::wide(level).c_str(), nullptr) && !isDirectory(level))
            return false;
    }
    return isDirectory(folder);
}

bool pathFitsSystem(const std::string &path) {
    const std::wstring name = win::wide(path);
    if (name.size() >= MAX_PATH)
        return false;
    const auto separates = [](wchar_t c) { return c == L'\\' || c == L'/' || c == L':'; };
    // The folder, without the separator that ends it, leaves room for a name of 8.3
    // characters below it, as CreateDirectoryW demands.
    std::size_t fileNameStart = name.size();
    while (fileNameStart > 0 && !separates(name[fileNameStart - 1]))
        --fileNameStart;
    if (fileNameStart > 0 && fileNameStart - 1 >= MAX_PATH - 12)
        return false;
    std::size_t nameLength = 0;
    for (const wchar_t c : name) {
        nameLength = separates(c) ? 0 : nameLength + 1;
        if (nameLength > 255)
            return false;
    }
    return true;
}

void setCurrentDir(const std::string &folder) {
    if (!::SetCurrentDirectoryW(win::wide(folder).c_str()))
        throw folderError(::GetLastError(), folder);
}

std::string currentDir() {
    // The first call tells the size with the terminating zero, the second fills it;
    // the loop covers another thread changing the folder in between.
    DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    for (;;) {
        if (size == 0)
            return {};
        std::wstring buffer(size, L'\0');
        const DWORD n = ::GetCurrentDirectoryW(size, buffer.data());
        if (n == 0)
            return {};
        if (n < size) {
            buffer.resize(n);
            return win::utf8(buffer);
        }
        size = n;
    }
}

bool copyFile(const std::string &from, const std::string &to) {
    // A copy onto itself would fail on the open source file; it is already what was asked for.
    if (fileExists(from) && sameFile(from, to))
        return true;
    // Windows' CopyFile refuses a read-only target; Wine's replaces it. Asked first, a
    // read-only target stays on both.
    const DWORD target = ::GetFileAttributesW(win::wide(to).c_str());
    if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_READONLY) != 0) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const std::wstring source = win::wide(from), destination = win::wide(to);
    return detail::retryWhileLocked([&] { return ::CopyFileW(source.c_str(), destination.c_str(), FALSE) != 0; });
}

bool sameFile(const std::string &a, const std::string &b) {
    // Asks only for attributes, so files that others hold open still compare; the backup
    // flag lets a folder be opened too.
    struct Identity {
        bool valid = false;
        bool wide = false; // the 128-bit id of the file system (Windows 8 and later)
        FileId128 id{};
        BY_HANDLE_FILE_INFORMATION info{};
    };
    auto identify = [](const std::string &path) {
        Identity identity;
        Handle file(::CreateFileW(win::wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!file.valid())
            return identity;
        // ReFS keeps 128-bit file ids, whose lower 64 bits alone need not tell two
        // files apart; where the system gives no such id the 64-bit index is it.
        identity.wide = ::GetFileInformationByHandleEx(file.get(), kFileIdInfo, &identity.id, sizeof identity.id) != 0;
        identity.valid = ::GetFileInformationByHandle(file.get(), &identity.info) != 0;
        return identity;
    };
    const Identity ia = identify(a), ib = identify(b);
    if (!ia.valid || !ib.valid)
        return false;
    if (ia.wide && ib.wide)
        return ia.id.VolumeSerialNumber == ib.id.VolumeSerialNumber &&
               std::memcmp(ia.id.FileId, ib.id.FileId, sizeof ia.id.FileId) == 0;
    return ia.info.dwVolumeSerialNumber == ib.info.dwVolumeSerialNumber &&
           ia.info.nFileIndexHigh == ib.info.nFileIndexHigh && ia.info.nFileIndexLow == ib.info.nFileIndexLow;
}

int FileCount::refresh() {
    if (!m_folder.empty())
        setCurrentDir(m_folder);
    // The basic level skips the short 8.3 names, which the mask never looks at, and the
    // large fetch reads a folder full of new files in few calls.
    WIN32_FIND_DATAW entry;
    FindHandle find(::FindFirstFileExW(L"*", FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH));
    if (find.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Only a drive's root can be empty of even "." and "..".
        if (error != ERROR_FILE_NOT_FOUND)
            throw folderError(error, m_folder);
        m_count = 0;
        return m_count;
    }
    int count = 0;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && matchesMask(win::utf8(entry.cFileName), m_mask))
            ++count;
    } while (::FindNextFileW(find.get(), &entry));
    m_count = count;
    return m_count;
}

std::string shortPath(const std::string &path) {
    const std::wstring wide = win::wide(path);
    const DWORD size = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (size == 0)
        return path;
    std::wstring buffer(size, L'\0');
    const DWORD n = ::GetShortPathNameW(wide.c_str(), buffer.data(), size);
    if (n == 0 || n >= size)
        return path;
    buffer.resize(n);
    return win::utf8(buffer);
}

} // namespace dg::fs
