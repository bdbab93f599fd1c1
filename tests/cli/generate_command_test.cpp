// The command line's options, checks and stored choices.
#include "cli/generate_command.h"
#include "run/output_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

using namespace dg;
using namespace dg::cli;
using dg::test::native;

namespace {

// Every file below a folder with its bytes, and every folder: what a check must leave
// as it was.
std::map<std::string, std::string> everything(const std::string &folder) {
    // The map is keyed by path, so two snapshots compare equal whatever order the directory
    // iterator returns. Only paths and file bytes count. A file rewritten with the same bytes goes
    // unnoticed.
    std::map<std::string, std::string> all;
    for (const auto &e : std::filesystem::recursive_directory_iterator(dg::test::toFs(folder))) {
        const std::string p = dg::test::fromFs(e.path());
        // A folder has no bytes, so it gets a fixed marker. Without it, an empty folder left
        // behind by a refused request would not show in the comparison.
        all[p] = e.is_regular_file() ? dg::test::readBytes(p) : "<folder>";
    }
    return all;
}

// A program folder with a settings file.
class ProgramFolder {
public:
    // The default text gives two styles, Demo first and Cave second. An empty string means no
    // settings file at all, not an empty one, which is how the missing-file test sets up its case.
    explicit ProgramFolder(const std::string &settings =
                               "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n"
                               "[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\n") {
        if (!settings.empty())
            dg::test::writeBytes(settingsFile(), settings);
    }
    // No file is created at this path. Tests pass it on as text, and the settings file is expected
    // beside it under the same base name with .ini.
    std::string programFile() const { return scratch.path("dungeon-generator"); }
    std::string settingsFile() const { return scratch.path("dungeon-generator.ini"); }
    std::string path(const std::string &name) const { return scratch.path(name); }
    std::string folder() const { return scratch.folder(); }

