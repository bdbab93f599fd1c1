/*
 * Turns the words of the command line into a finished run request, and builds the help and version
 * texts. takeArguments refuses words that are not Unicode text, parseGenerateArguments fills
 * GenerateOptions by way of an option table, and resolveGenerateRequest checks the values and
 * completes them from the settings file. An option left unset means "not given" all the way
 * through, which is how the last step knows where a stored choice applies. Problems come back as
 * text, empty when good, so a caller must look at the error before it uses the rest of a result.
 */
#include "cli/generate_command.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <tuple>

#include "run/output_name.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "run/style_inifile.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "text/byte_text.h"
#include "engine/qt_text.h"
#include "engine/translations.h"

#include <QCoreApplication>

namespace dg::cli {

namespace {

// Tells the parser what follows the name: Text takes any value, Flag takes none, and Show takes
// one of three words.
enum class Kind { Text, Flag, Show };

// One row of the option table. The member pointers name the GenerateOptions field to fill: text
// for Kind::Text, flag with flagValue for Kind::Flag. A Show row leaves both null, so the parser
// must deal with it before it reaches the text pointer.
struct OptionEntry {
    std::string_view name;
    Kind kind;
    std::optional<std::string> GenerateOptions::*text = nullptr;
    std::optional<bool> GenerateOptions::*flag = nullptr;
    bool flagValue = true;
};

// Both options of an on/off pair write the same field, so the later one on the command line wins:
// "--no-treasure --treasure" leaves noTreasure false, which is still a given value and not an
// unset one. A new Text or Flag option needs a row here and its field in GenerateOptions; the
// usage text is kept separately.
const OptionEntry kOptions[] = {
    {"--style", Kind::Text, &GenerateOptions::style},
    {"--cell", Kind::Text, &GenerateOptions::cell},
    {"--output", Kind::Text, &GenerateOptions::output},
    {"--cells", Kind::Text, &GenerateOptions::cells},
    {"--levels", Kind::Text, &GenerateOptions::levels},
    {"--start", Kind::Text, &GenerateOptions::start},
    {"--no-treasure", Kind::Flag, nullptr, &GenerateOptions::noTreasure, true},
    {"--treasure", Kind::Flag, nullptr, &GenerateOptions::noTreasure, false},
    {"--no-monsters", Kind::Flag, nullptr, &GenerateOptions::noMonsters, true},
    {"--monsters", Kind::Flag, nullptr, &GenerateOptions::noMonsters, false},
    {"--no-clutter", Kind::Flag, nullptr, &GenerateOptions::noClutter, true},
    {"--clutter", Kind::Flag, nullptr, &GenerateOptions::noClutter, false},
    {"--no-twisty", Kind::Flag, nullptr, &GenerateOptions::noTwisty, true},
    {"--twisty", Kind::Flag, nullptr, &GenerateOptions::noTwisty, false},
    {"--keep-temporary-files", Kind::Flag, nullptr, &GenerateOptions::deleteTemps, false},
    {"--delete-temporary-files", Kind::Flag, nullptr, &GenerateOptions::deleteTemps, true},
    {"--show", Kind::Show},
};

std::string inQuotes(std::string_view s) {
    return "'" + std::string(s) + "'";
}

QString qtText(std::string_view s) {
    return textFromBytes(std::string(s));
}
QString quotedText(std::string_view s) {
    return qtText(inQuotes(s));
}
std::string text(const QString &s) {
    return bytesFromText(s);
}

// A number option: digits only, within the range the window's field allows.
std::string numberError(std::string_view option, const std::string &text, long min, long max) {
    // Nine digits at most keep std::stol from overflowing even where long has 32 bits (999999999
    // is below 2147483647). Signs and blanks fail the digit test; leading zeros pass, so "007"
    // counts as 7.
    const bool digits = !text.empty() && text.size() <= 9 &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) {
        const long value = std::stol(text);
        if (value >= min && value <= max)
            return {};
    }
    // Qualified because the parameter named text hides the function of that name.
    return cli::text(
        QCoreApplication::translate("GenerateCommand", "%1 must be a whole number from %2 to %3, not %4")
            .arg(qtText(option), QString::number(min), QString::number(max), quotedText(text)));
}

bool sameIgnoringCase(const std::string &a, const std::string &b) {
    return path::asciiLower(a) == path::asciiLower(b);
}

} // namespace

