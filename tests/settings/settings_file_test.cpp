// The [settings] section of the settings file and the style list read from it.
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

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

// Paths in the system's own form, for the rules that take a folder from a path.
struct PathCase {
    const char *path;
    const char *expected;
};

} // namespace

// --- Number fields ------------------------------------------------------------------

TEST(SettingsFile, PathBesideTheProgramFile) {
    // Only a dot in the last path component counts as the start of an extension. In
    // "/opt/gen.d/RezEva.exe" the ".exe" is replaced while the folder "gen.d" stays whole, and a
    // name without an extension gets ".ini" appended. "D:RezEva.exe" has no separator after the
    // drive, and none may be added, since that would name another folder.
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
    ScratchFolder tmp;
    struct Case {
        std::string file;
        std::vector<std::string> expected;
    };
    // Order ignores case and compares as text, so "10" precedes "9" because '1' is below '9'. "_x"
    // must precede "alpha": the underscore (0x5F) lies above 'Z' (0x5A) but below 'a' (0x61), so
    // an ASCII comparison folded to upper case would fail here. "Beta" and "beta" both stay, in
    // file order. A later "[SETTINGS]" is listed like a style, because just the first such section
    // is dropped.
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
    // A file that does not exist reads as one without sections, so listing its styles needs no
    // check beforehand.
    EXPECT_TRUE(settings::styleNames(ini::IniFile(tmp.path("missing.ini"))).empty());
}

TEST(SettingsFile, ReadChoicesGivesDefaultsForMissingAndBadValues) {
    ScratchFolder tmp;
    // This folder is handed in as the fallback for DefaultDir, so the first block can tell it
    // apart from an empty result.
    const std::string program = tmp.path("");

    const settings::StoredChoices none = settings::readChoices(ini::IniFile(tmp.path("missing.ini")), program);
    EXPECT_FALSE(none.flagT || none.flagM || none.flagC || none.flagNT || none.deleteTempFiles);
    EXPECT_EQ(none.showBatchProcesses, 0);
    EXPECT_EQ(none.defaultDir, program);
    EXPECT_EQ(none.numberOfCells, 1);
    EXPECT_EQ(none.numberOfLevels, 1);
    EXPECT_EQ(none.startLevel, 0);

    // The flagM=1 under [Cave] must not reach the choices: the one under [Settings] is "yes",
    // which is no number and gives false. Numbers other than zero count as true, so 2, -1 and 0x1
    // all set their flags. Hexadecimal is accepted, hence 0x10 gives 16. "abc" falls back to 1.
    // 99999999999 does not fit in 32 bits and falls back to 0; cutting it to its low 32 bits would
    // give 1215752191 instead.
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
    EXPECT_EQ(c.numberOfCells, 16);
    EXPECT_EQ(c.numberOfLevels, 1);
    EXPECT_EQ(c.startLevel, 0);

    // A present but empty DefaultDir reads as empty, not as the default.
    writeBytes(tmp.path("gen.ini"), "[settings]\r\nDefaultDir=\r\nShowBatchProcesses=-3\r\nNumberOfLevels=250\r\n");
    const settings::StoredChoices e = settings::readChoices(ini::IniFile(tmp.path("gen.ini")), program);
    EXPECT_EQ(e.defaultDir, "");
    // Negative numbers pass through unchanged too, so a caller must not use this value as an index
    // before bringing it into range.
    EXPECT_EQ(e.showBatchProcesses, -3);
    EXPECT_EQ(e.numberOfLevels, 250);
}