    // Runs both stages as the command line would: parsing first, then checking against the
    // settings. The program folder doubles as the current folder, and "77" is the run's id, which
    // comes back in the batch file's name. A parse error fails the test here but does not stop it,
    // so use this only with arguments that parse.
    ResolvedRequest resolve(const std::vector<std::string> &args) const {
        const ParsedArguments parsed = parseGenerateArguments(args);
        EXPECT_EQ(parsed.error, "");
        return resolveGenerateRequest(parsed.options, programFile(), folder(), "77");
    }

private:
    // The path of this folder must hold no blank. Output paths are built on it, and a blank in a
    // folder name is refused, so the tests that expect success would fail.
    dg::test::ScratchFolder scratch;
};

// The extra arguments go after the required ones because the last one given wins. For example,
// {"--style", "Nowhere"} yields both --style Demo and --style Nowhere, and Nowhere counts. A test
// can thus replace a required value without building the whole list.
std::vector<std::string> withRequired(std::vector<std::string> more, const std::string &output) {
    std::vector<std::string> args{"--style", "Demo", "--cell", "CryptCell", "--output", output};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace

// These errors come from parsing alone, with no settings file involved. The cases with -x and
// stray also lack --cell and --output, yet the message must name the bad argument, so that
// complaint comes before the one about missing options. In the fifth case --style is followed by
// --cell, which must be seen as an option and not swallowed as the style's name.
TEST(GenerateArguments, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        const char *error;
    } cases[] = {
        {{"--style", "Demo", "--cell", "C", "--output", "o.esp", "--colour"}, "unknown option '--colour'"},
        {{"-x", "--style", "Demo"}, "unknown option '-x'"},
        {{"stray", "--style", "Demo"}, "unexpected argument 'stray'"},
        {{"--cell", "C", "--output", "o.esp", "--style"}, "option --style needs a value"},
        {{"--style", "--cell", "C", "--output", "o.esp"}, "option --style needs a value"},
        {{"--cell", "C", "--output", "o.esp"}, "option --style is required"},
        {{"--style", "Demo", "--output", "o.esp"}, "option --cell is required"},
        {{"--style", "Demo", "--cell", "C"}, "option --output is required"},
        {{"--style", "Demo", "--cell", "C", "--output", "o.esp", "--show", "max"},
         "--show must be hide, taskbar or show, not 'max'"},
        {{"--style", "Demo", "--cell", "C", "--output", "o.esp", "--no-twisty=1"},
         "option --no-twisty takes no value"},
    };
    for (const auto &c : cases) {
        const ParsedArguments p = parseGenerateArguments(c.args);
        // The last argument is printed on failure to tell the cases apart, since they have no
        // names.
        EXPECT_EQ(p.error, c.error) << c.args.back();
    }
}

// Covers both ways to give a value, --style=Dark Cave in one argument and --cells 7 in two.
// Numbers stay text at this stage, and their ranges are checked only when the request is resolved.
// An empty --cell still counts as given, so parsing does not report it as missing.
TEST(GenerateArguments, ValuesSwitchesAndTheirOpposites) {
    const ParsedArguments p =
        parseGenerateArguments({"--style=Dark Cave", "--cell", "", "--output", "o.esp", "--cells", "7",
                                "--levels=12", "--start", "-5", "--no-treasure", "--monsters", "--no-clutter",
                                "--no-twisty", "--twisty", "--keep-temporary-files", "--show", "taskbar"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.style, "Dark Cave");
    EXPECT_EQ(p.options.cell, ""); // checked later, with the settings
    EXPECT_EQ(p.options.cells, "7");
    EXPECT_EQ(p.options.levels, "12");
    EXPECT_EQ(p.options.start, "-5"); // a value, not an option: the number check refuses it
    EXPECT_EQ(p.options.noTreasure, true);
    // The fields are phrased in the negative, so --monsters stores false. That must stay a choice
    // in its own right, because a given option has to beat a stored setting, as
    // StoredChoicesAndOptions checks.
    EXPECT_EQ(p.options.noMonsters, false);
    EXPECT_EQ(p.options.noClutter, true);
    EXPECT_EQ(p.options.noTwisty, false); // the last one given wins
    EXPECT_EQ(p.options.deleteTemps, false);
    // The three words map to fixed numbers: taskbar to 6 here, hide to 0 and show to 5 below.
    EXPECT_EQ(p.options.showCmd, 6);
    EXPECT_EQ(parseGenerateArguments({"--show", "hide", "--style", "a", "--cell", "b", "--output", "c"})
                  .options.showCmd,
              0);
    EXPECT_EQ(parseGenerateArguments({"--show", "show", "--style", "a", "--cell", "b", "--output", "c"})
                  .options.showCmd,
              5);
}

// Asking for help or the version must skip the check for required options, otherwise --help alone
// would end in "option --style is required".
TEST(GenerateArguments, HelpAndVersionNeedNothingElse) {
    EXPECT_TRUE(parseGenerateArguments({"--help"}).help);
    EXPECT_TRUE(parseGenerateArguments({"-h"}).help);
    EXPECT_EQ(parseGenerateArguments({"--help"}).error, "");
    EXPECT_TRUE(parseGenerateArguments({"--version"}).version);
    EXPECT_NE(usageText(CommandLineProgram::Window)
                  .find("Usage: dungeon-generator generate --style NAME --cell NAME --output FILE"),
              std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The text after the name is left open and can change without breaking the test.
    EXPECT_EQ(versionText().rfind("dungeon-generator ", 0), 0u);
}

// Each program's help names that program and says what it does without arguments.
TEST(GenerateArguments, HelpNamesItsProgramAndWhatItDoesWithoutArguments) {
    const std::string window = usageText(CommandLineProgram::Window);
    const std::string companion = usageText(CommandLineProgram::ConsoleCompanion);
    EXPECT_NE(window.find("Without arguments the program opens its window."), std::string::npos) << window;
    // The window program's name is itself the beginning of the companion's name, so finding
    // "dungeon-generator" proves little. Only the absence of the longer name shows that the texts
    // are not mixed up.
    EXPECT_EQ(window.find("dungeon-generator-cli"), std::string::npos) << window;
    EXPECT_EQ(companion.rfind("Usage: dungeon-generator-cli generate --style NAME --cell NAME --output FILE", 0),
              0u)
        << companion;
    EXPECT_NE(companion.find("Without arguments it shows this text and exits with status 2"), std::string::npos)
        << companion;
    EXPECT_EQ(companion.find("the program opens its window"), std::string::npos) << companion;
    EXPECT_EQ(commandLineProgramName(CommandLineProgram::ConsoleCompanion), "dungeon-generator-cli");
}

// Each bad input gives its message and exit status 2, and leaves the program folder
// and everything in it as it was.
TEST(GenerateRequest, BadInputWritesNothing) {
    // Each row adds its extra arguments to a valid request, so one thing at a time is wrong. The
    // numeric rows step just outside the limits, such as 0 and 100 for a range of 1 to 99, or use
    // text that is not a plain whole number, such as " 5" and "1.5".
    const struct {
        const char *name;
        std::vector<std::string> more;
        const char *output; // in the program folder
        // Only the start is compared, since some messages go on with a path that differs from run
        // to run.
        const char *error;  // the start of the message
    } cases[] = {
        {"unknown style", {"--style", "Nowhere"}, "out/o.esp", "no dungeon style 'Nowhere' in "},
        {"no cells", {"--cells", "0"}, "out/o.esp", "--cells must be a whole number from 1 to 99, not '0'"},
        {"too many cells",
         {"--cells", "100"},
         "out/o.esp",
         "--cells must be a whole number from 1 to 99, not '100'"},
        {"cells not a number",
         {"--cells", "abc"},
         "out/o.esp",
         "--cells must be a whole number from 1 to 99, not 'abc'"},
        {"too many levels",
         {"--levels", "1001"},
         "out/o.esp",
         "--levels must be a whole number from 1 to 1000"},
        {"negative levels",
         {"--levels", "-1"},
         "out/o.esp",
         "--levels must be a whole number from 1 to 1000"},
        {"levels with a blank",
         {"--levels", " 5"},
         "out/o.esp",
         "--levels must be a whole number from 1 to 1000"},
        {"start too high",
         {"--start", "10000"},
         "out/o.esp",
         "--start must be a whole number from 0 to 9999"},
        {"start a fraction",
         {"--start", "1.5"},
         "out/o.esp",
         "--start must be a whole number from 0 to 9999"},
        {"empty cell name", {"--cell", ""}, "out/o.esp", "the base cell name (--cell) must not be empty"},
        {"blank in the file name", {}, "out/my map.esp", "The filename you selected ("},
        {"blank in a folder name", {}, "my out/map.esp", "The filename you selected ("},
        {"folder that cannot be made", {}, "afile/out/o.esp", "cannot make the output folder "},
        {"cell name not UTF-8",
         {"--cell", "Caf\xe9"},
         "out/o.esp",
         "the base cell name (--cell) must be UTF-8 text"},
        {"cell name cut in a character",
         {"--cell", "Caf\xc3"},
         "out/o.esp",
         "the base cell name (--cell) must be UTF-8 text"},
        {"a folder alone", {}, "out/", "The filename you selected ("},
        {"the extension alone", {}, "out/.esp", "The filename you selected ("},
    };
    for (const auto &c : cases) {
        // Every case gets a new folder, so nothing left by one case can hide or cause a failure in
        // the next.
        ProgramFolder prog;
        // This plain file makes the output folder in "afile/out/o.esp" impossible to create. It
        // must be written before the snapshot, or it would count as a change itself.
        dg::test::writeBytes(prog.path("afile"), "a file where a folder should be");
        const auto before = everything(prog.folder());
        std::vector<std::string> args = withRequired({}, prog.path(c.output));
        args.insert(args.end(), c.more.begin(), c.more.end());
        const ResolvedRequest r = prog.resolve(args);
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.name << ": " << r.error;
        EXPECT_EQ(r.exitCode, kExitUsage) << c.name;
        // Most rows aim at a folder "out" that does not exist yet. If the folder were made before
        // all the checks had passed, it would appear here as an extra entry.
        EXPECT_EQ(everything(prog.folder()), before) << c.name;
    }
}

// An output path the system cannot take is refused before any folder is made: the
// folders it could make would stay behind.
TEST(GenerateRequestTest, PathLongerThanTheSystemAllowsMakesNoFolder) {
    ProgramFolder prog;
    const auto before = everything(prog.folder());
    // Adding two characters at a time gives at least 5000, beyond the 4096 bytes Linux allows for
    // a path, while each single name in it stays short.
    std::string deep;
    while (deep.size() < 5000)
        deep += native("a/");
    // Three ways to be too long: the whole path, a folder name of 300 characters, and a file name
    // of 300 characters. In the last two, "out" itself could be created before the long name
    // fails, which is the leftover the test guards against.
    for (const std::string &output :
         {prog.path(deep + "o.esp"), prog.path("out/" + std::string(300, 'n') + "/o"),
          prog.path("out/" + std::string(300, 'n'))}) {
        const ResolvedRequest r = prog.resolve(withRequired({}, output));
        // The message shows the path with its extension completed, because that is the path that
        // would be used. The expected text therefore goes through completeEspName too.
        EXPECT_EQ(r.error, "the output file's path, or a name in it, is longer than the system allows: " +
                               dg::completeEspName(output));
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_EQ(everything(prog.folder()), before);
    }
}

// The output file needs a name before its extension: a folder alone would make the
// hidden file ".esp" in it.
TEST(GenerateRequestTest, OutputWithoutABaseNameIsRefused) {
    for (const char *name : {"out/", "out/.esp", "out//"}) {
        ProgramFolder prog;
        const auto before = everything(prog.folder());
        const std::string output = prog.path(name);
        const ResolvedRequest r = prog.resolve(withRequired({}, output));
        // Here the message repeats the path as it was typed. For "out/" it must not show
        // "out/.esp", a name the user never entered.
        EXPECT_EQ(r.error,
                  "The filename you selected (" + output +
                      ") has no name before its extension.\n\nThe generator names the dungeon's files "
                      "after the output file's name,\nplease enter a valid filename.")
            << name;
        EXPECT_EQ(r.exitCode, kExitUsage) << name;
        EXPECT_EQ(everything(prog.folder()), before) << name;
    }
}

// Names are the bytes given: a cell name in UTF-8 outside ASCII reaches the
// generator as it is, and so does an output path whose bytes are no UTF-8 (a file
// name of Linux; Windows hands the program Unicode arguments only).
TEST(GenerateRequestTest, NamesAreTheBytesGiven) {
    // The two-byte sequences c3 a9 and c3 bd must come back unchanged. Any conversion to another
    // encoding on the way would alter them, and the only addition allowed is the .esp at the end
    // of the path.
    ProgramFolder prog;
    const ResolvedRequest r =
        prog.resolve(withRequired({"--cell", "Caf\xc3\xa9"}, prog.path("out/Cr\xc3\xbdpt")));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.request.baseCellName, "Caf\xc3\xa9");
    EXPECT_EQ(r.request.outputFile, prog.path("out/Cr\xc3\xbdpt.esp"));
}

// The program's arguments: each as its text; one that has no exact text (half of a
// surrogate pair in a Windows command line) is refused, and names itself.
TEST(GenerateArgumentsTest, ArgumentsWithoutExactTextAreRefused) {
    // The vector starts with an old entry to show that takeArguments replaces the contents and
    // does not append to them.
    std::vector<std::string> args{"left over"};
    // Each pair holds an argument's text and whether that text is exact. The byte e9 followed by a
    // dot is not valid UTF-8, yet the argument is accepted because its flag is true.
    EXPECT_EQ(takeArguments({{"generate", true}, {"--output", true}, {"Caf\xe9.esp", true}}, args), "");
    EXPECT_EQ(args, (std::vector<std::string>{"generate", "--output", "Caf\xe9.esp"}));
    EXPECT_EQ(takeArguments({{"generate", true}, {"--cell", true}, {"C\xef\xbf\xbd", false}}, args),
              "the argument 'C\xef\xbf\xbd' is no Unicode text: it holds half of a surrogate pair");
    // An empty list is no error, and it must also clear what the earlier call stored.
    EXPECT_EQ(takeArguments({}, args), "");
    EXPECT_EQ(args, std::vector<std::string>{});
}

// Compares the whole message, line breaks included, where the table in BadInputWritesNothing
// checks only its first words.
TEST(GenerateRequest, BlankRefusalIsTheWindowsTextInLines) {
    ProgramFolder prog;
    const std::string output = prog.path("my map.esp");
    const ResolvedRequest r = prog.resolve(withRequired({}, output));
    EXPECT_EQ(r.error,
              "The filename you selected (" + output +
                  ") contains spaces.\n\nUnderlying programs cannot cope with spaces in the filename or "
                  "directory name,\nplease enter a valid filename.");
}

#ifdef _WIN32
// A device name is refused with its own message, and nothing is written.
TEST(GenerateRequest, DeviceNameIsRefused) {
    // The names mix letter case and come with and without an extension, since neither may let a
    // device name through. The message must quote "con" as typed, without an added .esp.
    for (const char *name : {"con", "NUL.esp", "com1", "lpt1.esp"}) {
        ProgramFolder prog;
        const std::string output = prog.path(name);
        const auto before = everything(prog.folder());
        const ResolvedRequest r = prog.resolve(withRequired({}, output));
        EXPECT_EQ(r.error, "The filename you selected (" + output +
                               ") is the name of a device.\n\nWindows keeps CON, PRN, AUX, NUL, COM1 to COM9 and "
                               "LPT1 to LPT9, with any extension, for devices,\nplease enter a valid filename.")
            << name;
        EXPECT_EQ(r.exitCode, kExitUsage) << name;
        EXPECT_EQ(everything(prog.folder()), before) << name;
    }
}
#endif

TEST(GenerateRequest, SettingsFileMissingOrUnreadable) {
    {
        // The empty text leaves the folder without a settings file. Since the folder must still be
        // empty afterwards, resolving may not create a default one.
        ProgramFolder prog("");
        const ResolvedRequest r = prog.resolve(withRequired({}, prog.path("o.esp")));
        EXPECT_EQ(r.error.rfind("no settings file " + prog.settingsFile(), 0), 0u) << r.error;
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_TRUE(everything(prog.folder()).empty());
    }
    {
        ProgramFolder prog("");
        // A folder in the settings file's place exists but cannot be read as a file. This must
        // give a different message from a missing file, and the output folder must not have been
        // made by then.
        std::filesystem::create_directory(dg::test::toFs(prog.settingsFile()));
        const ResolvedRequest r = prog.resolve(withRequired({}, prog.path("out/o.esp")));
        EXPECT_EQ(r.error, "cannot read the settings file " + prog.settingsFile());
        EXPECT_EQ(r.exitCode, kExitUsage);
        EXPECT_FALSE(std::filesystem::exists(dg::test::toFs(prog.path("out"))));
    }
}

TEST(GenerateRequest, UnknownStyleNamesTheStylesThereAre) {
    ProgramFolder prog;
    const ResolvedRequest r = prog.resolve(withRequired({"--style", "Nowhere"}, prog.path("o.esp")));
    // Cave comes before Demo although the file has them the other way round, so the list does not
    // follow the file's order.
    EXPECT_EQ(r.error, "no dungeon style 'Nowhere' in " + prog.settingsFile() + " (its styles: Cave, Demo)");
    // A file holding nothing but [settings] counts as having no styles, so that section must not
    // be offered as one.
    ProgramFolder empty("[settings]\r\nflagT=1\r\n");
    EXPECT_EQ(empty.resolve(withRequired({}, empty.path("o.esp"))).error,
              "no dungeon style 'Demo' in " + empty.settingsFile() + " (it has no styles)");
}

// What the options leave out comes from [settings] as the window shows it; what they
// give wins. The settings file is not changed.
TEST(GenerateRequest, StoredChoicesAndOptions) {
    // The stored values are odd on purpose. flagC=2 must read as true like any number but zero,
    // 0x10 is hexadecimal and becomes 16, and abc is no number and becomes 0. The 250 cells exceed
    // the 99 that --cells allows, as that limit applies to the option and not to the stored value.
    ProgramFolder prog(
        "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n"
        "[settings]\r\nflagT=1\r\nflagM=0\r\nflagC=2\r\nflagNT=1\r\nDeleteTempFiles=1\r\n"
        "ShowBatchProcesses=7\r\nNumberOfCells=250\r\nNumberOfLevels=0x10\r\nStartLevel=abc\r\n");
    const std::string settingsBefore = dg::test::readBytes(prog.settingsFile());

    const ResolvedRequest stored = prog.resolve(withRequired({}, prog.path("out/Crypt")));
    ASSERT_EQ(stored.error, "");
    const run::RunRequest &s = stored.request;
    EXPECT_EQ(s.programDir, prog.folder() + native("/"));
    EXPECT_EQ(s.styleProgram, "dungeon-demo");
    EXPECT_EQ(s.styleInifile, "dungeon-demo.ini");
    EXPECT_EQ(s.outputFile, prog.path("out/Crypt.esp"));
    EXPECT_EQ(s.baseCellName, "CryptCell");
    EXPECT_EQ(s.numberOfCells, "250"); // uncorrected, as the window passes a stored number
    EXPECT_EQ(s.numberOfLevels, "16");
    EXPECT_EQ(s.startLevel, "0");
    EXPECT_TRUE(s.flagT);
    EXPECT_FALSE(s.flagM);
    EXPECT_TRUE(s.flagC);
    EXPECT_TRUE(s.flagNT);
    EXPECT_TRUE(s.deleteTemps);
    EXPECT_EQ(s.showCmd, 5); // 7 is the last item, "show batch processes"
    // The 77 is the run id that ProgramFolder::resolve passes in.
    EXPECT_EQ(s.runBatFile, prog.path("dungeon-generator-77.bat"));
    EXPECT_TRUE(std::filesystem::is_directory(dg::test::toFs(prog.path("out"))));

    // Each switch here contradicts its stored value: flagT=1 meets --treasure and must become
    // false, flagM=0 meets --no-monsters and must become true. An option that was ignored would
    // therefore show up. The numbers 1000 and 9999 are the highest allowed, and "07" must keep its
    // leading zero because the text is passed on as given.
    const ResolvedRequest given = prog.resolve(
        withRequired({"--cells", "07", "--levels", "1000", "--start", "9999", "--treasure", "--no-monsters",
                      "--clutter", "--twisty", "--keep-temporary-files", "--show", "hide"},
                     prog.path("out/Crypt.ESP")));
    ASSERT_EQ(given.error, "");
    const run::RunRequest &g = given.request;
    EXPECT_EQ(g.outputFile, prog.path("out/Crypt.ESP.esp")); // the chooser's case-sensitive rule
    EXPECT_EQ(g.numberOfCells, "07");
    EXPECT_EQ(g.numberOfLevels, "1000");
    EXPECT_EQ(g.startLevel, "9999");
    EXPECT_FALSE(g.flagT);
    EXPECT_TRUE(g.flagM);
    EXPECT_FALSE(g.flagC);
    EXPECT_FALSE(g.flagNT);
    EXPECT_FALSE(g.deleteTemps);
    EXPECT_EQ(g.showCmd, 0);

    // Checked after both requests, so neither reading the stored choices nor overriding them may
    // write to the file.
    EXPECT_EQ(dg::test::readBytes(prog.settingsFile()), settingsBefore);
}

TEST(GenerateRequest, DefaultsWithoutASettingsSection) {
    ProgramFolder prog;
    // The later --style demo replaces Demo from the required arguments and differs from the
    // section name only in case.
    const ResolvedRequest r = prog.resolve(withRequired({"--style", "demo"}, prog.path("o.esp")));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.request.styleProgram, "dungeon-demo"); // letter case ignored, as the settings file does
    EXPECT_EQ(r.request.numberOfCells, "1");
    EXPECT_EQ(r.request.numberOfLevels, "1");
    EXPECT_EQ(r.request.startLevel, "0");
    EXPECT_FALSE(r.request.flagT || r.request.flagM || r.request.flagC || r.request.flagNT ||
                 r.request.deleteTemps);
    EXPECT_EQ(r.request.showCmd, 0);
}

TEST(GenerateRequest, RelativeOutputStartsInTheCurrentFolder) {
    ProgramFolder prog;
    const ParsedArguments p = parseGenerateArguments(withRequired({}, native("maps/Crypt")));
    // Calls the resolver directly because ProgramFolder::resolve uses the program folder as the
    // current one. With "work" as a separate current folder, a path wrongly based on the program's
    // folder would be noticed. Neither "work" nor "maps" exists yet, so both levels have to be
    // created.
    const ResolvedRequest r = resolveGenerateRequest(p.options, prog.programFile(), prog.path("work"), "1");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.request.outputFile, prog.path("work/maps/Crypt.esp"));
    EXPECT_TRUE(std::filesystem::is_directory(dg::test::toFs(prog.path("work/maps"))));
}