// Copies the arguments up to the first that is not exact and returns the error for that one. After
// an error args holds just the ones before it, so it is of use only when the returned text is
// empty.
std::string takeArguments(const std::vector<console::Argument> &given, std::vector<std::string> &args) {
    args.clear();
    for (const console::Argument &argument : given) {
        if (!argument.exact)
            return text(QCoreApplication::translate(
                            "GenerateCommand",
                            "the argument %1 is no Unicode text: it holds half of a surrogate pair")
                            .arg(quotedText(argument.text)));
        args.push_back(argument.text);
    }
    return {};
}

ParsedArguments parseGenerateArguments(const std::vector<std::string> &args) {
    ParsedArguments p;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        // Parsing goes on after a help or version option, so an error further along can be set
        // beside p.help. The caller therefore looks at help and version first.
        if (arg == "--help" || arg == "-h") {
            p.help = true;
            continue;
        }
        if (arg == "--version") {
            p.version = true;
            continue;
        }
        // --name value or --name=value
        const std::size_t eq = arg.find('=');
        // The name is what stands before the first '=', or the whole word without one. For
        // "--cells=5" the '=' is at 7, which gives the name "--cells" and later the value "5";
        // "--output=a=b" gives the value "a=b". A word without a leading "--" gets an empty name,
        // which the search below never matches.
        const std::string_view name = std::string_view(arg).substr(0, arg.rfind("--", 0) == 0 ? eq : 0);
        const auto entry = std::find_if(std::begin(kOptions), std::end(kOptions),
                                       [&](const OptionEntry &o) { return !name.empty() && o.name == name; });
        if (entry == std::end(kOptions)) {
            p.error = arg.rfind("-", 0) == 0
                          ? text(QCoreApplication::translate("GenerateCommand", "unknown option %1")
                                     .arg(quotedText(arg)))
                          : text(QCoreApplication::translate("GenerateCommand", "unexpected argument %1")
                                     .arg(quotedText(arg)));
            return p;
        }
        if (entry->kind == Kind::Flag) {
            // "--treasure=no" is refused rather than read as plain "--treasure", which would do
            // the opposite of what was typed.
            if (eq != std::string::npos) {
                p.error = text(QCoreApplication::translate("GenerateCommand", "option %1 takes no value")
                                   .arg(qtText(entry->name)));
                return p;
            }
            p.options.*(entry->flag) = entry->flagValue;
            continue;
        }
        std::string value;
        // A value after '=' is taken as it is, even when empty. A value in the next word must not
        // start with "--", so that "--cell --output x" reports the missing cell name instead of
        // swallowing the next option; a name that does start so can be given as "--cell=--name". A
        // single dash is accepted: "--start -5" passes here and fails the number check later.
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // Steps over the value as well, or the loop would read it again as an argument of its
            // own.
            value = args[++i];
        } else {
            p.error = text(QCoreApplication::translate("GenerateCommand", "option %1 needs a value")
                               .arg(qtText(entry->name)));
            return p;
        }
        if (entry->kind == Kind::Show) {
            if (value == "hide")
                p.options.showCmd = 0; // SW_HIDE
            else if (value == "taskbar")
                p.options.showCmd = 6; // SW_MINIMIZE
            else if (value == "show")
                p.options.showCmd = 5; // SW_SHOW
            else {
                p.error = text(QCoreApplication::translate("GenerateCommand",
                                                           "--show must be hide, taskbar or show, not %1")
                                   .arg(quotedText(value)));
                return p;
            }
            continue;
        }
        // A repeated option overwrites the earlier value.
        p.options.*(entry->text) = value;
    }
    // Help and version work without the required options.
    if (p.help || p.version)
        return p;
    // Only presence is checked, not content: "--cell=" passes here and is refused by
    // resolveGenerateRequest. That function dereferences these three without asking, so it relies
    // on this check or an equal one.
    for (const auto &[option, value] :
         {std::pair{"--style", &p.options.style}, std::pair{"--cell", &p.options.cell},
          std::pair{"--output", &p.options.output}}) {
        if (!*value) {
            p.error = text(
                QCoreApplication::translate("GenerateCommand", "option %1 is required").arg(qtText(option)));
            return p;
        }
    }
    return p;
}

