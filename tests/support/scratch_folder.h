#pragma once
// Test helpers for real files on either system: the one throw-away folder of the
// tests, whole-file reads and writes, and a read-only mark. Paths are the program's
// text: UTF-8 with the system's own separators. The POSIX-only helpers (running a check
// as another user or under a file size limit) are in posix_checks.h.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "tests/support/read_only.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace dg::test {

// The separator that joins a folder and a name: '\' on Windows, '/' elsewhere.
#ifdef _WIN32
inline constexpr char kPathSep = '\\';
#else
inline constexpr char kPathSep = '/';
#endif

// A path written with '/' in a test, with the system's separators.
inline std::string native(std::string_view path) {
    std::string out(path);
#ifdef _WIN32
    for (char &c : out)
        if (c == '/')
            c = '\\';
#endif
    return out;
}

// UTF-8 text to a path for the standard library, and back.
inline std::filesystem::path toFs(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string fromFs(const std::filesystem::path &p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// What tells one file from another on the same system: the device and inode on POSIX,
// the volume and file index on Windows. Empty when the file cannot be opened.
inline std::string fileIdentity(const std::string &path) {
#ifdef _WIN32
    const HANDLE file = ::CreateFileW(toFs(path).wstring().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!ok)
        return {};
    return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(info.nFileIndexHigh) + ":" +
           std::to_string(info.nFileIndexLow);
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
#endif
}

// A new empty folder under the system's temporary folder, removed with everything in
// it at the end. On POSIX it is open for everyone to read and enter (0755), so that a
// check run as another user can reach the files in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device seed;
        std::mt19937 random(seed());
#ifdef _WIN32
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
#else
        const std::filesystem::path temp = "/tmp"; // reachable for the user nobody
#endif
        for (int attempt = 0; attempt < 100 && m_folder.empty(); ++attempt) {
            const auto folder = temp / ("dg-test-" + std::to_string(random() % 100000000u));
            if (std::filesystem::create_directory(folder))
                m_folder = fromFs(std::filesystem::canonical(folder));
        }
        if (m_folder.empty())
            throw std::runtime_error("no temporary folder");
#ifndef _WIN32
        ::chmod(m_folder.c_str(), 0755);
#endif
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Folders made read-only by a test must be writable again to be emptied, and
        // on Windows read-only files too.
        for (auto it = std::filesystem::recursive_directory_iterator(toFs(m_folder), ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_symlink(ignored))
                continue;
#ifdef _WIN32
            setReadOnly(fromFs(it->path()), false);
#else
            if (it->is_directory(ignored))
                ::chmod(it->path().c_str(), 0755);
#endif
        }
        std::filesystem::remove_all(toFs(m_folder), ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // The folder, without a trailing separator.
    const std::string &folder() const { return m_folder; }
    // A path in the folder; '/' in name stands for the system's separator. path("") is
    // the folder with a trailing separator, the form the program keeps folders in.
    std::string path(std::string_view name) const { return m_folder + kPathSep + native(name); }
    // Makes a folder in the folder (with the folders above it) and returns its path
    // with a trailing separator.
    std::string makeFolder(std::string_view name) const {
        const std::string made = path(name);
        std::filesystem::create_directories(toFs(made));
        return made + kPathSep;
    }

    // Names of everything in the folder (to see that no temporary file was left).
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto &entry : std::filesystem::directory_iterator(toFs(m_folder)))
            result.insert(fromFs(entry.path().filename()));
        return result;
    }

private:
    std::string m_folder;
};

inline void writeBytes(const std::string &path, std::string_view bytes) {
    std::ofstream out(toFs(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// For a wait on another process's write: the file's bytes when it can be read now;
// nothing while it is missing (or, on Windows, still held by its writer).
inline std::optional<std::string> bytesNow(const std::string &path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(toFs(path), ignored))
        return std::nullopt;
    std::ifstream in(toFs(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// The whole file as bytes. A file that cannot be read (missing, a folder, refused)
// throws, so the test fails there, naming the file: a test that expects no file asks
// exists().
inline std::string readBytes(const std::string &path) {
    std::optional<std::string> bytes = bytesNow(path);
    if (!bytes)
        throw std::runtime_error("cannot read " + path);
    return std::move(*bytes);
}

inline bool exists(const std::string &path) {
    return std::filesystem::exists(toFs(path));
}

} // namespace dg::test
