#include "settings/presets.h"

#include <algorithm>
#include <stdexcept>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "settings/value_codec.h"
#include "text/byte_text.h"
#include "text/text_encoding.h"

namespace dg::settings {

namespace {

// Enough for the name list of any presets file a person keeps, and for any value.
constexpr std::size_t kNamesBuffer = std::size_t{1} << 24;
constexpr std::size_t kValueBuffer = 4096;
// No value read from a file holds a line break: the default that tells a missing key.
constexpr std::string_view kMissing = "\n";

constexpr const char *kStyle = "Style";
constexpr const char *kNumberKeys[] = {"NumberOfCells", "NumberOfLevels", "StartLevel"};
constexpr const char *kFlagKeys[] = {"flagT", "flagM", "flagC", "flagNT", "DeleteTempFiles"};
constexpr const char *kShow = "ShowBatchProcesses";

std::optional<std::int32_t> PresetChoices::*numberField(int i) {
    static std::optional<std::int32_t> PresetChoices::*const fields[] = {
        &PresetChoices::numberOfCells, &PresetChoices::numberOfLevels, &PresetChoices::startLevel};
    return fields[i];
}

std::optional<bool> PresetChoices::*flagField(int i) {
    static std::optional<bool> PresetChoices::*const fields[] = {&PresetChoices::flagT, &PresetChoices::flagM,
                                                                 &PresetChoices::flagC, &PresetChoices::flagNT,
                                                                 &PresetChoices::deleteTempFiles};
    return fields[i];
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::vector<std::string> distinctNames(const ini::IniText &text) {
    std::vector<std::string> names;
    for (std::string &n : text.sectionNames(kNamesBuffer))
        if (std::none_of(names.begin(), names.end(), [&](const std::string &k) { return samePresetName(k, n); }))
            names.push_back(std::move(n));
    return names;
}

std::optional<PresetChoices> readIn(const ini::IniText &text, std::string_view name) {
    const std::vector<std::string> names = distinctNames(text);
    if (std::none_of(names.begin(), names.end(), [&](const std::string &n) { return samePresetName(n, name); }))
        return std::nullopt;
    PresetChoices c;
    const auto value = [&](const char *key) -> std::optional<std::string> {
        std::string v = text.readString(name, key, kMissing, kValueBuffer);
        if (v == kMissing)
            return std::nullopt;
        return v;
    };
    if (auto style = value(kStyle))
        c.style = std::move(*style);
    // Numbers and switches as the [settings] section reads them: an integer, decimal
    // or hexadecimal; a switch is on when not zero.
    for (int i = 0; i < 3; ++i)
        if (auto v = value(kNumberKeys[i])) {
            if (auto n = ini::parseInteger(*v))
                c.*numberField(i) = *n;
            else
                c.unreadable.emplace_back(kNumberKeys[i], *v);
        }
    for (int i = 0; i < 5; ++i)
        if (auto v = value(kFlagKeys[i])) {
            if (auto n = ini::parseInteger(*v))
                c.*flagField(i) = *n != 0;
            else
                c.unreadable.emplace_back(kFlagKeys[i], *v);
        }
    if (auto v = value(kShow)) {
        const auto n = ini::parseInteger(*v);
        if (n && *n >= 0 && *n <= 2)
            c.showBatchProcesses = *n;
        else
            c.unreadable.emplace_back(kShow, *v);
    }
    return c;
}

void eraseAll(ini::IniText &text, std::string_view name) {
    // Each pass erases the first section of the name; stops when none is left.
    for (;;) {
        const std::string before = text.bytes();
        for (const std::string &n : text.sectionNames(kNamesBuffer))
            if (samePresetName(n, name)) {
                text.eraseSection(n);
                break;
            }
        if (text.bytes() == before)
            return;
    }
}

// Written as the [settings] section writes the same choices: "1" or "0", decimal.
void writeChoices(ini::IniText &text, const std::string &name, const PresetChoices &c) {
    if (c.style)
        text.writeString(name, kStyle, *c.style);
    for (int i = 0; i < 3; ++i)
        if (const auto &n = c.*numberField(i))
            text.writeString(name, kNumberKeys[i], std::to_string(*n));
    for (int i = 0; i < 5; ++i)
        if (const auto &f = c.*flagField(i))
            text.writeString(name, kFlagKeys[i], *f ? "1" : "0");
    if (c.showBatchProcesses)
        text.writeString(name, kShow, std::to_string(*c.showBatchProcesses));
}

// A preset without any choice still has its section: an empty one (the store keeps a
// section whose last key is erased).
void keepSection(ini::IniText &text, const std::string &name) {
    if (readIn(text, name))
        return;
    text.writeString(name, kStyle, "-");
    text.eraseKey(name, kStyle);
}

void checkName(const std::string &name) {
    if (presetNameProblem(name) != PresetNameProblem::None)
        throw std::invalid_argument("no preset can be named \"" + name + "\"");
}

// Makes the change on the file's bytes in memory, checks that the file would hold what
// was meant, then replaces the file in one step.
template <typename Change, typename Check>
void changeFile(const std::string &path, Change change, Check check) {
    const fs::WriteAccess access = fs::checkWriteAccess(path);
    if (access == fs::WriteAccess::Denied)
        throw ini::IniWriteError(path);
    std::string original;
    if (access == fs::WriteAccess::Writable) {
        std::optional<std::string> read = fs::readFile(path);
        if (!read) // writing without the old contents would lose them
            throw ini::IniWriteError(path);
        original = std::move(*read);
    }
    if (!text::canRewrite(text::detectEncoding(original)))
        throw ini::IniWriteError(path);
    ini::IniText text(original);
    change(text);
    check(text);
    if (text.bytes() == original)
        return;
    if (!fs::writeFileAtomic(path, text.bytes()))
        throw ini::IniWriteError(path);
}

// The choices as they would be read back: what a save writes.
PresetChoices written(PresetChoices c) {
    c.unreadable.clear();
    return c;
}

void checkHolds(const ini::IniText &text, const std::string &name, const PresetChoices &c) {
    // A text the file's encoding cannot hold (a name outside the code page of an
    // old file) would come back as another name or value.
    const std::optional<PresetChoices> back = readIn(text, name);
    if (!back || *back != written(c))
        throw std::invalid_argument("the presets file cannot hold the preset \"" + name + "\"");
}

} // namespace

std::string presetsFilePath(const std::string &programDir) { return programDir + kPresetsFileName; }

PresetNameProblem presetNameProblem(std::string_view name) {
    if (std::all_of(name.begin(), name.end(), isBlank))
        return PresetNameProblem::Empty;
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }))
        return PresetNameProblem::ControlCharacter;
    if (isBlank(name.front()) || isBlank(name.back()))
        return PresetNameProblem::OuterBlanks;
    if (!text::isUtf8(name))
        return PresetNameProblem::NotUtf8;
    if (name.size() > kMaxPresetNameBytes)
        return PresetNameProblem::TooLong;
    return PresetNameProblem::None;
}

