// The presets file: its format, what bad files give, the names it can hold, and that
// every change replaces it in one step.
#include "settings/presets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/files.h"
#include "settings/ini_file.h"
#include "tests/support/read_only.h"
#include "tests/support/scratch_folder.h"

using namespace dg;
using namespace dg::settings;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

namespace {

PresetChoices everyChoice() {
    PresetChoices c;
    c.style = "Demo";
    c.numberOfCells = 12;
    c.numberOfLevels = 300;
    c.startLevel = 0;
    c.flagT = true;
    c.flagM = false;
    c.flagC = true;
    c.flagNT = false;
    c.deleteTempFiles = true;
    c.showBatchProcesses = 2;
    return c;
}

} // namespace

TEST(Presets, FileInTheProgramFolder) {
    EXPECT_EQ(presetsFilePath("/opt/gen/"), "/opt/gen/dungeon-generator-presets.ini");
}

// The keys and their values as the [settings] section writes them, in one section
// named after the preset, lines ending in CR LF.
TEST(Presets, WrittenAsTheSettingsSectionWritesThem) {
    ScratchFolder scratch;
    const std::string path = scratch.path("dungeon-generator-presets.ini");
    savePreset(path, "Crypts", everyChoice());
    EXPECT_EQ(readBytes(path), "[Crypts]\r\nStyle=Demo\r\nNumberOfCells=12\r\nNumberOfLevels=300\r\n"
                               "StartLevel=0\r\nflagT=1\r\nflagM=0\r\nflagC=1\r\nflagNT=0\r\n"
                               "DeleteTempFiles=1\r\nShowBatchProcesses=2\r\n");
    const PresetsFile file(path);
    EXPECT_EQ(file.names(), std::vector<std::string>{"Crypts"});
    EXPECT_EQ(file.read("crypts"), everyChoice()); // found without regard to case
    EXPECT_EQ(file.find("CRYPTS"), "Crypts");
    EXPECT_FALSE(file.read("Caves"));
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(scratch.names(), std::set<std::string>{"dungeon-generator-presets.ini"});
}

// Saving over a preset replaces it whole: a choice the new one lacks is gone. Other
// presets and the file's other lines stay.
TEST(Presets, SavingOverAPresetReplacesItWhole) {
    ScratchFolder scratch;
    const std::string path = scratch.path("p.ini");
    writeBytes(path, "[Caves]\r\nNumberOfCells=3\r\n[crypts]\r\nflagT=1\r\nOther=x\r\n");
    PresetChoices c;
    c.numberOfLevels = 5;
    savePreset(path, "Crypts", c);
    EXPECT_EQ(readBytes(path), "[Caves]\r\nNumberOfCells=3\r\n[Crypts]\r\nNumberOfLevels=5\r\n");
    // A preset that holds no choice at all keeps its section.
    savePreset(path, "Empty", PresetChoices{});
    const PresetsFile file(path);
    EXPECT_EQ(file.names(), (std::vector<std::string>{"Caves", "Crypts", "Empty"}));
    EXPECT_EQ(file.read("Empty"), PresetChoices{});
}

// A key that is missing is no choice; one with a value that is no such choice is
// named; broken lines, comments and blank lines do no harm; of two sections of one
// name the first counts and the name is listed once.
TEST(Presets, BadLinesAndDuplicateNames) {
    ScratchFolder scratch;
    const std::string path = scratch.path("p.ini");
    writeBytes(path, "stray line before any section\r\n"
                     "[Mixed]\n"
                     "no equals sign here\n"
                     "; NumberOfCells=9\n"
                     "NumberOfCells = 0x10 \r"
                     "NumberOfLevels=many\r\n"
                     "flagT=  7\r\n"
                     "flagM=\r\n"
                     "ShowBatchProcesses=3\r\n"
                     "\r\n"
                     "[d\r\n"
                     "Style=\"Demo\"\r\n"
                     "[mixed]\r\n"
                     "StartLevel=4\r\n"
                     "[zeta]\r\n[Alpha]\r\nflagC=0\r\n");
    const PresetsFile file(path);
    EXPECT_EQ(file.names(), (std::vector<std::string>{"Alpha", "Mixed", "zeta"}));
    const std::optional<PresetChoices> c = file.read("MIXED");
    ASSERT_TRUE(c);
    PresetChoices expected;
    expected.style = "Demo";
    expected.numberOfCells = 16;
    expected.flagT = true;
    expected.unreadable = {{"NumberOfLevels", "many"}, {"flagM", ""}, {"ShowBatchProcesses", "3"}};
    EXPECT_EQ(*c, expected);
    EXPECT_FALSE(c->startLevel); // the second [mixed] is never read

    // Deleting a name deletes both sections, so the older one does not come to light.
    deletePreset(path, "Mixed");
    EXPECT_EQ(PresetsFile(path).names(), (std::vector<std::string>{"Alpha", "zeta"}));
    EXPECT_FALSE(PresetsFile(path).read("mixed"));
}

TEST(Presets, MissingFileHoldsNoPresets) {
    ScratchFolder scratch;
    const PresetsFile file(scratch.path("none.ini"));
    EXPECT_FALSE(file.unreadable());
    EXPECT_TRUE(file.names().empty());
    deletePreset(scratch.path("none.ini"), "x"); // nothing to delete: no file made
    EXPECT_TRUE(scratch.names().empty());
}

