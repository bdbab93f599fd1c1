// Rules of the default error display: the program's title and the full-stop rule.
#include "engine/error_display.h"

#include <gtest/gtest.h>

#include <string>

using namespace dg;
using namespace std::string_literals;

namespace {

// Paths in the system's own form, for the rules that take a folder from a path.
struct PathCase {
    const char *path;
    const char *expected;
};

} // namespace

TEST(ErrorDisplay, ProgramTitle) {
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