bool samePresetName(std::string_view a, std::string_view b) { return path::asciiLower(a) == path::asciiLower(b); }

PresetsFile::PresetsFile(std::string path) : m_path(std::move(path)) {
    if (std::optional<std::string> bytes = fs::readFile(m_path))
        m_bytes = std::move(*bytes);
    else
        m_unreadable = fs::fileExists(m_path);
}

std::vector<std::string> PresetsFile::names() const {
    std::vector<std::string> names = distinctNames(ini::IniText(m_bytes));
    sortStyleNames(names);
    return names;
}

std::optional<std::string> PresetsFile::find(std::string_view name) const {
    for (const std::string &n : distinctNames(ini::IniText(m_bytes)))
        if (samePresetName(n, name))
            return n;
    return std::nullopt;
}

std::optional<PresetChoices> PresetsFile::read(std::string_view name) const {
    return readIn(ini::IniText(m_bytes), name);
}

void savePreset(const std::string &path, const std::string &name, const PresetChoices &choices) {
    checkName(name);
    changeFile(
        path,
        [&](ini::IniText &text) {
            eraseAll(text, name);
            writeChoices(text, name, choices);
            keepSection(text, name);
        },
        [&](const ini::IniText &text) { checkHolds(text, name, choices); });
}

void renamePreset(const std::string &path, const std::string &from, const std::string &to) {
    checkName(to);
    const PresetsFile file(path);
    const std::optional<PresetChoices> choices = file.read(from);
    if (!choices)
        throw std::invalid_argument("there is no preset \"" + from + "\"");
    if (!samePresetName(from, to) && file.find(to))
        throw std::invalid_argument("there is a preset \"" + to + "\" already");
    changeFile(
        path,
        [&](ini::IniText &text) {
            eraseAll(text, from);
            writeChoices(text, to, *choices);
            // Values the program could not read go along as the file holds them.
            for (const auto &[key, value] : choices->unreadable)
                text.writeString(to, key, value);
            keepSection(text, to);
        },
        [&](const ini::IniText &text) {
            if (!readIn(text, to))
                throw std::invalid_argument("the presets file cannot hold the preset \"" + to + "\"");
        });
}

void deletePreset(const std::string &path, const std::string &name) {
    changeFile(path, [&](ini::IniText &text) { eraseAll(text, name); }, [](const ini::IniText &) {});
}

} // namespace dg::settings
