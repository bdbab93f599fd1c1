// Rules of the main window that need no window: number fields, the output file
// name, the error display, and the [settings] section of the settings file.
#include "app/error_display.h"
#include "app/numeric_field.h"
#include "app/output_name.h"
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

using namespace dg;
using namespace std::string_literals;

namespace {

// A throw-away folder for real settings files; a name with '/' has the system's
// separators.
class TempFolder {
public:
    std::string path(const std::string &name) const { return m_scratch.path(name); }

private:
    dg::test::ScratchFolder m_scratch;
};

// Turns an exception from the support function into a fatal failure that names the path. ASSERT
// macros need a void function and leave just this helper, so the calling test still runs on after
// a failed write.
void writeBytes(const std::string &path, const std::string &bytes) {
    ASSERT_NO_THROW(dg::test::writeBytes(path, bytes)) << path;
}

using dg::test::readBytes;

// Paths in the system's own form, for the rules that take a folder from a path.
struct PathCase {
    const char *path;
    const char *expected;
};

} // namespace

// --- Number fields ------------------------------------------------------------------

TEST(NumberFieldCorrection, BringsTheTextIntoRange) {
    struct Case {
        std::string text;
        int minimum;
        // True adds the upper bound of 1000: "9999" becomes "1000" with it and stays "9999"
        // without.
        bool levels;
        std::string expected;
    };
    // A text that reads as an integer within range keeps its spelling, so "07" and "0001" are not
    // normalised; one outside is replaced by the bound it crossed. Empty text becomes the minimum,
    // while text that is no integer comes back unchanged. Leading blanks and a sign still count as
    // part of a number: " 1001" is capped to "1000", and "-0" is replaced at minimum 1 but kept at
    // minimum 0.
    const Case cases[] = {
        // Horizontal cells: minimum 1, no upper bound.
        {"0", 1, false, "1"},
        {"00", 1, false, "1"},
        {"07", 1, false, "07"},
        {"", 1, false, "1"},
        {"-5", 1, false, "1"},
        {"1", 1, false, "1"},
        {"500", 1, false, "500"},
        {"1a", 1, false, "1a"},
        {" 5", 1, false, " 5"},
        {" 0", 1, false, "1"},
        {"5 ", 1, false, "5 "}, // a trailing blank makes it no integer
        {" ", 1, false, " "},
        {"-0", 1, false, "1"},
        // Decimal only: the hexadecimal forms of the settings file are no numbers here.
        {"0x0", 1, false, "0x0"},
        {"$0", 1, false, "$0"},
        {"$10", 1, false, "$10"},
        // Vertical levels: minimum 1, at most 1000.
        {"0001", 1, true, "0001"},
        {"", 1, true, "1"},
        {"0", 1, true, "1"},
        {"1000", 1, true, "1000"},
        {"1001", 1, true, "1000"},
        {"9999", 1, true, "1000"},
        {" 1001", 1, true, "1000"},
        {"+1001", 1, true, "1000"},
        {"$3E9", 1, true, "$3E9"},
        {"0x10000", 1, true, "0x10000"},
        {"-5", 1, true, "1"},
        {"99999999999", 1, true, "99999999999"}, // beyond 32 bits: no integer
        {"12x", 1, true, "12x"},
        // Start level: minimum 0, no upper bound.
        {"", 0, false, "0"},
        {"0", 0, false, "0"},
        {"-0", 0, false, "-0"},
        {"+0", 0, false, "+0"},
        {"9999", 0, false, "9999"},
        {"-5", 0, false, "0"},
        {"abc", 0, false, "abc"},
    };
    for (const Case &c : cases) {
        // Names the row in the failure message, since EXPECT_EQ goes on to the remaining rows.
        SCOPED_TRACE("text \"" + c.text + "\", minimum " + std::to_string(c.minimum) + (c.levels ? ", levels" : ""));
        EXPECT_EQ(correctNumberText(c.text, c.minimum, c.levels), c.expected);
    }
}

