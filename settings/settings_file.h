#pragma once
// The [settings] section of the settings file, and the style sections' lookups.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/ini_file.h"

namespace dg::settings {

inline constexpr const char *kSection = "settings";

// The settings file lies beside the program file, with the extension ".ini".
std::string settingsFilePath(const std::string &programFile);

// The style names of the file: every section name, sorted alphabetically without
// regard to case (names equal but for case keep their file order), with the first
// entry that equals "settings" without regard to case removed.
std::vector<std::string> styleNames(const ini::IniFile &file);
std::vector<std::string> styleNames(const ini::IniSnapshot &file);

// Sorts names as the style list keeps them.
void sortStyleNames(std::vector<std::string> &names);

// The switches and the show mode, stored as they are shown.
struct SwitchChoices {
    bool flagT = false;
    bool flagM = false;
    bool flagC = false;
    bool flagNT = false;
    bool deleteTempFiles = false;
    std::int32_t showBatchProcesses = 0;
};

// What the main window shows of the [settings] section.
struct StoredChoices : SwitchChoices {
    std::string defaultDir;
    std::int32_t numberOfCells = 1;
    std::int32_t numberOfLevels = 1;
    std::int32_t startLevel = 0;
};

// Reads the section; every key that is absent or unreadable gets its default
// (defaultDir: programDir).
StoredChoices readChoices(const ini::IniFile &file, const std::string &programDir);
StoredChoices readChoices(const ini::IniSnapshot &file, const std::string &programDir);

// What the main window writes back: the controls' states and texts as they are.
struct ChoicesToSave : SwitchChoices {
    std::string outputFile;      // the output file field; its folder becomes DefaultDir
    std::string numberOfCells;   // texts of the number fields
    std::string numberOfLevels;
    std::string startLevel;
};

// Writes the section key by key. DefaultDir is not written when the output file
// holds a line break (it would change the file's structure). A failure at one of the first seven keys ends the
// write there and throws IniWriteError; a number key whose text is no integer, or
// whose write fails, is passed over silently.
void writeChoices(ini::IniFile &file, const ChoicesToSave &choices);

// A key of the style at index of the sorted style list; empty for a bad index.
std::string styleValue(const ini::IniFile &file, const std::vector<std::string> &styles, int index,
                       const std::string &key);

} // namespace dg::settings