// A path written with '/' is taken in the system's own form (on Windows '\').
TEST(GenerateRequest, OutputWithSlashesInTheSystemsForm) {
    ProgramFolder prog;
    // The slashes are added without native(), so on Windows the path mixes both separators. The
    // result must still equal the one built by path().
    const ParsedArguments p = parseGenerateArguments(withRequired({}, prog.folder() + "/a/b/Crypt"));
    const ResolvedRequest r = resolveGenerateRequest(p.options, prog.programFile(), prog.folder(), "1");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.request.outputFile, prog.path("a/b/Crypt.esp"));
    EXPECT_TRUE(std::filesystem::is_directory(dg::test::toFs(prog.path("a/b"))));
}

TEST(GenerateRequest, EachRunHasItsOwnWrappedBatchFile) {
    // The name is the program file without its extension, then a hyphen and the run id. With
    // different ids, two runs of the same program do not write to the same batch file.
    EXPECT_EQ(commandLineRunBatFile(native("/p/dungeon-generator"), "12"),
              native("/p/dungeon-generator-12.bat"));
    EXPECT_EQ(commandLineRunBatFile("C:\\p\\dungeon-generator.exe", "12"),
              native("C:\\p\\dungeon-generator-12.bat"));
    EXPECT_NE(commandLineRunBatFile("x", "1"), commandLineRunBatFile("x", "2"));
}

