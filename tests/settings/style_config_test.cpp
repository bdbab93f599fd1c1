// The rules of the style configuration and of the inifile editor that need no window.
#include "settings/style_config.h"

#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#ifndef _WIN32
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <vector>

#include "tests/support/scratch_folder.h"

using dg::ini::IniFile;
using dg::ini::IniWriteError;
using dg::settings::StyleRow;
using namespace std::string_literals;

namespace {

// A throw-away folder with real files; a name with '/' has the system's separators.
class Folder {
public:
    std::string path(const std::string &name) const { return m_scratch.path(name); }
    const std::string &path() const { return m_scratch.folder(); }

private:
    dg::test::ScratchFolder m_scratch;
};

using dg::test::readBytes;
using dg::test::writeBytes;

// Points the system's temporary folder somewhere else for the life of the object:
// TMPDIR on POSIX, TMP and TEMP on Windows.
class TemporaryFolderOverride {
public:
    // Saves the old values in the order of kNames, which the destructor relies on to pair them up
    // again. The text is copied because the pointer from getenv may stop being valid once the
    // variable is changed. A variable that was not set is kept as nullopt, so that it can be told
    // from one set to an empty string.
    explicit TemporaryFolderOverride(const std::string &folder) {
        for (const char *name : kNames) {
            const char *old = std::getenv(name);
            m_old.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            set(name, folder);
        }
    }
    ~TemporaryFolderOverride() {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            set(kNames[i], m_old[i]);
    }

private:
#ifdef _WIN32
    static constexpr const char *kNames[] = {"TMP", "TEMP"};
    // The wide form, so that a folder outside ASCII keeps its name.
    static void set(const char *name, const std::optional<std::string> &value) {
        const std::wstring wideName = dg::test::toFs(name).wstring();
        // An empty value makes _wputenv_s remove the variable, so nullopt is passed on as an empty
        // string.
        const std::wstring wideValue = value ? dg::test::toFs(*value).wstring() : std::wstring();
        ::_wputenv_s(wideName.c_str(), wideValue.c_str());
    }
#else
    static constexpr const char *kNames[] = {"TMPDIR"};
    static void set(const char *name, const std::optional<std::string> &value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
#endif
    // Holds one entry for each name in kNames, at the same index.
    std::vector<std::optional<std::string>> m_old;
};

// "name=program;inifile" for every style section, in file order.
std::vector<std::string> stylesOf(const std::string &path) {
    const IniFile file(path);
    std::vector<std::string> out;
    for (const std::string &name : file.sectionNames())
        if (name != "settings")
            out.push_back(name + "=" + file.readString(name, "program", "<none>") + ";" +
                          file.readString(name, "inifile", "<none>"));
    return out;
}

// The key "extra" belongs to no column of the grid and is there to show what a rewrite does with
// it.
const std::string kSettings = "[settings]\r\nflagT=1\r\nNumberOfCells=5\r\n"
                              "[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\nextra=1\r\n"
                              "[dwarf]\r\nprogram=gen/dwarf\r\ninifile=dwarf.ini\r\n";
// The two arguments of a rewrite: kList names the styles that were in the file before editing,
// which are to be erased, and kRows is the grid that matches them with no edits made.
const std::vector<std::string> kList = {"Cave", "dwarf"};
const std::vector<StyleRow> kRows = {{"Cave", "cave.exe", "cave.ini"}, {"dwarf", "gen/dwarf", "dwarf.ini"}};

} // namespace

TEST(StyleGrid, ShowsAtMostItsRows) {
    EXPECT_EQ(dg::settings::shownStyleCount(0), 0u);
    EXPECT_EQ(dg::settings::shownStyleCount(3), 3u);
    EXPECT_EQ(dg::settings::shownStyleCount(255), 255u);
    // 255 is the limit of the grid. The values on both sides of it catch an off-by-one error, and
    // 1000 shows that the count stays there.
    EXPECT_EQ(dg::settings::shownStyleCount(256), 255u);
    EXPECT_EQ(dg::settings::shownStyleCount(1000), 255u);
}

TEST(SectionsToErase, LastShownEntryFirstAndNeverTheSettings) {
    EXPECT_EQ(dg::settings::sectionsToErase({"a", "Settings", "b", "SETTINGS", "c"}),
              (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(dg::settings::sectionsToErase({}).empty());

    // Of the names s1000 to s1299 only the first 255 are shown, so the last one to erase is s1254.
    // It comes first in the result, since the list is walked backwards. The remaining 45 must not
    // be erased, because the grid has no rows from which to write them again.
    std::vector<std::string> many;
    for (int i = 0; i < 300; ++i)
        many.push_back("s" + std::to_string(1000 + i));
    const std::vector<std::string> erase = dg::settings::sectionsToErase(many);
    ASSERT_EQ(erase.size(), 255u);
    EXPECT_EQ(erase.front(), "s1254");
    EXPECT_EQ(erase.back(), "s1000");
}

TEST(RowsToWrite, NamedRowsOnlyAndNoRowEndsTheWalk) {
    // A row whose name is empty or just blanks is skipped even if its other cells are filled, and
    // the rows after it are still reached. A named row with empty values is kept. Line breaks in a
    // cell would split a line of the file, so each CR or LF becomes one space: "x\r\ny" turns into
    // "x  y" with two spaces.
    const std::vector<StyleRow> grid = {
        {"a", "a.exe", "a.ini"}, {"", "lost.exe", "lost.ini"}, {"", "", ""},
        {" \t", "blank.exe", ""}, {"b", "", ""},             {"x\r\ny", "p\nq", "r\rs"},
    };
    EXPECT_EQ(dg::settings::rowsToWrite(grid), (std::vector<StyleRow>{
                                                   {"a", "a.exe", "a.ini"}, {"b", "", ""}, {"x  y", "p q", "r s"}}));

    // The limit of 255 rows applies to writing as well as to erasing.
    std::vector<StyleRow> tooMany(300, StyleRow{"n", "p", "i"});
    EXPECT_EQ(dg::settings::rowsToWrite(tooMany).size(), 255u);
}

struct CrLfCase {
    std::string in;
    std::string out;
};

class WithCrLfTest : public testing::TestWithParam<CrLfCase> {};

TEST_P(WithCrLfTest, MakesEveryLineBreakCrLf) { EXPECT_EQ(dg::settings::withCrLf(GetParam().in), GetParam().out); }

// CR followed by LF is one break, but LF followed by CR is two, so "a\n\rb" gets an empty line in
// between. "\r\r\n\n" reads as CR, CRLF, LF and gives three breaks. Text that already has CRLF is
// unchanged. Bytes above 0x7F pass through as they are, whether they form valid UTF-8 or not.
INSTANTIATE_TEST_SUITE_P(LineBreaks, WithCrLfTest,
                         testing::Values(CrLfCase{"", ""}, CrLfCase{"a", "a"}, CrLfCase{"a\r\nb\r\n", "a\r\nb\r\n"},
                                         CrLfCase{"a\nb\n", "a\r\nb\r\n"}, CrLfCase{"a\rb", "a\r\nb"},
                                         CrLfCase{"a\n\rb", "a\r\n\r\nb"}, CrLfCase{"\r\r\n\n", "\r\n\r\n\r\n"},
                                         CrLfCase{"caf\xe9\n\xc3\xa9", "caf\xe9\r\n\xc3\xa9"}));

TEST(RewriteStyles, WithoutEditsKeepsStylesButOnlyTheirTwoKeys) {
    Folder folder;
    const std::string ini = folder.path("dg.ini");
    writeBytes(ini, kSettings);
    dg::settings::rewriteStyles(ini, kList, kRows);
    const IniFile file(ini);
    EXPECT_EQ(file.sectionNames(), (std::vector<std::string>{"settings", "Cave", "dwarf"}));
    EXPECT_EQ(stylesOf(ini), (std::vector<std::string>{"Cave=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini"}));
    // The style sections are erased and then built again from the rows, so a key that has no place
    // in a StyleRow is lost even when nothing was edited.
    EXPECT_EQ(file.readString("Cave", "extra", "<none>"), "<none>");
    EXPECT_EQ(file.readString("settings", "flagT", ""), "1");
    EXPECT_EQ(file.readString("settings", "NumberOfCells", ""), "5");
}

struct RewriteCase {
    const char *title;
    std::vector<StyleRow> rows;
    std::vector<std::string> styles; // afterwards, in file order
};

// GoogleTest finds this overload by the argument's type and prints the title for a failed case,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const RewriteCase &c, std::ostream *os) { *os << c.title; }

class RewriteStylesFromGridTest : public testing::TestWithParam<RewriteCase> {};

TEST_P(RewriteStylesFromGridTest, WritesTheNamedRowsInGridOrder) {
    Folder folder;
    const std::string ini = folder.path("dg.ini");
    writeBytes(ini, kSettings);
    dg::settings::rewriteStyles(ini, kList, GetParam().rows);
    EXPECT_EQ(stylesOf(ini), GetParam().styles);
    // The settings section keeps its place at the front, also when all the styles are removed.
    EXPECT_EQ(IniFile(ini).sectionNames().front(), "settings");
}

// Clearing a name removes the style although its other cells are still filled. Names that differ
// just in case share one section: the row "cave" creates it, then "CAVE" overwrites its values,
// which leaves "cave=two;2.ini" with the first spelling and the second values.
INSTANTIATE_TEST_SUITE_P(
    Edits, RewriteStylesFromGridTest,
    testing::Values(
        RewriteCase{"rename", {{"Zed", "cave.exe", "cave.ini"}, {"dwarf", "gen/dwarf", "dwarf.ini"}},
                    {"Zed=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini"}},
        RewriteCase{"remove", {{"", "cave.exe", "cave.ini"}, {"dwarf", "gen/dwarf", "dwarf.ini"}},
                    {"dwarf=gen/dwarf;dwarf.ini"}},
        RewriteCase{"blank row between", {{"Cave", "c", "c.ini"}, {}, {}, {"new", "n", "n.ini"}},
                    {"Cave=c;c.ini", "new=n;n.ini"}},
        RewriteCase{"case-equal names", {{"cave", "one", "1.ini"}, {"CAVE", "two", "2.ini"}}, {"cave=two;2.ini"}},
        RewriteCase{"no values", {{"bare", "", ""}}, {"bare=;"}},
        RewriteCase{"all removed", {}, {}}),
    [](const testing::TestParamInfo<RewriteCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so
        // "case-equal names" becomes "case_equal_names". The titles must therefore still differ
        // after this replacement. The cast matters because isalnum is undefined for negative char
        // values.
        std::string name = info.param.title;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(RewriteStyles, StylesBeyondTheGridStayInTheFile) {
    Folder folder;
    const std::string ini = folder.path("dg.ini");
    std::string text = "[settings]\r\nflagT=1\r\n";
    std::vector<std::string> list;
    std::vector<StyleRow> grid;
    for (int i = 0; i < 300; ++i) {
        const std::string name = "s" + std::to_string(1000 + i);
        text += "[" + name + "]\r\nprogram=" + name + ".exe\r\ninifile=" + name + ".ini\r\n";
        list.push_back(name);
        // The grid gets the first 255 styles, s1000 to s1254, while the list handed to the rewrite
        // names all 300.
        if (i < 255)
            grid.push_back({name, name + ".exe", name + ".ini"});
    }
    writeBytes(ini, text);
    grid[0].name = "renamed";
    dg::settings::rewriteStyles(ini, list, grid);

    const IniFile file(ini);
    const std::vector<std::string> names = file.sectionNames();
    // One settings section, 255 styles written from the grid and 45 that were left alone make 301.
    // A rename replaces a section and does not change the count.
    EXPECT_EQ(names.size(), 301u);
    EXPECT_EQ(file.readString("s1000", "program", "<none>"), "<none>");
    EXPECT_EQ(file.readString("renamed", "program", ""), "s1000.exe");
    // Starts at 1 because s1000 was renamed. The loop crosses from rewritten styles to untouched
    // ones at index 255.
    for (int i = 1; i < 300; ++i) {
        const std::string name = "s" + std::to_string(1000 + i);
        EXPECT_EQ(file.readString(name, "inifile", ""), name + ".ini") << name;
    }
}

TEST(RewriteStyles, ASecondSettingsSectionIsNeverErased) {
    Folder folder;
    const std::string ini = folder.path("dg.ini");
    writeBytes(ini, "[settings]\r\nflagT=1\r\n[Settings]\r\nprogram=kept.exe\r\n[Cave]\r\nprogram=c\r\n");
    // The list names the second settings section as if it were a style, which is how it would
    // arrive from a style list that drops just the first one.
    dg::settings::rewriteStyles(ini, {"Cave", "Settings"}, {{"Cave", "c", ""}});
    // The bytes are searched directly because section names match without regard to case, so a
    // lookup by name could not tell the two sections apart.
    const std::string bytes = readBytes(ini);
    EXPECT_NE(bytes.find("[Settings]\r\nprogram=kept.exe"), std::string::npos) << bytes;
}

TEST(RewriteStyles, ReadOnlyFileFailsAndStaysAsItWas) {
    Folder folder;
    const std::string ini = folder.path("dg.ini");
    writeBytes(ini, kSettings);
    ASSERT_TRUE(dg::test::setReadOnly(ini));
    try {
        dg::settings::rewriteStyles(ini, kList, {{"Zed", "z", "z.ini"}});
        FAIL() << "no error";
    } catch (const IniWriteError &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
    }
    // The failure must leave no half-done rewrite behind: Cave and dwarf are still there and Zed
    // is not.
    EXPECT_EQ(readBytes(ini), kSettings);
}

#ifndef _WIN32
// The styles are rewritten in memory: nothing is ever made in the temporary folder, so
// a kill in the middle leaves nothing there (a scratch copy there would be litter).
TEST(RewriteStyles, MakesNothingInTheTemporaryFolder) {
    Folder folder;
    // The settings file lives in a different folder from the watched one, so that creating it does
    // not count as an event.
    Folder temporary;
    const TemporaryFolderOverride redirect(temporary.path());
    // With IN_NONBLOCK a read from an empty queue fails at once. Without it the read below would
    // wait forever in the very case the test hopes for.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    // The watch must be in place before the first rewrite. It records a file even if it is deleted
    // again straight away, which the check for an empty folder at the end could not notice.
    ASSERT_GE(::inotify_add_watch(watch, temporary.path().c_str(), IN_CREATE), 0);
    const std::string ini = folder.path("dg.ini");
    writeBytes(ini, kSettings);
    dg::settings::rewriteStyles(ini, kList, {{"Zed", "z", "z.ini"}});
    EXPECT_EQ(stylesOf(ini), (std::vector<std::string>{"Zed=z;z.ini"}));
    // The failing path is covered too, since an error could leave a file behind that a successful
    // run would remove.
    ASSERT_TRUE(dg::test::setReadOnly(ini));
    EXPECT_THROW(dg::settings::rewriteStyles(ini, {"Zed"}, {}), IniWriteError);
    // The size matters: read also fails when the buffer is too small for the next event, and that
    // would look like an empty queue. An event with the longest usual file name needs under 300
    // bytes.
    char buffer[4096];
    EXPECT_LT(::read(watch, buffer, sizeof buffer), 0) << "a file was made in the temporary folder";
    ::close(watch);
    EXPECT_TRUE(std::filesystem::is_empty(dg::test::toFs(temporary.path())));
}
#endif // inotify: Linux only

TEST(RewriteStyles, WithoutATemporaryFolderTheFileIsChangedDirectly) {
    Folder folder;
    // This folder is never created, so a rewrite that needed a temporary file would have nowhere
    // to put it.
    const TemporaryFolderOverride redirect(folder.path("missing"));
    const std::string ini = folder.path("dg.ini");
    writeBytes(ini, kSettings);
    dg::settings::rewriteStyles(ini, kList, {{"Zed", "z", "z.ini"}, {"dwarf", "d", "d.ini"}});
    EXPECT_EQ(stylesOf(ini), (std::vector<std::string>{"Zed=z;z.ini", "dwarf=d;d.ini"}));
}

TEST(RewriteStyles, AMissingFileIsCreatedWithTheRows) {
    Folder folder;
    const std::string ini = folder.path("dg.ini");
    // kList names styles that cannot be found here, so erasing a section that does not exist must
    // not count as an error.
    dg::settings::rewriteStyles(ini, kList, {{"Zed", "z", "z.ini"}});
    EXPECT_EQ(stylesOf(ini), (std::vector<std::string>{"Zed=z;z.ini"}));
}

namespace {

std::string utf16Le(std::string_view ascii) {
    std::string out;
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

} // namespace

// The configuration of a settings file in UTF-16 without a mark: the file stays UTF-16
// without a mark. One whose encoding cannot be told (UTF-32 here) is not rewritten.
TEST(Utf16StyleConfigTest, KeepsUnmarkedUtf16AndRefusesAnUnknownEncoding) {
    Folder folder;
    const std::string ini = folder.path("dg.ini");
    writeBytes(ini, utf16Le(kSettings));
    // The new sections follow the order of the rows, so Zed comes before Cave. dwarf has no row
    // and disappears.
    dg::settings::rewriteStyles(ini, kList, {{"Zed", "z", "z.ini"}, {"Cave", "cave.exe", "cave.ini"}});
    EXPECT_EQ(readBytes(ini), utf16Le("[settings]\r\nflagT=1\r\nNumberOfCells=5\r\n[Zed]\r\nprogram=z\r\n"
                                      "inifile=z.ini\r\n[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\n"));

    // Each character takes four bytes, the lowest first, again without a mark: '[' becomes 5B 00
    // 00 00.
    std::string utf32;
    for (char c : kSettings)
        utf32 += std::string{c, '\0', '\0', '\0'};
    writeBytes(ini, utf32);
    try {
        dg::settings::rewriteStyles(ini, kList, {{"Zed", "z", "z.ini"}});
        FAIL() << "no error";
    } catch (const IniWriteError &e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini);
    }
    // The refusal comes before anything is written, so the file is the same to the byte.
    EXPECT_EQ(readBytes(ini), utf32);
}