// Names with the INI format's own characters, blanks inside and letters outside ASCII
// come back as they were given.
TEST(Presets, NamesTheFormatCanHold) {
    ScratchFolder scratch;
    const std::string path = scratch.path("p.ini");
    const std::string names[] = {"a]b",     "]",        "[x",         "x]",         "k=v",      "=",
                                 ";note",   "#hash",    "two  words", "Höhle Süd",  "洞窟",      "\"q\"x",
                                 "it's",    "[a] b",    "Caves"};
    int cells = 1;
    for (const std::string &name : names) {
        PresetChoices c;
        c.numberOfCells = cells++;
        savePreset(path, name, c);
    }
    const PresetsFile file(path);
    EXPECT_EQ(file.names().size(), std::size(names));
    cells = 1;
    for (const std::string &name : names) {
        const std::optional<PresetChoices> c = file.read(name);
        ASSERT_TRUE(c) << name;
        EXPECT_EQ(c->numberOfCells, cells++) << name;
        EXPECT_EQ(file.find(name), name);
    }
}

TEST(Presets, NamesTheFormatCannotHold) {
    const struct {
        std::string name;
        PresetNameProblem problem;
    } cases[] = {
        {"", PresetNameProblem::Empty},
        {"   ", PresetNameProblem::Empty},
        {" lead", PresetNameProblem::OuterBlanks},
        {"trail ", PresetNameProblem::OuterBlanks},
        {"line\nbreak", PresetNameProblem::ControlCharacter},
        {"cr\rhere", PresetNameProblem::ControlCharacter},
        {"tab\there", PresetNameProblem::ControlCharacter},
        {std::string("zero\0byte", 9), PresetNameProblem::ControlCharacter},
        {"\xff\xfe", PresetNameProblem::NotUtf8},
        {std::string(kMaxPresetNameBytes + 1, 'x'), PresetNameProblem::TooLong},
        {std::string(kMaxPresetNameBytes, 'x'), PresetNameProblem::None},
        {"a]=;b", PresetNameProblem::None},
    };
    ScratchFolder scratch;
    const std::string path = scratch.path("p.ini");
    for (const auto &c : cases) {
        EXPECT_EQ(presetNameProblem(c.name), c.problem) << c.name;
        if (c.problem != PresetNameProblem::None) {
            EXPECT_THROW(savePreset(path, c.name, everyChoice()), std::invalid_argument) << c.name;
            EXPECT_FALSE(fs::fileExists(path)) << c.name;
        }
    }
}

TEST(Presets, Rename) {
    ScratchFolder scratch;
    const std::string path = scratch.path("p.ini");
    writeBytes(path, "[Old]\r\nNumberOfCells=4\r\nflagT=yes\r\n[Other]\r\nflagC=1\r\n");
    renamePreset(path, "old", "New name");
    EXPECT_EQ(readBytes(path), "[Other]\r\nflagC=1\r\n[New name]\r\nNumberOfCells=4\r\nflagT=yes\r\n");
    // Another spelling of its own name is no clash; another preset's name is.
    renamePreset(path, "New name", "NEW NAME");
    EXPECT_EQ(PresetsFile(path).names(), (std::vector<std::string>{"NEW NAME", "Other"}));
    const std::string before = readBytes(path);
    EXPECT_THROW(renamePreset(path, "NEW NAME", "other"), std::invalid_argument);
    EXPECT_THROW(renamePreset(path, "missing", "x"), std::invalid_argument);
    EXPECT_THROW(renamePreset(path, "Other", " x"), std::invalid_argument);
    EXPECT_EQ(readBytes(path), before);
}

// A file that may not be written fails every change and stays as it was.
TEST(Presets, ReadOnlyFileStaysAsItWas) {
    ScratchFolder scratch;
    const std::string path = scratch.path("p.ini");
    writeBytes(path, "[A]\r\nflagT=1\r\n");
    ASSERT_TRUE(dg::test::setReadOnly(path));
    EXPECT_THROW(savePreset(path, "B", everyChoice()), ini::IniWriteError);
    EXPECT_THROW(deletePreset(path, "A"), ini::IniWriteError);
    EXPECT_THROW(renamePreset(path, "A", "C"), ini::IniWriteError);
    EXPECT_EQ(readBytes(path), "[A]\r\nflagT=1\r\n");
    dg::test::setReadOnly(path, false);
}

// A file in UTF-16 stays UTF-16 and its presets read as text.
TEST(Presets, Utf16FileKeepsItsEncoding) {
    ScratchFolder scratch;
    const std::string path = scratch.path("p.ini");
    const std::string text = "[Höhle]\r\nflagM=1\r\n";
    std::string utf16 = "\xff\xfe";
    // Only ASCII and Latin-1 letters here: one UTF-16 unit each.
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        if (c == 0xc3) {
            code = 0xc0 | (static_cast<unsigned char>(text[++i]) & 0x3f);
        }
        utf16 += static_cast<char>(code & 0xff);
        utf16 += static_cast<char>(code >> 8);
    }
    writeBytes(path, utf16);
    EXPECT_EQ(PresetsFile(path).read("Höhle")->flagM, true);
    savePreset(path, "Zwei", everyChoice());
    const std::string bytes = readBytes(path);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xff\xfe");
    EXPECT_EQ(PresetsFile(path).read("Zwei"), everyChoice());
    EXPECT_EQ(PresetsFile(path).names(), (std::vector<std::string>{"Höhle", "Zwei"}));
}