TEST(NumberFieldKeys, OnlyDigitsAndBackspacePass) {
    for (char32_t k = U'0'; k <= U'9'; ++k)
        EXPECT_TRUE(numberKeyAllowed(k)) << static_cast<int>(k);
    // 8 is the control character that Backspace delivers.
    EXPECT_TRUE(numberKeyAllowed(8));
    // '/' and ':' are the direct neighbours of '0' and '9' in ASCII, so a range that is off by one
    // shows here. The last two entries are digits to Unicode, which a general digit test would let
    // through although the field takes ASCII digits alone.
    const char32_t refused[] = {U'/', U':', U' ', U'-', U'+', U'a', U'Z', U'.', 0, 3 /* Ctrl+C */,
                                0x16 /* Ctrl+V */, 0x18 /* Ctrl+X */, 9, 13, 27, 0x7f, 0x663 /* Arabic-Indic 3 */,
                                0xff13 /* full-width 3 */};
    for (char32_t k : refused)
        EXPECT_FALSE(numberKeyAllowed(k)) << static_cast<int>(k);
}

// --- Output file name ---------------------------------------------------------------

TEST(OutputName, CompletesTheEspExtension) {
    // The flavor is passed in rather than taken from the system, so the Windows and Posix rows
    // both run on every platform.
    struct Case {
        path::Flavor flavor;
        std::string chosen;
        std::string expected;
    };
    // Nothing but a final ".esp" in exactly this case counts as complete; otherwise the extension
    // is appended and nothing is replaced, so "cave.ESP" gives "cave.ESP.esp" and "cave." gives
    // "cave..esp". A dot in a folder name such as "maps.old" is not taken for the start of an
    // extension.
    const Case cases[] = {
        {path::Flavor::Windows, "C:\\maps\\cave", "C:\\maps\\cave.esp"},
        {path::Flavor::Windows, "C:\\maps\\cave.txt", "C:\\maps\\cave.txt.esp"},
        {path::Flavor::Windows, "C:\\maps\\cave.ESP", "C:\\maps\\cave.ESP.esp"},
        {path::Flavor::Windows, "C:\\maps\\cave.esp", "C:\\maps\\cave.esp"},
        {path::Flavor::Windows, "C:\\maps.old\\cave", "C:\\maps.old\\cave.esp"},
        {path::Flavor::Windows, "C:cave", "C:cave.esp"},
        {path::Flavor::Windows, "C:cave.esp", "C:cave.esp"},
        {path::Flavor::Windows, "cave.", "cave..esp"},
        {path::Flavor::Posix, "/maps/cave", "/maps/cave.esp"},
        {path::Flavor::Posix, "/maps/cave.txt", "/maps/cave.txt.esp"},
        {path::Flavor::Posix, "/maps/cave.ESP", "/maps/cave.ESP.esp"},
        {path::Flavor::Posix, "/maps/cave.esp", "/maps/cave.esp"},
        {path::Flavor::Posix, "/maps.old/cave", "/maps.old/cave.esp"},
        // A backslash is no separator on Posix, so the dot before it starts the extension.
        {path::Flavor::Posix, "/maps/a.esp\\cave", "/maps/a.esp\\cave.esp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(completeEspName(c.chosen, c.flavor), c.expected);
    }
}

TEST(OutputName, OnlyTheBlankCharacterIsRefused) {
    EXPECT_TRUE(hasBlank("C:\\my maps\\cave.esp"));
    EXPECT_TRUE(hasBlank("/maps/my cave"));
    EXPECT_TRUE(hasBlank(" "));
    EXPECT_FALSE(hasBlank("/maps/cave.esp"));
    EXPECT_FALSE(hasBlank(""));
    // A tab passes this check; refusedOutputName, tested below, is the stricter one that refuses
    // it.
    EXPECT_FALSE(hasBlank("a\tb"));
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // unsplit, the 'b' would become part of the escape. The UTF-8 bytes c2 a0 hold no 0x20, so
    // they do not count as a blank.
    EXPECT_FALSE(hasBlank("a\xc2\xa0"
                          "b")); // no-break space
}

// No name with a line break or another control character reaches the settings file.
TEST(OutputName, ControlCharactersAreRefusedLikeBlanks) {
    // Covers both ends of the control range, 0x01 and 0x7f, besides line breaks, tab and the plain
    // blank.
    for (const std::string name : {"/maps/a\nb/cave.esp", "/maps/a\r[x]\r\nprogram=y/c", "a\tb", "a\x7f", "a\x01",
                                   "/maps/my cave"})
        EXPECT_TRUE(refusedOutputName(name)) << name;
    // Bytes from 0x80 up must pass, or names with accented letters would be refused. Where char is
    // signed these bytes are negative, so a plain "less than 0x20" comparison would wrongly catch
    // them. The empty name is not refused here either.
    for (const std::string name : {"/maps/cave.esp", "", "C:\\maps\\caf\xc3\xa9.esp", "a\xc2\xa0" "b"})
        EXPECT_FALSE(refusedOutputName(name)) << name;
}

TEST(OutputName, RefusalMessageSeparatesLinesWithLoneCarriageReturns) {
    EXPECT_EQ(blankRefusalMessage("/my maps/cave"),
              "The filename you selected (/my maps/cave) contains spaces.\r\r"
              "Underlying programs cannot cope with spaces in the filename or directory name,\r"
              "please enter a valid filename.");
}

// A device name is no output file on Windows, in any folder and spelling; on Linux
// such names are files like any other.
TEST(OutputName, DeviceNamesAreRefusedOnWindows) {
    // The device name is matched without regard to case and ends at the first dot, so
    // "COM1.bat.esp" is still COM1. Blanks before that dot are ignored, as "con .esp" shows. The
    // name may follow a backslash, a slash or a bare drive prefix such as "D:".
    for (const std::string name : {"C:\\maps\\CON.esp", "C:\\maps\\aux", "D:nul", "C:\\m\\COM1.bat.esp",
                                   "C:\\m\\lpt1", "C:\\m\\con .esp", "\\\\s\\share\\Prn.esp", "C:/m/nul.esp"})
        EXPECT_TRUE(deviceOutputName(name, dg::path::Flavor::Windows)) << name;
    // The last part of the path decides, so a folder called "con" does no harm, and the whole stem
    // must match: "console" and "com10" merely begin like a device.
    for (const std::string name : {"C:\\maps\\console.esp", "C:\\con\\cave.esp", "C:\\m\\com10.esp", ""})
        EXPECT_FALSE(deviceOutputName(name, dg::path::Flavor::Windows)) << name;
    EXPECT_FALSE(deviceOutputName("/maps/con.esp", dg::path::Flavor::Posix));
    EXPECT_EQ(deviceRefusalMessage("C:\\maps\\con.esp"),
              "The filename you selected (C:\\maps\\con.esp) is the name of a device.\r\r"
              "Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,\r"
              "please enter a valid filename.");
}

// --- Error display ------------------------------------------------------------------

TEST(ErrorDisplay, ProgramTitle) {
    // The title is the last part of the path up to its first dot, with A to Z after the first
    // character made lower case: "DUNGEON.GEN.exe" is cut to "DUNGEON" and becomes "Dungeon". Dots
    // in folder names have no effect.
    const PathCase cases[] = {
        {"RezEva.exe", "Rezeva"},
        // Only the characters after the first are folded; the first stays as it is.
        {"dungeon-generator", "dungeon-generator"},
        {"\xc3\x84RGER.exe", "\xc3\x84rger"}, // only A to Z are folded
#ifdef _WIN32
        {"C:\\Program Files\\gen\\RezEva.exe", "Rezeva"},
        {"C:RezEva.exe", "Rezeva"},
        {"\\\\server\\share\\DUNGEON.GEN.exe", "Dungeon"},
        {"D:\\maps.old\\GenX", "Genx"},
#else
        {"/opt/gen/RezEva.exe", "Rezeva"},
        {"/usr/bin/DUNGEON.GEN.exe", "Dungeon"},
        {"/maps.old/GenX", "Genx"},
        {"/opt/a\\b/Gen", "Gen"}, // a backslash is a character of a name here
#endif
    };
    for (const PathCase &c : cases)
        EXPECT_EQ(programTitle(c.path), c.expected) << c.path;
}

TEST(ErrorDisplay, FullStopAfterCharactersAboveTheDot) {
    // The last byte decides: a stop is added when its value is above that of '.', 0x2e. So '/'
    // (0x2f) and '3' (0x33) get one, while '-' (0x2d), ',' (0x2c), '!' and a blank do not. The
    // accented letter ends in 0xa9, which has to be compared as unsigned; as a negative char it
    // would fall below the dot. An empty message stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {"Unable to write to /p/gen.ini", "Unable to write to /p/gen.ini."},
        {"I/O error 3", "I/O error 3."},
        {"Done.", "Done."},
        {"Oops!", "Oops!"},
        {"a-", "a-"},
        {"a,", "a,"},
        {"a ", "a "},
        {"a/", "a/."},
        {"\xc3\xa9", "\xc3\xa9."},
        {"", ""},
    };
    for (const auto &[message, expected] : cases)
        EXPECT_EQ(errorBoxText(message), expected) << message;
}

