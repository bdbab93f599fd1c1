#pragma once
// Marking a file read-only the way each system does. Paths are UTF-8.
#include <filesystem>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace dg::test {

// Marks a file read-only, or writable again: no write bit for anyone (0444) on POSIX,
// the read-only attribute on Windows. False when that failed.
inline bool setReadOnly(const std::string &path, bool readOnly = true) {
#ifdef _WIN32
    const std::wstring w = std::filesystem::path(std::u8string(path.begin(), path.end())).wstring();
    const DWORD attributes = ::GetFileAttributesW(w.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    const DWORD changed =
        readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    return ::SetFileAttributesW(w.c_str(), changed) != 0;
#else
    return ::chmod(path.c_str(), readOnly ? 0444 : 0644) == 0;
#endif
}

} // namespace dg::test
