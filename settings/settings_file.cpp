/*
 * Carries the main window's choices between memory and the section kSection of an INI file, and
 * lists the other sections as styles. Reads of the choices go through one snapshot, so the values
 * belong together. Writes go to the file key by key, so a failure part way leaves the earlier keys
 * stored. A style is picked by its position in the sorted name list, which styleValue turns back
 * into a section name.
 */
#include "settings/settings_file.h"

#include <algorithm>
#include <numeric>

#include "platform/paths.h"
#include "settings/value_codec.h"

namespace dg::settings {

std::string settingsFilePath(const std::string &programFile) {
    return path::changeExtension(programFile, ".ini");
}

// Names equal but for the case of A to Z keep their incoming order. For Cave, arch, cave the keys
// are cave, arch, cave and the order becomes 1, 0, 2: arch, Cave, cave.
void sortStyleNames(std::vector<std::string> &names) {
    // Each name is lowered once, not at every comparison, and the sort moves indexes,
    // not strings.
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string &n : names)
        keys.push_back(path::asciiLower(n));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    // order holds each index once, so no name is moved from twice.
    for (std::size_t i : order)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

static std::vector<std::string> styleNamesOf(std::vector<std::string> names) {
    sortStyleNames(names);
    auto it = std::find_if(names.begin(), names.end(),
                           [](const std::string &n) { return path::asciiLower(n) == kSection; });
    if (it != names.end())
        names.erase(it);
    return names;
}

// The default name list of 8192 bytes applies: names beyond it are cut or missing.
std::vector<std::string> styleNames(const ini::IniFile &file) { return styleNamesOf(file.sectionNames()); }

std::vector<std::string> styleNames(const ini::IniSnapshot &file) { return styleNamesOf(file.sectionNames()); }

StoredChoices readChoices(const ini::IniFile &settingsFile, const std::string &programDir) {
    return readChoices(ini::IniSnapshot(settingsFile), programDir); // ten values: the file read once
}

// A key the file lacks takes the default given in its call; DefaultDir falls back to programDir.
StoredChoices readChoices(const ini::IniSnapshot &file, const std::string &programDir) {
    StoredChoices c;
    c.flagT = ini::readBool(file, kSection, "flagT", false);
    c.flagM = ini::readBool(file, kSection, "flagM", false);
    c.flagC = ini::readBool(file, kSection, "flagC", false);
    c.flagNT = ini::readBool(file, kSection, "flagNT", false);
    c.deleteTempFiles = ini::readBool(file, kSection, "DeleteTempFiles", false);
    c.showBatchProcesses = ini::readInteger(file, kSection, "ShowBatchProcesses", 0);
    c.defaultDir = file.readString(kSection, "DefaultDir", programDir);
    c.numberOfCells = ini::readInteger(file, kSection, "NumberOfCells", 1);
    c.numberOfLevels = ini::readInteger(file, kSection, "NumberOfLevels", 1);
    c.startLevel = ini::readInteger(file, kSection, "StartLevel", 0);
    return c;
}

// Text that is no integer leaves the key as it is, so the number stored before survives.
static void writeNumberText(ini::IniFile &file, const char *key, const std::string &text) {
    const auto value = ini::parseInteger(text);
    if (!value)
        return;
    try {
        ini::writeInteger(file, kSection, key, *value);
    } catch (const ini::IniWriteError &) {
        // A number that cannot be stored keeps what the file holds.
    }
}

// A failed write of DefaultDir throws IniWriteError to the caller before the three numbers are
// tried; a failed write of a number is swallowed and the next one follows.
void writeChoices(ini::IniFile &file, const ChoicesToSave &c) {
    ini::writeBool(file, kSection, "flagT", c.flagT);
    ini::writeBool(file, kSection, "flagM", c.flagM);
    ini::writeBool(file, kSection, "flagC", c.flagC);
    ini::writeBool(file, kSection, "flagNT", c.flagNT);
    ini::writeBool(file, kSection, "DeleteTempFiles", c.deleteTempFiles);
    ini::writeInteger(file, kSection, "ShowBatchProcesses", c.showBatchProcesses);
    // A line break in the folder would start a new line, even a new section, in the
    // file: such a folder is not stored (the chooser refuses it anyway).
    if (!c.outputFile.empty() && c.outputFile.find_first_of("\r\n") == std::string::npos)
        file.writeString(kSection, "DefaultDir", path::folderPart(c.outputFile));
    writeNumberText(file, "NumberOfCells", c.numberOfCells);
    writeNumberText(file, "NumberOfLevels", c.numberOfLevels);
    writeNumberText(file, "StartLevel", c.startLevel);
}

// styles must be the list that index was chosen from. With three styles, 0 to 2 are valid; another
// index gives an empty string, and so does a missing key.
std::string styleValue(const ini::IniFile &file, const std::vector<std::string> &styles, int index,
                       const std::string &key) {
    if (index < 0 || static_cast<std::size_t>(index) >= styles.size())
        return {};
    return file.readString(styles[static_cast<std::size_t>(index)], key, "");
}

} // namespace dg::settings