TEST(SettingsFile, WriteChoicesCreatesTheSectionInKeyOrder) {
    ScratchFolder tmp;
    const std::string file = tmp.path("gen.ini");
    ini::IniFile ini(file);
    settings::ChoicesToSave c;
    c.flagT = true;
    c.flagNT = true;
    c.showBatchProcesses = -1;
#ifdef _WIN32
    // The output file's name is not stored. Its folder becomes DefaultDir, with the trailing
    // separator kept, as the expected value below shows.
    c.outputFile = "D:\\out\\maps\\cave.esp";
    const std::string defaultDir = "D:\\out\\maps\\";
#else
    c.outputFile = "/out/maps/cave.esp";
    const std::string defaultDir = "/out/maps/";
#endif
    // The number fields are text and are parsed before saving, so "007" is stored as 7. An empty
    // field writes no key at all, which is why NumberOfLevels is absent from the expected bytes. A
    // negative start level is accepted.
    c.numberOfCells = "007";
    c.numberOfLevels = "";
    c.startLevel = "-2";
    settings::writeChoices(ini, c);
    // Comparing raw bytes pins the key order and the CRLF line ends, which reading the values back
    // would not show. Flags that are off are written as 0 rather than left out.
    EXPECT_EQ(readBytes(file), "[settings]\r\nflagT=1\r\nflagM=0\r\nflagC=0\r\nflagNT=1\r\nDeleteTempFiles=0\r\n"
                               "ShowBatchProcesses=-1\r\nDefaultDir=" +
                                   defaultDir + "\r\nNumberOfCells=7\r\nStartLevel=-2\r\n");
}

TEST(SettingsFile, LineBreakInTheOutputFolderNeverBreaksTheFile) {
    ScratchFolder tmp;
    const std::string file = tmp.path("gen.ini");
    const std::string before = "[settings]\r\nDefaultDir=/old/\r\n";
    // Written as it stands, the first folder would end the DefaultDir line and open a section
    // named Evil with a program of its own. The three paths cover CRLF, a lone LF and a lone CR,
    // since any of them could end a line.
    for (const char *output : {"/a\r\n[Evil]\r\nprogram=x/cave.esp", "/a\n[Evil]/cave.esp", "/a\r[Evil]/c.esp"}) {
        // The file is reset on each pass, so the old DefaultDir checked below cannot be a leftover
        // of the previous path.
        writeBytes(file, before);
        ini::IniFile ini(file);
        settings::ChoicesToSave c;
        c.outputFile = output;
        settings::writeChoices(ini, c);
        EXPECT_EQ(ini.sectionNames(), std::vector<std::string>{"settings"});
        // The old folder survives: a value with a line break is skipped, not cleaned up and
        // stored.
        EXPECT_EQ(ini.readString("settings", "DefaultDir", ""), "/old/");
    }
}

TEST(SettingsFile, WriteChoicesKeepsWhatItDoesNotOwn) {
    ScratchFolder tmp;
    const std::string file = tmp.path("gen.ini");
    // The section is found whatever the case of its name and keeps its spelling. Keys already
    // there are changed in place, so flagT stays ahead of Extra. Keys that are new go to the end
    // of the section in the order they are written, from flagM to ShowBatchProcesses.
    writeBytes(file, "[Cave]\r\nprogram=gen\\cave.exe\r\ninifile=cave.ini\r\n"
                     "[SETTINGS]\r\nflagT=1\r\nExtra=keep\r\nDefaultDir=D:\\Out\\\r\nNumberOfCells=3\r\n"
                     "NumberOfLevels=4\r\nStartLevel=5\r\n");
    ini::IniFile ini(file);
    settings::ChoicesToSave c;
    c.deleteTempFiles = true;
    c.showBatchProcesses = 2;
    c.outputFile = ""; // DefaultDir stays
    // Text that is no number leaves the stored value alone, so NumberOfCells stays 3, and so does
    // an empty field, so StartLevel stays 5. A leading blank is tolerated: " 12" is saved as 12.
    c.numberOfCells = "abc";
    c.numberOfLevels = " 12";
    c.startLevel = "";
    settings::writeChoices(ini, c);
    EXPECT_EQ(readBytes(file), "[Cave]\r\nprogram=gen\\cave.exe\r\ninifile=cave.ini\r\n"
                               "[SETTINGS]\r\nflagT=0\r\nExtra=keep\r\nDefaultDir=D:\\Out\\\r\nNumberOfCells=3\r\n"
                               "NumberOfLevels=12\r\nStartLevel=5\r\nflagM=0\r\nflagC=0\r\nflagNT=0\r\n"
                               "DeleteTempFiles=1\r\nShowBatchProcesses=2\r\n"s);
}

