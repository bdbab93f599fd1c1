#pragma once
// Presets: named sets of the main window's choices (the style, the three numbers, the
// four switches, "Delete temporary files" and the show mode), kept in the presets file
// in the program folder. The file is an INI file read and written by the settings
// file's store: one section per preset, named after it, with the key "Style" and the
// keys that the [settings] section uses for the same choices, written the same way.
// Standard library only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dg::settings {

inline constexpr const char *kPresetsFileName = "dungeon-generator-presets.ini";

// The presets file of a program folder (a folder path that ends with its separator).
std::string presetsFilePath(const std::string &programDir);

// The longest name a preset may have, in bytes.
inline constexpr std::size_t kMaxPresetNameBytes = 200;

// What a preset holds. A key that the file lacks is empty here and leaves that choice
// as it is when the preset is applied.
struct PresetChoices {
    std::optional<std::string> style;
    std::optional<std::int32_t> numberOfCells;
    std::optional<std::int32_t> numberOfLevels;
    std::optional<std::int32_t> startLevel;
    std::optional<bool> flagT;
    std::optional<bool> flagM;
    std::optional<bool> flagC;
    std::optional<bool> flagNT;
    std::optional<bool> deleteTempFiles;
    std::optional<std::int32_t> showBatchProcesses; // 0 .. 2 when given
    // Keys that are there with a value that is no such choice (a number that is no
    // integer, a show mode outside 0 .. 2): the key and its value as the file holds it.
    std::vector<std::pair<std::string, std::string>> unreadable;

    bool operator==(const PresetChoices &) const = default;
};

// Why a name cannot be a preset's: the file keeps a section name on one line, trimmed
// of blanks, and finds it again without regard to the case of A to Z.
enum class PresetNameProblem {
    None,
    Empty,            // nothing, or blanks only
    OuterBlanks,      // blanks at the start or the end would be lost
    ControlCharacter, // a line break, a tab, a zero byte or another control character
    NotUtf8,          // bytes that are no UTF-8 text
    TooLong,          // more than kMaxPresetNameBytes bytes
};
PresetNameProblem presetNameProblem(std::string_view name);

// Whether two names name the same preset: equal but for the case of A to Z.
bool samePresetName(std::string_view a, std::string_view b);

// One reading of the presets file.
class PresetsFile {
public:
    // Reads the file; a missing file holds no presets.
    explicit PresetsFile(std::string path);

    const std::string &path() const { return m_path; }
    // The file is there but could not be read (then it holds no presets here).
    bool unreadable() const { return m_unreadable; }

    // The names, each once (of names equal but for case the first in the file, the
    // only one the file's readers find), sorted without regard to case.
    std::vector<std::string> names() const;
    // The name as the file spells it, for a name equal to it but for case.
    std::optional<std::string> find(std::string_view name) const;
    // The preset's choices; nullopt when there is no preset of that name.
    std::optional<PresetChoices> read(std::string_view name) const;

private:
    std::string m_path;
    std::string m_bytes;
    bool m_unreadable = false;
};

// Changes of the presets file. Each replaces the file in one step (nothing changes
// when it fails) and throws ini::IniWriteError ("Unable to write to <path>") when the
// file cannot be written. Names must have no presetNameProblem (std::invalid_argument).

// Saves choices as the preset name: a preset of that name (any case) is replaced
// whole, keys the new choices lack included; the name takes the spelling given.
// The unreadable entries are not written.
void savePreset(const std::string &path, const std::string &name, const PresetChoices &choices);
// Gives the preset from the name to. Throws std::invalid_argument when there is no
// preset from, or another preset is named to already.
void renamePreset(const std::string &path, const std::string &from, const std::string &to);
// Deletes the preset: every section of that name, so that no older one of the same
// name comes to light.
void deletePreset(const std::string &path, const std::string &name);

} // namespace dg::settings
