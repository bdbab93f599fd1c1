#include "settings/style_config.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/files.h"
#include "platform/paths.h"
#include "settings/ini_file.h"

namespace dg::settings {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A cell's text on one line: each CR or LF becomes a blank.
std::string oneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// A copy of the settings file in a temporary folder, removed again when
// it goes out of scope.
class ScratchCopy {
public:
    ScratchCopy() = default;
    ScratchCopy(const ScratchCopy &) = delete;
    ScratchCopy &operator=(const ScratchCopy &) = delete;
    ~ScratchCopy() {
        if (!m_path.empty()) {
            std::error_code ignored;
            std::filesystem::remove(m_path, ignored);
        }
    }

    // Makes a new file holding bytes; false when none can be made.
    bool create(const std::string &bytes) {
        for (const std::filesystem::path &folder : scratchFolders())
            if (createIn(folder, bytes))
                return true;
        return false;
    }

    const std::string &path() const { return m_path; }

private:
    // Every change of the INI store is written through to the disk; a copy that is
    // thrown away afterwards is far quicker in memory. A temporary folder that the
    // user chose comes first, then memory, then the system's temporary folder.
    static std::vector<std::filesystem::path> scratchFolders() {
        std::vector<std::filesystem::path> folders;
        std::error_code error;
        const char *chosen = std::getenv("TMPDIR");
        if (!(chosen && *chosen) && std::filesystem::is_directory("/dev/shm", error))
            folders.emplace_back("/dev/shm");
        if (std::filesystem::path temp = std::filesystem::temp_directory_path(error); !error)
            folders.push_back(std::move(temp));
        return folders;
    }

    bool createIn(const std::filesystem::path &folder, const std::string &bytes) {
        std::mt19937 random(seed());
        for (int attempt = 0; attempt < 16; ++attempt) {
            char name[40];
            std::snprintf(name, sizeof name, "dg-styles-%08x%08x.ini", static_cast<unsigned>(random()),
                          static_cast<unsigned>(random()));
            const std::string path = (folder / name).string();
            std::FILE *out = std::fopen(path.c_str(), "wbx"); // never an existing file
            if (!out) {
                if (errno == EEXIST)
                    continue;
                return false;
            }
            m_path = path;
            const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
            if (std::fclose(out) == 0 && written)
                return true;
            std::error_code ignored;
            std::filesystem::remove(m_path, ignored);
            m_path.clear();
            return false;
        }
        return false;
    }

    static std::uint32_t seed() {
        try {
            return std::random_device()();
        } catch (...) {
            // The exclusive create still keeps two copies apart.
            return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        }
    }

    std::string m_path;
};

void applyChanges(ini::IniFile &file, const std::vector<std::string> &erase, const std::vector<StyleRow> &rows) {
    for (const std::string &name : erase)
        file.eraseSection(name);
    for (const StyleRow &row : rows) {
        file.writeString(row.name, "program", row.program);
        file.writeString(row.name, "inifile", row.inifile);
    }
}

} // namespace

std::size_t shownStyleCount(std::size_t listSize) { return std::min(listSize, kStyleGridRows); }

std::vector<std::string> sectionsToErase(const std::vector<std::string> &listEntries) {
    std::vector<std::string> erase;
    for (std::size_t i = shownStyleCount(listEntries.size()); i-- > 0;)
        if (path::asciiLower(listEntries[i]) != "settings")
            erase.push_back(listEntries[i]);
    return erase;
}

std::vector<StyleRow> rowsToWrite(const std::vector<StyleRow> &gridRows) {
    std::vector<StyleRow> rows;
    const std::size_t count = std::min(gridRows.size(), kStyleGridRows);
    for (std::size_t i = 0; i < count; ++i) {
        StyleRow row{oneLine(gridRows[i].name), oneLine(gridRows[i].program), oneLine(gridRows[i].inifile)};
        if (std::all_of(row.name.begin(), row.name.end(), isBlank))
            continue;
        rows.push_back(std::move(row));
    }
    return rows;
}

void rewriteStyles(const std::string &settingsPath, const std::vector<std::string> &listEntries,
                   const std::vector<StyleRow> &gridRows) {
    const std::vector<std::string> erase = sectionsToErase(listEntries);
    const std::vector<StyleRow> rows = rowsToWrite(gridRows);
    if (erase.empty() && rows.empty())
        return;

    // Erasing first and writing afterwards, straight on the file, would leave it
    // without the erased styles when a later write fails; the copy keeps the file
    // whole until everything has been done.
    const std::optional<std::string> original = fs::readFile(settingsPath);
    ScratchCopy scratch;
    if (!original || !scratch.create(*original)) {
        // Nothing to copy (no file, or it cannot be read) or nowhere to put the copy:
        // the changes go to the file itself, one by one.
        ini::IniFile file(settingsPath);
        applyChanges(file, erase, rows);
        return;
    }
    ini::IniFile copy(scratch.path());
    try {
        applyChanges(copy, erase, rows);
    } catch (const ini::IniWriteError &) {
        throw ini::IniWriteError(settingsPath);
    }
    const std::optional<std::string> changed = fs::readFile(scratch.path());
    if (!changed || !fs::writeFileAtomic(settingsPath, *changed))
        throw ini::IniWriteError(settingsPath);
}

std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace dg::settings