// The number ranges and option names are written out by hand here and must be kept equal to
// kOptions and to the checks in resolveGenerateRequest. The line about starting without arguments
// must stay last and on a line of its own, because usageText cuts off exactly one line for the
// console companion.
static std::string usageTextFor(const std::string &programName) {
    //: The first lines of --help; %1 is the program's name. The option names, the
    //: commands and the words in capitals stay as they are.
    return text(QCoreApplication::translate("GenerateCommand",
                                            "Usage: %1 generate --style NAME --cell NAME --output FILE [options]\n"
                                            "       %1 styles\n")
                    .arg(textFromBytes(programName))) +
           //: The rest of --help. The option names, the command "styles" and the values of
           //: --show stay as they are; keep the descriptions in one column, and the lines no
           //: longer than the longest English one.
           text(QCoreApplication::translate(
               "GenerateCommand",
               "Makes a dungeon with a style's generator, as the Generate button does, without a window.\n"
               "\"styles\" lists the dungeon styles of the settings file, one name a line.\n"
               "\n"
               "  --style NAME              the dungeon style, as the settings file names it\n"
               "  --cell NAME               the base cell name\n"
               "  --output FILE             the output file; \".esp\" is added when it has another\n"
               "                            extension; no blanks; its folder is made when missing\n"
               "  --cells N                 horizontal cells, 1 to 99\n"
               "  --levels N                vertical levels, 1 to 1000\n"
               "  --start N                 start level, 0 to 9999\n"
               "  --no-treasure, --treasure      turn treasure generation off or on\n"
               "  --no-monsters, --monsters      turn monster generation off or on\n"
               "  --no-clutter, --clutter        turn clutter generation off or on\n"
               "  --no-twisty, --twisty          no twisty dungeon, or a twisty one\n"
               "  --keep-temporary-files, --delete-temporary-files\n"
               "                            leave the helper files in the output folder, or delete them\n"
               "  --show hide|taskbar|show  how the generator and its batch file are shown\n"
               "  -h, --help                this text\n"
               "  --version                 the program's version\n"
               "\n"
               "What is not given comes from the last choices the window stored in the settings\n"
               "file; the settings file is only read. Progress goes to standard error.\n"
               "Ctrl+C stops the watching, as Abort does; the processes started go on.\n"
               "\n"
               "Exit status: 0 the output file was made, 1 the run failed, 2 bad options or input\n"
               "(nothing written), 130 stopped by Ctrl+C, SIGINT or SIGTERM.\n"
               "Without arguments the program opens its window.\n"));
}

std::string commandLineProgramName(CommandLineProgram program) {
    return program == CommandLineProgram::ConsoleCompanion ? "dungeon-generator-cli" : "dungeon-generator";
}

std::string usageText(CommandLineProgram program) {
    std::string usage = usageTextFor(commandLineProgramName(program));
    if (program == CommandLineProgram::ConsoleCompanion) {
        // The last line tells what the windowed program does without arguments; the
        // console companion has no window to open.
        usage.pop_back();
        // With the final line break gone, rfind finds the one before the last line, and everything
        // after it is erased. Had the final break stayed, rfind would find that one and nothing
        // would be cut.
        usage.erase(usage.rfind('\n') + 1);
        //: The last lines of the console companion's --help, instead of the line about
        //: the window. "dungeon-generator.exe" stays as it is.
        usage += text(QCoreApplication::translate(
            "GenerateCommand", "Without arguments it shows this text and exits with status 2;\n"
                               "dungeon-generator.exe beside it opens the window.\n"));
    }
    return usage;
}

// DG_VERSION has to be a macro for a string literal, since it is joined with its neighbours at
// compile time.
std::string versionText() {
    return "dungeon-generator " DG_VERSION "\n";
}

// The run id in the name keeps command lines that run at the same time from sharing a wrapped
// batch file; the callers pass the process id.
std::string commandLineRunBatFile(const std::string &programFile, const std::string &runId) {
    return path::changeExtension(programFile, "-" + runId + ".bat");
}