TEST(GenerateRequest, TheConsoleCompanionWorksFromTheWindowsProgramFile) {
    // The settings file carries the window program's name, so the companion has to drop its own
    // "-cli" before looking for it. A path without that ending is returned as it is.
    EXPECT_EQ(windowProgramFile(native("/p/dungeon-generator")), native("/p/dungeon-generator"));
    EXPECT_EQ(windowProgramFile(native("/p/dungeon-generator-cli")), native("/p/dungeon-generator"));
    // The extension is kept and only the "-cli" before it goes. The dot in the folder "p.d" must
    // not be mistaken for the start of the extension.
    EXPECT_EQ(windowProgramFile("C:\\p.d\\dungeon-generator-cli.exe"), "C:\\p.d\\dungeon-generator.exe");
    // A "-cli" in a folder name stays, since only the file's own name is changed.
    EXPECT_EQ(windowProgramFile(native("/p-cli/dungeon-generator.exe")),
              native("/p-cli/dungeon-generator.exe"));
    // Removing "-cli" here would leave no file name at all, so the path stays whole.
    EXPECT_EQ(windowProgramFile(native("/p/-cli")), native("/p/-cli"));
}

TEST(TerminalLines, LoneCarriageReturnsBecomeLineFeeds) {
    // Each carriage return becomes one line feed, so two in a row still give an empty line and the
    // blanks before them stay. On a terminal, a carriage return alone only moves back to the start
    // of the line, and the next text would overwrite it.
    EXPECT_EQ(terminalLines("Executing command:\r\r\"x\" \r\rgave"), "Executing command:\n\n\"x\" \n\ngave");
}
