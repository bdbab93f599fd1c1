#pragma once
// A throw-away folder for tests that need real files.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace dg::test {

// A path as UTF-8 bytes, the program's text, with the platform's separators.
inline std::string utf8Path(const std::filesystem::path &p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// The separator that the tests append to a folder: '\' on Windows, '/' elsewhere.
#ifdef _WIN32
inline constexpr char kSep = '\\';
#else
inline constexpr char kSep = '/';
#endif

// A UTF-8 path for the standard library's file functions.
inline std::filesystem::path fsPath(const std::string &utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const auto folder = std::filesystem::temp_directory_path() /
                                ("dg-run-" + std::to_string(random() % 100000000u));
            if (std::filesystem::create_directory(folder))
                m_path = utf8Path(folder) + kSep;
        }
        if (m_path.empty())
            throw std::runtime_error("no temporary folder");
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(fsPath(m_path), std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(fsPath(m_path), ec);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    // The folder's path with its trailing separator.
    const std::string &path() const { return m_path; }

    // Creates a sub-folder (with parents) and returns its path with a trailing separator.
    std::string folder(const std::string &relative) const {
        std::filesystem::create_directories(fsPath(m_path + relative));
        return m_path + relative + kSep;
    }

private:
    std::string m_path;
};

inline void writeBytes(const std::string &path, const std::string &bytes) {
    std::ofstream out(fsPath(path), std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::optional<std::string> readBytes(const std::string &path) {
    std::ifstream in(fsPath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string &path) { return std::filesystem::exists(fsPath(path)); }

} // namespace dg::test