// Takes "-cli" off the end of the base name and keeps folder and extension:
// "dungeon-generator-cli.exe" becomes "dungeon-generator.exe" in the same folder. A name without
// that ending comes back unchanged, and so does one that is nothing but "-cli", as no name would
// be left. Without a dot the whole name is the base and no extension is put back.
std::string windowProgramFile(const std::string &running) {
    const std::string name = path::fileName(running);
    const std::size_t dot = name.rfind('.');
    const std::string base = name.substr(0, dot);
    constexpr std::string_view kSuffix = "-cli";
    if (base.size() <= kSuffix.size() ||
        base.compare(base.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return running;
    return path::folderPart(running) + base.substr(0, base.size() - kSuffix.size()) +
           (dot == std::string::npos ? "" : name.substr(dot));
}

// A bare '\r' sends a terminal's cursor back to the start of the line, where the next text would
// overwrite the last. Each one becomes a line break of its own, so a "\r\n" pair yields two.
std::string terminalLines(std::string text) {
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

// Tells a missing file from an unreadable one. exists() also returns false when the query itself
// fails; ec is set then, and the case is left to the read below, which reports "cannot read". The
// content read is thrown away, as only success counts here.
std::string settingsFileProblem(const std::string &settingsPath) {
    // The path is UTF-8 text: std::filesystem takes it as such on Windows only as u8string.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(std::u8string(settingsPath.begin(), settingsPath.end())), ec) &&
        !ec)
        return text(QCoreApplication::translate("GenerateCommand",
                                                "no settings file %1 (the window makes one when it closes)")
                        .arg(qtText(settingsPath)));
    if (!fs::readFile(settingsPath))
        return text(QCoreApplication::translate("GenerateCommand", "cannot read the settings file %1")
                        .arg(qtText(settingsPath)));
    return {};
}

// Checks everything that can be refused before it touches the disk: the output folder is made as
// the very last step, so a refused request leaves no folder behind. Needs style, cell and output
// to be set, since they are dereferenced unchecked. Values that were given win over the stored
// choices.
ResolvedRequest resolveGenerateRequest(const GenerateOptions &o, const std::string &programFile,
                                       const std::string &currentDir, const std::string &runId) {
    ResolvedRequest r;
    // Returns a copy of r with the error set. When the output folder cannot be made the request is
    // already filled in, so a filled request is no sign of success; the error text decides.
    const auto fail = [&r](std::string error) {
        r.error = std::move(error);
        r.exitCode = kExitUsage;
        return r;
    };

    // The settings file: there, and readable.
    const std::string settingsPath = settings::settingsFilePath(programFile);
    if (std::string problem = settingsFileProblem(settingsPath); !problem.empty())
        return fail(std::move(problem));
    const ini::IniFile settingsFile(settingsPath);

    // The style, by its name as the style list shows it (letter case as the settings
    // file finds sections: ignored).
    const std::vector<std::string> styles = settings::styleNames(settingsFile);
    // An exact match goes first, so with styles "Cave" and "cave" each can be reached by its own
    // spelling. "CAVE" matches neither exactly and gets the first in the list.
    auto style = std::find(styles.begin(), styles.end(), *o.style);
    if (style == styles.end())
        style = std::find_if(styles.begin(), styles.end(),
                             [&](const std::string &s) { return sameIgnoringCase(s, *o.style); });
    if (style == styles.end()) {
        std::string known;
        for (const std::string &s : styles)
            known += (known.empty() ? "" : ", ") + s;
        if (known.empty())
            return fail(text(
                QCoreApplication::translate("GenerateCommand", "no dungeon style %1 in %2 (it has no styles)")
                    .arg(quotedText(*o.style), qtText(settingsPath))));
        return fail(
            text(QCoreApplication::translate("GenerateCommand", "no dungeon style %1 in %2 (its styles: %3)")
                     .arg(quotedText(*o.style), qtText(settingsPath), qtText(known))));
    }
    // The position in styles, used below to look up the style's values; the list must not be
    // sorted or filtered in between.
    const int index = static_cast<int>(style - styles.begin());

    if (o.cell->empty())
        return fail(text(
            QCoreApplication::translate("GenerateCommand", "the base cell name (--cell) must not be empty")));
    // The cell's name is text: the window's field holds nothing else, and the generator
    // writes it into the dungeon as a name (a Windows generator gets it as UTF-16).
    if (!text::isUtf8(*o.cell))
        return fail(text(QCoreApplication::translate("GenerateCommand",
                                                     "the base cell name (--cell) must be UTF-8 text")));
    // Only values given on the command line are checked here; an unset option is skipped and later
    // takes the stored number. The limits are inclusive, so --cells accepts 1 and 99 and refuses 0
    // and 100.
    for (const auto &[option, value, min, max] :
         {std::tuple{"--cells", &o.cells, 1L, 99L}, std::tuple{"--levels", &o.levels, 1L, 1000L},
          std::tuple{"--start", &o.start, 0L, 9999L}}) {
        if (*value) {
            if (std::string e = numberError(option, **value, min, max); !e.empty())
                return fail(e);
        }
    }

    // The output file, by the chooser's rules.
    // On Windows a path may come with '/' as well; the folder rules split at '\' and ':'.
    std::string output = path::nativeSeparators(*o.output);
    // Has to come before the current folder is put in front, after which an empty name would no
    // longer look empty.
    if (output.empty())
        return fail(text(
            QCoreApplication::translate("GenerateCommand", "the output file (--output) must not be empty")));
    // A relative path is taken from the current folder: "out/a.esp" in "/home/me" becomes
    // "/home/me/out/a.esp". The separator is added only when missing, since a root such as "/"
    // already ends with one.
    if (!run::isAbsolutePath(output)) {
        std::string base = currentDir;
        if (!base.empty() && !path::isSeparator(base.back()))
            base += path::separator();
        output = base + output;
    }
    // Gets the joined path, so the current folder is part of what is judged, not just the text
    // typed.
    if (const std::string refusal = outputNameRefusal(output, path::nativeFlavor, userTexts());
        !refusal.empty())
        return fail(terminalLines(refusal));
    // Before the length check below, because an added extension makes the name longer.
    output = completeEspName(output);
    // A path the system cannot take would leave the folders it could make behind.
    if (!fs::pathFitsSystem(output))
        return fail(text(QCoreApplication::translate(
                             "GenerateCommand", "the output file's path, or a name in it, is longer than the "
                                                "system allows: %1")
                             .arg(qtText(output))));

    const std::string programDir = path::folderPart(programFile);
    // The stored choices stand in for each option that was not given.
    const settings::StoredChoices stored = settings::readChoices(settingsFile, programDir);
    run::RunRequest &q = r.request;
    q.programDir = programDir;
    q.runBatFile = commandLineRunBatFile(programFile, runId);
    q.styleProgram = settings::styleValue(settingsFile, styles, index, "program");
    q.styleInifile = settings::styleValue(settingsFile, styles, index, "inifile");
    q.outputFile = output;
    q.baseCellName = *o.cell;
    // A given number is passed on as typed, so "007" stays "007"; a stored one is written out
    // afresh.
    q.numberOfCells = o.cells.value_or(std::to_string(stored.numberOfCells));
    q.numberOfLevels = o.levels.value_or(std::to_string(stored.numberOfLevels));
    q.startLevel = o.start.value_or(std::to_string(stored.startLevel));
    // An option that was given as false still counts as given: with flagT stored as true,
    // --treasure makes it false, while leaving the option out keeps it true.
    q.flagT = o.noTreasure.value_or(stored.flagT);
    q.flagM = o.noMonsters.value_or(stored.flagM);
    q.flagC = o.noClutter.value_or(stored.flagC);
    q.flagNT = o.noTwisty.value_or(stored.flagNT);
    q.deleteTemps = o.deleteTemps.value_or(stored.deleteTempFiles);
    // The show mode as the radio group takes it: beyond its ends it is clamped, and no
    // item chosen leaves processes hidden.
    static constexpr int kShowCmds[] = {0, 6, 5};
    // Stored values map as -1 to 0, 0 to 0, 1 to 6 and 2 to 5; a 7 is clamped to 2 and gives 5. A
    // given --show hide also holds 0, but as a set value it wins over the stored choice.
    q.showCmd = o.showCmd.value_or(
        stored.showBatchProcesses < 0 ? 0 : kShowCmds[std::min(stored.showBatchProcesses, 2)]);

    // Last: the output folder, made as the chooser makes it.
    const std::string folder = path::folderPart(output);
    // An output path without a folder part has nothing to make. A failure here ends with the usage
    // status like the checks above, before any run has started.
    if (!folder.empty() && !fs::forceDirectories(folder))
        return fail(text(QCoreApplication::translate("GenerateCommand", "cannot make the output folder %1")
                             .arg(qtText(folder))));
    return r;
}

} // namespace dg::cli
