// The style listing of "dungeon-generator styles".
#include "cli/style_list.h"
#include "cli/generate_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "text/text_encoding.h"

using namespace dg::cli;

namespace {

// Runs listStyles against real settings files in scratch folders and checks the listing it
// returns: names, error text, exit code and help flag. The parameterized cases feed raw file bytes
// through one test body, so a new encoding or layout needs only another table entry. The plain
// tests below cover a settings file that is missing or cannot be read, and the command's
// arguments.
struct ListingCase {
    const char *name;
    std::string settings; // the settings file's bytes
    std::string names;    // what goes to standard output
};

class StyleListTest : public testing::TestWithParam<ListingCase> {};

// The names as the window's style list shows them (sorted without regard to case, the
// [settings] section left out), each whole on a line of its own, bytes as they are.
TEST_P(StyleListTest, NamesOneALine) {
    dg::test::ScratchFolder folder;
    dg::test::writeBytes(folder.path("dungeon-generator.ini"), GetParam().settings);
    // The empty list stands for a bare command with no arguments. The program's path decides which
    // settings file is read: the one beside it, named after it with .ini added.
    const StyleListing listing = listStyles({}, folder.path("dungeon-generator"));
    EXPECT_EQ(listing.error, "");
    EXPECT_EQ(listing.exitCode, kExitMade);
    EXPECT_FALSE(listing.help);
    EXPECT_EQ(listing.names, GetParam().names);
    // Listing must only read: the file has to keep its exact bytes, including its encoding and
    // line ends.
    EXPECT_EQ(dg::test::readBytes(folder.path("dungeon-generator.ini")), GetParam().settings);
}

// Turns text into the bytes of a UTF-16 file: the mark FF FE, then two bytes per code unit, low
// byte first. For example, U+00FC becomes FC 00.
std::string utf16le(const std::u16string &text) {
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// A name whose bytes are not UTF-8, as the listing prints it.
#ifdef _WIN32
// Windows reads them in its ANSI code page, as its profile functions do.
const std::string kCafeListed = dg::text::plainValueText("Caf\xE9") + "\n";
#else
const std::string kCafeListed = "Caf\xE9\n";
#endif

// The last argument turns a case's name into part of the test's name, where GoogleTest accepts
// only letters, digits and underscores. In the UTF-16 case the expected literal is split after
// \xBC because a hex escape would otherwise take the following 'f' as another digit. A file
// without styles is a success with empty output, not an error.
INSTANTIATE_TEST_SUITE_P(
    Settings, StyleListTest,
    testing::Values(
        ListingCase{"sorted_without_settings",
                    "[settings]\r\nflagT=1\r\n[demo]\r\nprogram=d\r\n[Cave]\r\nprogram=c\r\n[Abyss]\r\n",
                    "Abyss\nCave\ndemo\n"},
        ListingCase{"blanks_quotes_and_letters_outside_ascii",
                    "[Dark Halls]\r\n[Ann's \"Crypt\"]\r\n[H\xC3\xB6hle]\r\n[$(touch x) `y` \\z]\r\n"
                    "[  Two  Blanks\t]\r\n",
                    "$(touch x) `y` \\z\nAnn's \"Crypt\"\nDark Halls\nH\xC3\xB6hle\nTwo  Blanks\n"},
        ListingCase{"bytes_that_are_not_utf8", "[Caf\xE9]\r\n", kCafeListed},
        ListingCase{"lf_line_ends", "[One]\nprogram=a\n[Two]\n", "One\nTwo\n"},
        ListingCase{"utf16_with_its_mark", utf16le(u"[Gr\u00fcfte]\r\nprogram=g\r\n[Ost]\r\n"),
                    "Gr\xC3\xBC" "fte\nOst\n"},
        ListingCase{"no_styles", "[settings]\r\nflagT=1\r\n", ""},
        ListingCase{"empty_file", "", ""}),
    [](const testing::TestParamInfo<ListingCase> &info) { return std::string(info.param.name); });

// No settings file, or one that cannot be read: the reason, status 2, nothing written.
TEST(StyleList, MissingOrUnreadableSettingsFile) {
    {
        dg::test::ScratchFolder folder;
        const StyleListing listing = listStyles({}, folder.path("dungeon-generator"));
        EXPECT_EQ(listing.error, "no settings file " + folder.path("dungeon-generator.ini") +
                                     " (the window makes one when it closes)");
        EXPECT_EQ(listing.exitCode, kExitUsage);
        EXPECT_EQ(listing.names, "");
        // A failed listing must not leave a new settings file behind.
        EXPECT_TRUE(std::filesystem::is_empty(dg::test::toFs(folder.folder())));
    }
    {
        dg::test::ScratchFolder folder;
        // A folder under the settings file's name exists but cannot be read as a file, so this
        // reaches the second message rather than the "no settings file" one.
        std::filesystem::create_directory(dg::test::toFs(folder.path("dungeon-generator.ini")));
        const StyleListing listing = listStyles({}, folder.path("dungeon-generator"));
        EXPECT_EQ(listing.error, "cannot read the settings file " + folder.path("dungeon-generator.ini"));
        EXPECT_EQ(listing.exitCode, kExitUsage);
        EXPECT_EQ(listing.names, "");
    }
}

TEST(StyleList, Arguments) {
    dg::test::ScratchFolder folder;
    // With a valid style present, empty names below can only come from how the arguments were
    // handled.
    dg::test::writeBytes(folder.path("dungeon-generator.ini"), "[Demo]\r\n");
    const std::string program = folder.path("dungeon-generator");
    // The first element spells out its type because the loop deduces the list's element type from
    // it; bare braces have none.
    for (const std::vector<std::string> &help : {std::vector<std::string>{"--help"}, {"-h"}, {"-h", "--help"}}) {
        const StyleListing listing = listStyles(help, program);
        EXPECT_TRUE(listing.help);
        EXPECT_EQ(listing.error, "");
        EXPECT_EQ(listing.names, "");
    }
    struct Bad {
        std::vector<std::string> args;
        std::string error;
    };
    // Asking for help does not excuse a bad argument: "--help" followed by "x" still reports 'x'.
    for (const Bad &bad : {Bad{{"--style"}, "unknown option '--style'"},
                           Bad{{"Demo"}, "unexpected argument 'Demo'"},
                           Bad{{"--help", "x"}, "unexpected argument 'x'"}}) {
        const StyleListing listing = listStyles(bad.args, program);
        EXPECT_EQ(listing.error, bad.error);
        EXPECT_EQ(listing.exitCode, kExitUsage);
        EXPECT_EQ(listing.names, "");
    }
}

} // namespace