TEST(SettingsFile, WriteChoicesFailsAtTheFirstKeyOfAnUnwritableFile) {
    ScratchFolder tmp;
    const std::string file = tmp.path("missing-folder/gen.ini");
    ini::IniFile ini(file);
    settings::ChoicesToSave c;
    c.numberOfCells = "1";
    // A try block is used instead of EXPECT_THROW because the message, with the full path in it,
    // is checked as well.
    try {
        settings::writeChoices(ini, c);
        FAIL() << "no error";
    } catch (const ini::IniWriteError &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + file);
    }
    // Saving must not create the folder that is absent from the path.
    EXPECT_FALSE(std::filesystem::exists(dg::test::toFs(tmp.path("missing-folder"))));
}

TEST(SettingsFile, StyleValueByListPosition) {
    ScratchFolder tmp;
    writeBytes(tmp.path("gen.ini"), "[Cave]\r\nprogram=gen\\cave.exe\r\n[abyss]\r\ninifile=abyss.ini\r\n");
    const ini::IniFile ini(tmp.path("gen.ini"));
    const std::vector<std::string> styles = settings::styleNames(ini);
    // Positions below refer to this sorted list and not to the file, where Cave comes first. The
    // check is an ASSERT because the later lines mean nothing if the order differs.
    ASSERT_EQ(styles, (std::vector<std::string>{"abyss", "Cave"}));
    EXPECT_EQ(settings::styleValue(ini, styles, 1, "program"), "gen\\cave.exe");
    EXPECT_EQ(settings::styleValue(ini, styles, 0, "inifile"), "abyss.ini");
    // A missing key and a position outside the list both give an empty string. The valid positions
    // here are 0 and 1, so -1 and 2 test the two edges.
    EXPECT_EQ(settings::styleValue(ini, styles, 0, "program"), "");
    EXPECT_EQ(settings::styleValue(ini, styles, -1, "program"), "");
    EXPECT_EQ(settings::styleValue(ini, styles, 2, "program"), "");
}

// --- UTF-16 without a byte order mark -------------------------------------------------

namespace {

// Widens ASCII text to two bytes per character and adds no byte order mark: 'A' becomes 00 41 in
// big endian and 41 00 in little endian. Other characters would come out wrong, since the high
// byte is always zero. The braces build a string from two characters, so the zero byte is kept.
std::string utf16(std::string_view ascii, bool bigEndian) {
    std::string out;
    for (char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

} // namespace

// A settings file that a program wrote in UTF-16 without a mark: the styles are listed,
// and saving the choices (as Exit does) keeps every style and the file's encoding.
TEST(Utf16SettingsFileTest, StylesListedAndKeptWhenTheChoicesAreSaved) {
    const std::string text = "[settings]\r\nflagT=1\r\nNumberOfCells=3\r\n[Cave]\r\nprogram=cave.exe\r\n"
                             "inifile=cave.ini\r\n[Demo]\r\nprogram=demo\r\ninifile=demo.ini\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        ScratchFolder tmp;
        const std::string file = tmp.path("gen.ini");
        writeBytes(file, utf16(text, bigEndian));
        ini::IniFile ini(file);
        EXPECT_EQ(settings::styleNames(ini), (std::vector<std::string>{"Cave", "Demo"}));
        const settings::StoredChoices stored = settings::readChoices(ini, "/p/");
        EXPECT_TRUE(stored.flagT);
        EXPECT_EQ(stored.numberOfCells, 3);

        settings::ChoicesToSave c;
        c.flagT = true;
        c.outputFile = dg::test::native("/out/level.txt");
        c.numberOfCells = "3";
        c.numberOfLevels = "2";
        c.startLevel = "0";
        settings::writeChoices(ini, c);
        // The two keys already present keep their places, and the others are added at the end of
        // [settings], ahead of [Cave]. Encoding the whole expected text proves that old and new
        // lines share one byte order and that no mark was added.
        EXPECT_EQ(readBytes(file),
                  utf16("[settings]\r\nflagT=1\r\nNumberOfCells=3\r\nflagM=0\r\nflagC=0\r\nflagNT=0\r\n"
                        "DeleteTempFiles=0\r\nShowBatchProcesses=0\r\nDefaultDir=" + dg::test::native("/out/") + "\r\nNumberOfLevels=2\r\n"
                        "StartLevel=0\r\n[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\n[Demo]\r\n"
                        "program=demo\r\ninifile=demo.ini\r\n",
                        bigEndian));
        EXPECT_EQ(settings::styleNames(ini), (std::vector<std::string>{"Cave", "Demo"}));
    }
}