// --- Settings file ------------------------------------------------------------------

TEST(SettingsFile, PathBesideTheProgramFile) {
    // An existing extension is replaced and a missing one is added. The dot in the folder "gen.d"
    // must not be mistaken for the start of an extension.
    const PathCase cases[] = {
#ifdef _WIN32
        {"C:\\Program Files\\gen\\dungeon-generator", "C:\\Program Files\\gen\\dungeon-generator.ini"},
        {"C:\\gen.d\\RezEva.exe", "C:\\gen.d\\RezEva.ini"},
        {"D:RezEva.exe", "D:RezEva.ini"},
#else
        {"/opt/gen/dungeon-generator", "/opt/gen/dungeon-generator.ini"},
        {"/opt/gen.d/RezEva.exe", "/opt/gen.d/RezEva.ini"},
#endif
    };
    for (const PathCase &c : cases)
        EXPECT_EQ(settings::settingsFilePath(c.path), c.expected) << c.path;
}

TEST(SettingsFile, StyleNamesAreSortedAndLoseOnlyTheFirstSettingsEntry) {
    TempFolder tmp;
    struct Case {
        std::string file;
        std::vector<std::string> expected;
    };
    // Sorting ignores case and compares as text, so "10" comes before "9" and "Beta" stands next
    // to "beta". The settings section is also matched without regard to case, but just its first
    // occurrence is dropped: the later [SETTINGS] in the first row is listed as a style.
    const Case cases[] = {
        {"[settings]\r\n[Zeta]\r\n[alpha]\r\n[SETTINGS]\r\n[Beta]\r\n[beta]\r\n[_x]\r\n[10]\r\n[9]\r\n",
         {"10", "9", "_x", "alpha", "Beta", "beta", "SETTINGS", "Zeta"}},
        {"[Cave]\r\n[Settings]\r\nflagT=1\r\n[abyss]\r\n", {"abyss", "Cave"}},
        {"[Cave]\r\n[settingsX]\r\n", {"Cave", "settingsX"}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        writeBytes(tmp.path("gen.ini"), c.file);
        EXPECT_EQ(settings::styleNames(ini::IniFile(tmp.path("gen.ini"))), c.expected);
    }
    // A missing file gives an empty list instead of an error.
    EXPECT_TRUE(settings::styleNames(ini::IniFile(tmp.path("missing.ini"))).empty());
}

TEST(SettingsFile, ReadChoicesGivesDefaultsForMissingAndBadValues) {
    TempFolder tmp;
    // Passed as the program folder, which readChoices hands back as defaultDir when the file has
    // no such key.
    const std::string program = tmp.path("");

    const settings::StoredChoices none = settings::readChoices(ini::IniFile(tmp.path("missing.ini")), program);
    EXPECT_FALSE(none.flagT || none.flagM || none.flagC || none.flagNT || none.deleteTempFiles);
    EXPECT_EQ(none.showBatchProcesses, 0);
    EXPECT_EQ(none.defaultDir, program);
    EXPECT_EQ(none.numberOfCells, 1);
    EXPECT_EQ(none.numberOfLevels, 1);
    EXPECT_EQ(none.startLevel, 0);

    // The flagM=1 under [Cave] is a decoy: values must come from the settings section, whose
    // flagM=yes is no number and reads as false. Any nonzero number sets a flag, so 2 and -1 both
    // count as true.
    writeBytes(tmp.path("gen.ini"), "[Cave]\r\nflagM=1\r\n"
                                    "[Settings]\r\n"
                                    "flagT=2\r\nflagM=yes\r\nflagC=\r\nflagNT=-1\r\nDeleteTempFiles=0x1\r\n"
                                    "ShowBatchProcesses=7\r\nDefaultDir=D:\\Out\\\r\n"
                                    "NumberOfCells=0x10\r\nNumberOfLevels=abc\r\nStartLevel=99999999999\r\n");
    const settings::StoredChoices c = settings::readChoices(ini::IniFile(tmp.path("gen.ini")), program);
    EXPECT_TRUE(c.flagT);
    EXPECT_FALSE(c.flagM);
    EXPECT_FALSE(c.flagC);
    EXPECT_TRUE(c.flagNT);
    EXPECT_TRUE(c.deleteTempFiles);
    EXPECT_EQ(c.showBatchProcesses, 7); // the radio group brings it into range, not the file
    EXPECT_EQ(c.defaultDir, "D:\\Out\\");
    // Hexadecimal is accepted in the file, 0x10 being 16, unlike in the number fields. The two
    // values below cannot be read as 32-bit integers and fall back to the defaults 1 and 0.
    EXPECT_EQ(c.numberOfCells, 16);
    EXPECT_EQ(c.numberOfLevels, 1);
    EXPECT_EQ(c.startLevel, 0);

    // A present but empty DefaultDir reads as empty, not as the default.
    writeBytes(tmp.path("gen.ini"), "[settings]\r\nDefaultDir=\r\nShowBatchProcesses=-3\r\nNumberOfLevels=250\r\n");
    const settings::StoredChoices e = settings::readChoices(ini::IniFile(tmp.path("gen.ini")), program);
    EXPECT_EQ(e.defaultDir, "");
    EXPECT_EQ(e.showBatchProcesses, -3);
    EXPECT_EQ(e.numberOfLevels, 250);
}

TEST(SettingsFile, WriteChoicesCreatesTheSectionInKeyOrder) {
    TempFolder tmp;
    const std::string file = tmp.path("gen.ini");
    // The file does not exist yet; writeChoices has to create it.
    ini::IniFile ini(file);
    settings::ChoicesToSave c;
    c.flagT = true;
    c.flagNT = true;
    c.showBatchProcesses = -1;
#ifdef _WIN32
    c.outputFile = "D:\\out\\maps\\cave.esp";
    const std::string defaultDir = "D:\\out\\maps\\";
#else
    c.outputFile = "/out/maps/cave.esp";
    const std::string defaultDir = "/out/maps/";
#endif
    // The three texts cover a number that is normalised to 7, an empty one whose key is left out
    // altogether, and a negative one written as it is, since writeChoices applies no lower bound.
    c.numberOfCells = "007";
    c.numberOfLevels = "";
    c.startLevel = "-2";
    settings::writeChoices(ini, c);
    // Comparing whole bytes also pins the key order, the CRLF line ends and the absence of
    // NumberOfLevels. DefaultDir is the folder of the output file, with its trailing separator.
    EXPECT_EQ(readBytes(file), "[settings]\r\nflagT=1\r\nflagM=0\r\nflagC=0\r\nflagNT=1\r\nDeleteTempFiles=0\r\n"
                               "ShowBatchProcesses=-1\r\nDefaultDir=" +
                                   defaultDir + "\r\nNumberOfCells=7\r\nStartLevel=-2\r\n");
}

TEST(SettingsFile, LineBreakInTheOutputFolderNeverBreaksTheFile) {
    TempFolder tmp;
    const std::string file = tmp.path("gen.ini");
    const std::string before = "[settings]\r\nDefaultDir=/old/\r\n";
    // One path for each kind of line break: CRLF, a lone LF and a lone CR. Each break lies in the
    // folder part, which is what would be stored as DefaultDir.
    for (const char *output : {"/a\r\n[Evil]\r\nprogram=x/cave.esp", "/a\n[Evil]/cave.esp", "/a\r[Evil]/c.esp"}) {
        writeBytes(file, before);
        ini::IniFile ini(file);
        settings::ChoicesToSave c;
        c.outputFile = output;
        settings::writeChoices(ini, c);
        // The folder with the break is not stored at all: no [Evil] section appears and DefaultDir
        // keeps its earlier value.
        EXPECT_EQ(ini.sectionNames(), std::vector<std::string>{"settings"});
        EXPECT_EQ(ini.readString("settings", "DefaultDir", ""), "/old/");
    }
}

TEST(SettingsFile, WriteChoicesKeepsWhatItDoesNotOwn) {
    TempFolder tmp;
    const std::string file = tmp.path("gen.ini");
    writeBytes(file, "[Cave]\r\nprogram=gen\\cave.exe\r\ninifile=cave.ini\r\n"
                     "[SETTINGS]\r\nflagT=1\r\nExtra=keep\r\nDefaultDir=D:\\Out\\\r\nNumberOfCells=3\r\n"
                     "NumberOfLevels=4\r\nStartLevel=5\r\n");
    ini::IniFile ini(file);
    settings::ChoicesToSave c;
    c.deleteTempFiles = true;
    c.showBatchProcesses = 2;
    c.outputFile = ""; // DefaultDir stays
    // Text that is no integer leaves the stored value alone, so NumberOfCells stays 3. The leading
    // blank of the next text is accepted and 12 is written; the empty start level keeps the stored
    // 5.
    c.numberOfCells = "abc";
    c.numberOfLevels = " 12";
    c.startLevel = "";
    settings::writeChoices(ini, c);
    // Existing keys change in place and the section keeps its spelling [SETTINGS]; keys it lacked
    // are appended at its end in writing order, from flagM to ShowBatchProcesses. The foreign key
    // Extra and the [Cave] section stay untouched.
    EXPECT_EQ(readBytes(file), "[Cave]\r\nprogram=gen\\cave.exe\r\ninifile=cave.ini\r\n"
                               "[SETTINGS]\r\nflagT=0\r\nExtra=keep\r\nDefaultDir=D:\\Out\\\r\nNumberOfCells=3\r\n"
                               "NumberOfLevels=12\r\nStartLevel=5\r\nflagM=0\r\nflagC=0\r\nflagNT=0\r\n"
                               "DeleteTempFiles=1\r\nShowBatchProcesses=2\r\n"s);
}

TEST(SettingsFile, WriteChoicesFailsAtTheFirstKeyOfAnUnwritableFile) {
    TempFolder tmp;
    const std::string file = tmp.path("missing-folder/gen.ini");
    // Stands outside the try block: opening a path in a missing folder must not throw, only the
    // write may.
    ini::IniFile ini(file);
    settings::ChoicesToSave c;
    c.numberOfCells = "1";
    try {
        settings::writeChoices(ini, c);
        // Without this the test would pass when no exception comes at all.
        FAIL() << "no error";
    } catch (const ini::IniWriteError &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file);
    }
    // A failed write must not leave the parent folder behind as a side effect.
    EXPECT_FALSE(std::filesystem::exists(dg::test::toFs(tmp.path("missing-folder"))));
}

TEST(SettingsFile, StyleValueByListPosition) {
    TempFolder tmp;
    writeBytes(tmp.path("gen.ini"), "[Cave]\r\nprogram=gen\\cave.exe\r\n[abyss]\r\ninifile=abyss.ini\r\n");
    const ini::IniFile ini(tmp.path("gen.ini"));
    const std::vector<std::string> styles = settings::styleNames(ini);
    // Fatal on purpose, since the positions below rely on this order: sorting puts abyss at 0 and
    // Cave at 1, the reverse of the file.
    ASSERT_EQ(styles, (std::vector<std::string>{"abyss", "Cave"}));
    EXPECT_EQ(settings::styleValue(ini, styles, 1, "program"), "gen\\cave.exe");
    EXPECT_EQ(settings::styleValue(ini, styles, 0, "inifile"), "abyss.ini");
    // A key the style lacks reads as empty, and so do the positions -1 and 2 just outside the
    // two-entry list, which must not be used as an index.
    EXPECT_EQ(settings::styleValue(ini, styles, 0, "program"), "");
    EXPECT_EQ(settings::styleValue(ini, styles, -1, "program"), "");
    EXPECT_EQ(settings::styleValue(ini, styles, 2, "program"), "");
}
