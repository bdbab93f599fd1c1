#include "settings/style_config.h"

#include <algorithm>
#include <optional>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/ini_file.h"
#include "text/text_encoding.h"

namespace dg::settings {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A cell's text on one line: each CR or LF becomes a blank.
std::string oneLine(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

void applyChanges(ini::IniText &file, const std::vector<std::string> &erase, const std::vector<StyleRow> &rows) {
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
    // without the erased styles when a later write fails. The changes are made on the
    // file's bytes in memory (no scratch file anywhere), which then replace the file
    // in one step.
    const fs::WriteAccess access = fs::checkWriteAccess(settingsPath);
    if (access == fs::WriteAccess::Denied)
        throw ini::IniWriteError(settingsPath);
    std::string original;
    if (access == fs::WriteAccess::Writable) {
        std::optional<std::string> read = fs::readFile(settingsPath);
        if (!read) // writing without the old contents would lose them
            throw ini::IniWriteError(settingsPath);
        original = std::move(*read);
    }
    // A file whose encoding cannot be told is never rewritten (the store would keep
    // its bytes and the changes would be lost without a word).
    if (!text::canRewrite(text::detectEncoding(original)))
        throw ini::IniWriteError(settingsPath);
    ini::IniText text(original);
    applyChanges(text, erase, rows);
    if (text.bytes() == original && access == fs::WriteAccess::Writable)
        return;
    if (text.bytes().empty() && access == fs::WriteAccess::Missing)
        return; // erasing from a missing file creates nothing
    if (!fs::writeFileAtomic(settingsPath, text.bytes()))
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
