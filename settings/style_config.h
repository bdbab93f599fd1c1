#pragma once
// Rules of the style configuration and of the style inifile editor that need no
// window: which rows the grid shows, which sections an accepted configuration erases
// and writes, and the line breaks of an edited style inifile.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dg::settings {

// Data rows of the configuration grid; row 0 above them is the header.
inline constexpr std::size_t kStyleGridRows = 255;

// One data row of the grid: a style's name, program and inifile.
struct StyleRow {
    std::string name;
    std::string program;
    std::string inifile;
    bool operator==(const StyleRow &) const = default;
};

// How many entries of a style list of listSize entries the grid shows: the first
// ones, up to its last row. The others stay out of the grid and in the file.
std::size_t shownStyleCount(std::size_t listSize);

// The sections an accepted configuration erases, in the order of erasing: the list
// entries that the grid showed, from the last to the first, without any entry that
// is named "settings" without regard to case (that one is never erased).
std::vector<std::string> sectionsToErase(const std::vector<std::string> &listEntries);

// The rows an accepted configuration writes, top to bottom: every row of the grid
// (at most kStyleGridRows) with a name. A row without a name is passed over, whatever
// its other cells hold, and the rows below it still count. A name of blanks only
// names no section. A line break inside a cell would break the file's lines, so each
// CR or LF becomes a blank.
std::vector<StyleRow> rowsToWrite(const std::vector<StyleRow> &gridRows);

// Rewrites the style sections of the settings file from the grid: erases the sections
// of sectionsToErase(listEntries), then writes the keys "program" and "inifile" of
// every row of rowsToWrite(gridRows). The [settings] section keeps its place; the
// written sections follow at the end of the file in the order of the rows.
// All or nothing: the changes are made on a copy, which then replaces the file in
// one step, so a failure leaves the file as it was. Throws ini::IniWriteError
// ("Unable to write to <settingsPath>") when the file cannot be written.
void rewriteStyles(const std::string &settingsPath, const std::vector<std::string> &listEntries,
                   const std::vector<StyleRow> &gridRows);

// The text with every line break (CR LF, a lone CR or a lone LF) made CR LF.
std::string withCrLf(std::string_view text);

} // namespace dg::settings
