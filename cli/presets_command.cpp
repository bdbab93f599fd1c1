/*
 * Puts the presets file beside the program file to use in two ways: it fills gaps in the options
 * of a generate run, or lists the names it holds. The preset's choices go straight into the
 * caller's options, so this has to happen before those options are resolved. Both ways make sure
 * the file can be read before they ask it for anything, and hand their messages back as text.
 */
#include "cli/presets_command.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

#include "engine/qt_text.h"
#include "platform/paths.h"
#include "settings/ini_file.h"
#include "settings/presets.h"
#include "settings/settings_file.h"

namespace dg::cli {

namespace {

QString q(const std::string &bytes) { return textFromBytes(bytes); }

} // namespace

// Every return with an error comes before the first write to the options, so a refused preset
// leaves them as they were.
std::string applyPresetOptions(GenerateOptions &o, const std::string &programFile) {
    if (!o.preset)
        return {};
    const std::string presetsPath = settings::presetsFilePath(path::folderPart(programFile));
    const settings::PresetsFile file(presetsPath);
    if (file.unreadable())
        return bytesFromText(QCoreApplication::translate("Presets", "cannot read the presets file %1").arg(q(presetsPath)));
    const std::optional<settings::PresetChoices> c = file.read(*o.preset);
    if (!c) {
        std::string known;
        for (const std::string &n : file.names())
            known += (known.empty() ? "" : ", ") + n;
        // One arg call with all the texts fills the places in a single pass, so a preset name that
        // holds "%2" is shown as it is.
        return bytesFromText((known.empty()
                                  ? QCoreApplication::translate("Presets", "no preset '%1' in %2 (it has no presets)")
                                  : QCoreApplication::translate("Presets", "no preset '%1' in %2 (its presets: %3)"))
                                 .arg(q(*o.preset), q(presetsPath), q(known)));
    }
    // One bad value refuses the whole preset, even when a given option would have replaced that
    // value; only the first is named.
    if (!c->unreadable.empty())
        return bytesFromText(QCoreApplication::translate("Presets", "the preset '%1' holds %2=%3, which cannot be used")
                                 .arg(q(*o.preset), q(c->unreadable.front().first), q(c->unreadable.front().second)));

    if (!o.style && c->style) {
        // Its style must still be one of the settings file's.
        const std::string settingsPath = settings::settingsFilePath(programFile);
        const std::vector<std::string> styles = settings::styleNames(ini::IniFile(settingsPath));
        // The case of ASCII letters is ignored, so a preset's "Cave" matches a style "cave"; the
        // preset's spelling goes into the option.
        if (std::none_of(styles.begin(), styles.end(),
                         [&](const std::string &s) { return path::asciiEqualNoCase(s, *c->style); }))
            return bytesFromText(QCoreApplication::translate(
                                     "Presets", "the dungeon style '%1' of the preset '%2' no longer exists in %3")
                                     .arg(q(*c->style), q(*o.preset), q(settingsPath)));
        o.style = *c->style;
    }
    const std::pair<std::optional<std::string> *, const std::optional<std::int32_t> *> numbers[] = {
        {&o.cells, &c->numberOfCells}, {&o.levels, &c->numberOfLevels}, {&o.start, &c->startLevel}};
    for (const auto &[option, value] : numbers)
        if (!*option && *value)
            *option = std::to_string(**value); // checked as the option's value is
    const std::pair<std::optional<bool> *, const std::optional<bool> *> flags[] = {
        {&o.noTreasure, &c->flagT}, {&o.noMonsters, &c->flagM},  {&o.noClutter, &c->flagC},
        {&o.noTwisty, &c->flagNT},  {&o.deleteTemps, &c->deleteTempFiles}};
    // The tests ask whether a value is present, not whether it is true: an option given as false
    // stays false although the preset says true.
    for (const auto &[option, value] : flags)
        if (!*option && *value)
            *option = **value;
    // The preset holds a position in this table, which must be 0 to 2, and not the value itself: 1
    // gives 6.
    static constexpr int kShowCmds[] = {0, 6, 5};
    if (!o.showCmd && c->showBatchProcesses)
        o.showCmd = kShowCmds[*c->showBatchProcesses];
    return {};
}

int presetsCommand(const std::vector<std::string> &args, const std::string &programFile,
                   CommandLineProgram program, std::string &out, std::string &err) {
    const std::string programName = commandLineProgramName(program);
    // Looks through all the arguments for --help before one is refused, so "x --help" gives the
    // usage and succeeds.
    for (const std::string &arg : args) {
        if (arg == "--help" || arg == "-h") {
            out = usageText(program); // every command's --help is the program's usage
            return kExitMade;
        }
    }
    if (!args.empty()) {
        err = programName + ": " +
              bytesFromText(QCoreApplication::translate("Presets", "unexpected argument '%1'").arg(q(args.front()))) +
              "\n" + bytesFromText(QCoreApplication::translate("Presets", "Try '%1 presets --help'.").arg(textFromBytes(programName))) + "\n";
        return kExitUsage;
    }
    const std::string presetsPath = settings::presetsFilePath(path::folderPart(programFile));
    const settings::PresetsFile file(presetsPath);
    if (file.unreadable()) {
        err = programName + ": " +
              bytesFromText(QCoreApplication::translate("Presets", "cannot read the presets file %1").arg(q(presetsPath))) +
              "\n";
        return kExitFailed;
    }
    // A file without presets adds nothing to out and still counts as success.
    for (const std::string &name : file.names())
        out += name + "\n";
    return kExitMade;
}

} // namespace dg::cli
