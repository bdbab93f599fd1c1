// Rules of the output file name: the .esp extension, refused names and their messages.
#include "run/output_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dg;
using namespace std::string_literals;

// Runs the string rules for a chosen output file name, first one by one and then together. The
// tables pass a path flavor with the name, so Windows and Posix rules are both checked on whatever
// system runs the tests, and no file is opened. The single rules (extension, blanks and control
// characters, device names, missing base name) come first; outputNameRefusal then applies them in
// a fixed order and gives one message, or an empty string for a name it accepts.
TEST(OutputName, CompletesTheEspExtension) {
    struct Case {
        path::Flavor flavor;
        std::string chosen;
        std::string expected;
    };
    // The extension is compared with its case, and a different one is kept rather than replaced:
    // "cave.ESP" becomes "cave.ESP.esp". A dot in a folder name, as in "maps.old", starts no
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

// hasBlank looks for the one character 0x20. A tab passes here but is still refused by
// refusedOutputName.
TEST(OutputName, OnlyTheBlankCharacterIsRefused) {
    EXPECT_TRUE(hasBlank("C:\\my maps\\cave.esp"));
    EXPECT_TRUE(hasBlank("/maps/my cave"));
    EXPECT_TRUE(hasBlank(" "));
    EXPECT_FALSE(hasBlank("/maps/cave.esp"));
    EXPECT_FALSE(hasBlank(""));
    EXPECT_FALSE(hasBlank("a\tb"));
    // C2 A0 is the UTF-8 form of U+00A0. The literal is split because 'b' is a hex digit and would
    // be read as part of the \xa0 escape.
    EXPECT_FALSE(hasBlank("a\xc2\xa0"
                          "b")); // no-break space
}

// No name with a line break or another control character reaches the settings file.
TEST(OutputName, ControlCharactersAreRefusedLikeBlanks) {
    // Written to a file of lines, the second name would fall apart into "/maps/a", "[x]" and
    // "program=y/c".
    for (const std::string name : {"/maps/a\nb/cave.esp", "/maps/a\r[x]\r\nprogram=y/c", "a\tb", "a\x7f", "a\x01",
                                   "/maps/my cave"})
        EXPECT_TRUE(refusedOutputName(name)) << name;
    // Bytes from 0x80 up must pass: where char is signed they are negative, so a plain comparison
    // with the blank would refuse them. The empty name passes this rule too.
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
    // Case does not matter, and what counts is the last part of the path up to its first dot, less
    // trailing blanks: "COM1.bat.esp" gives COM1 and "con .esp" gives con. A drive prefix without
    // a separator, as in "D:nul", ends the folder part as well.
    for (const std::string name : {"C:\\maps\\CON.esp", "C:\\maps\\aux", "D:nul", "C:\\m\\COM1.bat.esp",
                                   "C:\\m\\lpt1", "C:\\m\\con .esp", "\\\\s\\share\\Prn.esp", "C:/m/nul.esp"})
        EXPECT_TRUE(deviceOutputName(name, dg::path::Flavor::Windows)) << name;
    for (const std::string name : {"C:\\maps\\console.esp", "C:\\con\\cave.esp", "C:\\m\\com10.esp", ""})
        EXPECT_FALSE(deviceOutputName(name, dg::path::Flavor::Windows)) << name;
    EXPECT_FALSE(deviceOutputName("/maps/con.esp", dg::path::Flavor::Posix));
    EXPECT_EQ(deviceRefusalMessage("C:\\maps\\con.esp"),
              "The filename you selected (C:\\maps\\con.esp) is the name of a device.\r\r"
              "Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,\r"
              "please enter a valid filename.");
}

// A name that leaves nothing before ".esp" names no dungeon: a folder alone would make
// the hidden file ".esp" there, and the generator would get an empty name.
TEST(OutputName, NameWithoutBaseNameIsRefused) {
    struct Case {
        path::Flavor flavor;
        std::string chosen;
        bool refused;
    };
    // "/maps/.esp" leaves nothing before its extension, while ".ESP" is no extension and so counts
    // as the base name. "C:" ends the folder part on Windows, so "C:.esp" is refused; "..esp"
    // leaves a single dot and passes.
    const Case cases[] = {
        {path::Flavor::Posix, "/maps/", true},
        {path::Flavor::Posix, "/maps/.esp", true},
        {path::Flavor::Posix, "maps/", true},
        {path::Flavor::Posix, "/", true},
        {path::Flavor::Posix, ".esp", true},
        {path::Flavor::Posix, "/maps/cave", false},
        {path::Flavor::Posix, "/maps/cave.esp", false},
        {path::Flavor::Posix, "/maps/.hidden", false}, // ".hidden.esp"
        {path::Flavor::Posix, "/maps/.ESP", false},    // ".ESP.esp"
        {path::Flavor::Posix, "/maps/..esp", false},
        {path::Flavor::Posix, "/maps\\", false}, // a backslash is a name's character here
        {path::Flavor::Windows, "C:\\maps\\", true},
        {path::Flavor::Windows, "C:/maps/", true},
        {path::Flavor::Windows, "C:\\maps\\.esp", true},
        {path::Flavor::Windows, "C:", true},
        {path::Flavor::Windows, "C:.esp", true},
        {path::Flavor::Windows, "C:\\maps\\cave", false},
        {path::Flavor::Windows, "C:cave", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(lacksBaseName(c.chosen, c.flavor), c.refused);
        // No row has a blank, a control character or a device name, since an earlier rule would
        // then give its own message instead of this one.
        EXPECT_EQ(outputNameRefusal(c.chosen, c.flavor),
                  c.refused ? "The filename you selected (" + c.chosen +
                                  ") has no name before its extension.\r\r"
                                  "The generator names the dungeon's files after the output file's name,\r"
                                  "please enter a valid filename."
                            : "");
    }
}

// The chooser's one refusal: the first rule the name breaks gives the message.
TEST(OutputName, RefusalNamesTheFirstRuleBroken) {
    struct Case {
        path::Flavor flavor;
        std::string chosen;
        std::string message;
    };
    // "/my maps/" breaks the blank rule and the base name rule, "C:\my maps\con" the blank rule
    // and the device rule; both get the blank message. The tab row gets it too, though hasBlank is
    // false for a tab.
    const Case cases[] = {
        {path::Flavor::Posix, "/my maps/", blankRefusalMessage("/my maps/")},
        {path::Flavor::Posix, "/maps/a\tb", blankRefusalMessage("/maps/a\tb")},
        {path::Flavor::Posix, "/maps/con", ""},
        {path::Flavor::Windows, "C:\\my maps\\con", blankRefusalMessage("C:\\my maps\\con")},
        {path::Flavor::Windows, "C:\\maps\\con", deviceRefusalMessage("C:\\maps\\con")},
        {path::Flavor::Windows, "C:\\maps\\", baseNameRefusalMessage("C:\\maps\\")},
        {path::Flavor::Windows, "C:\\maps\\cave", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        EXPECT_EQ(outputNameRefusal(c.chosen, c.flavor), c.message);
    }
}

// The refusal in another language: each of its lines comes through the translator.
TEST(OutputName, RefusalInTheUsersLanguage) {
    // Marks where each translated piece begins and ends. In the results the carriage returns stand
    // outside the brackets, so they do not depend on a translation.
    class Marking : public dg::Translator {
    protected:
        std::string lookUp(dg::TextSource s) const override { return std::string("<") + s.source + ">"; }
    } t;
    EXPECT_EQ(
        outputNameRefusal("/my maps/x", path::Flavor::Posix, t),
        "<The filename you selected (/my maps/x) contains spaces.>\r\r<Underlying programs cannot cope with "
        "spaces in the filename or directory name,>\r<please enter a valid filename.>");
    EXPECT_EQ(
        outputNameRefusal("C:\\maps\\nul.esp", path::Flavor::Windows, t),
        "<The filename you selected (C:\\maps\\nul.esp) is the name of a device.>\r\r<Windows keeps CON, "
        "PRN, "
        "AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,>\r<please enter a valid "
        "filename.>");
}
