// Scan, edit and path rules of the style inifile preparation, without files.
#include "run/style_inifile.h"

#include <gtest/gtest.h>

namespace {

using dg::path::Flavor;
using dg::run::EditOutcome;
using dg::run::StyleIniScan;
using Lines = std::vector<std::string>;

struct ScanCase {
    const char *name;
    Lines lines;
    StyleIniScan expected;
};

StyleIniScan scanOf(std::string bat, std::string list, int deleteTemps = -1, int files = -1, int other = -1) {
    StyleIniScan s;
    s.outBatFile = std::move(bat);
    s.outListFile = std::move(list);
    s.deleteTempsLine = deleteTemps;
    s.filesLine = files;
    s.firstOtherSectionLine = other;
    return s;
}

const ScanCase scanCases[] = {
    {"empty file keeps the defaults", {}, scanOf("run_it.bat", "list.txt")},
    {"upper case key", {"OUT_BAT_FILE=x.bat"}, scanOf("x.bat", "list.txt")},
    {"mixed case key, value keeps its case", {"Out_Bat_File=Sub\\X.Bat"}, scanOf("Sub\\X.Bat", "list.txt")},
    {"blank before '=' is the skipped character", {"out_bat_file = x.bat"}, scanOf("= x.bat", "list.txt")},
    {"empty value", {"out_bat_file="}, scanOf("", "list.txt")},
    {"key alone at the line end", {"out_list_file"}, scanOf("run_it.bat", "")},
    {"value trimmed of blanks and control characters",
     {"out_list_file=\t  my list.txt \t\x01\r"},
     scanOf("run_it.bat", "my list.txt")},
    {"trim at both ends", {"out_list_file= \x02 l.txt \x1f "}, scanOf("run_it.bat", "l.txt")},
    {"the later line wins", {"out_list_file=a.txt", "out_list_file=b.txt"}, scanOf("run_it.bat", "b.txt")},
    {"a key inside other text counts", {"; xout_bat_fileY=z.bat"}, scanOf("=z.bat", "list.txt")},
    {"both keys on one line",
     {"out_bat_file=b.bat out_list_file=l.txt"},
     scanOf("b.bat out_list_file=l.txt", "l.txt")},
    {"sections and delete_temps",
     {"[Main]", "a=1", "[FILES]", "out_list_file=l.txt", "delete_temps", "", "[other]", "Delete_Temps=1"},
     scanOf("run_it.bat", "l.txt", 7, 2, 0)},
    {"a '[' anywhere is another section; [files] never is",
     {"[files] [x]", "k=v", "x=[y", "[z]", "[files]"},
     scanOf("run_it.bat", "list.txt", -1, 4, 2)},
};

TEST(StyleIniScan, Table) {
    for (const ScanCase &c : scanCases) {
        SCOPED_TRACE(c.name);
        const StyleIniScan s = dg::run::scanStyleIni(c.lines);
        EXPECT_EQ(s.outBatFile, c.expected.outBatFile);
        EXPECT_EQ(s.outListFile, c.expected.outListFile);
        EXPECT_EQ(s.deleteTempsLine, c.expected.deleteTempsLine);
        EXPECT_EQ(s.filesLine, c.expected.filesLine);
        EXPECT_EQ(s.firstOtherSectionLine, c.expected.firstOtherSectionLine);
    }
}

struct EditCase {
    const char *name;
    Lines before;
    bool deleteTemps;
    Lines after;
    EditOutcome outcome;
};

const EditCase editCases[] = {
    {"usual layout: lands ahead of the blank line",
     {"[files]", "a=1", "", "[other]"}, true,
     {"[files]", "a=1", "delete_temps", "", "[other]"}, EditOutcome::Changed},
    {"[files] directly followed by a section: above [files]",
     {"x=1", "[files]", "[other]"}, true,
     {"x=1", "delete_temps", "[files]", "[other]"}, EditOutcome::Changed},
    {"no [files]: the file begins with it",
     {"a=1", "[x]"}, true,
     {"[files]", "delete_temps", "a=1", "[x]"}, EditOutcome::Changed},
    {"empty file, box checked", {}, true, {"[files]", "delete_temps"}, EditOutcome::Changed},
    {"empty file, box clear", {}, false, {}, EditOutcome::Unchanged},
    {"[files] is the last section: appended",
     {"[files]", "a=1", ""}, true,
     {"[files]", "a=1", "", "delete_temps"}, EditOutcome::Changed},
    {"other section above [files] on the first line: fails",
     {"[other]", "", "[files]", "a=1"}, true,
     {"[other]", "", "[files]", "a=1"}, EditOutcome::Failed},
    {"other section above [files] below the top",
     {"; c", "[other]", "[files]"}, true,
     {"delete_temps", "; c", "[other]", "[files]"}, EditOutcome::Changed},
    {"checked and present",
     {"[files]", "delete_temps", "", "[other]"}, true,
     {"[files]", "delete_temps", "", "[other]"}, EditOutcome::Unchanged},
    {"clear and absent",
     {"[files]", "a=1"}, false,
     {"[files]", "a=1"}, EditOutcome::Unchanged},
    {"clear: only the later of two is removed",
     {"[files]", "delete_temps", "", "[other]", "; delete_temps here too"}, false,
     {"[files]", "delete_temps", "", "[other]"}, EditOutcome::Changed},
    {"clear: removed wherever it stands",
     {"[other]", "delete_temps=1", "[files]"}, false,
     {"[other]", "[files]"}, EditOutcome::Changed},
};

TEST(EditDeleteTemps, Table) {
    for (const EditCase &c : editCases) {
        SCOPED_TRACE(c.name);
        Lines lines = c.before;
        EXPECT_EQ(dg::run::editDeleteTemps(lines, dg::run::scanStyleIni(lines), c.deleteTemps), c.outcome);
        EXPECT_EQ(lines, c.after);
    }
}

struct PathCase {
    Flavor flavor;
    const char *value;
    const char *outputDir;
    const char *resolved;
};

const PathCase pathCases[] = {
    {Flavor::Windows, "run_it.bat", "D:\\Out\\", "D:\\Out\\run_it.bat"},
    {Flavor::Windows, "", "D:\\Out\\", "D:\\Out\\"},
    {Flavor::Windows, "sub\\list.txt", "D:\\Out\\", "D:\\Out\\sub\\list.txt"},
    {Flavor::Windows, "\\abs\\list.txt", "D:\\Out\\", "\\abs\\list.txt"},
    {Flavor::Windows, "C:\\x\\list.txt", "D:\\Out\\", "C:\\x\\list.txt"},
    {Flavor::Windows, "C:list.txt", "D:\\Out\\", "C:list.txt"},
    {Flavor::Windows, "sub/list.txt", "D:\\Out\\", "D:\\Out\\sub/list.txt"},
    {Flavor::Posix, "list.txt", "/out/", "/out/list.txt"},
    {Flavor::Posix, "sub/list.txt", "/out/", "/out/sub/list.txt"},
    {Flavor::Posix, "../list.txt", "/out/", "/out/../list.txt"},
    {Flavor::Posix, "/abs/list.txt", "/out/", "/abs/list.txt"},
    {Flavor::Posix, "C:\\x\\list.txt", "/out/", "/out/C:\\x\\list.txt"},
};

TEST(OutputPathFor, Table) {
    for (const PathCase &c : pathCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(dg::run::outputPathFor(c.value, c.outputDir, c.flavor), c.resolved);
    }
}

TEST(OutputDirOf, BothFlavours) {
    EXPECT_EQ(dg::run::outputDirOf("D:\\Out\\Crypt.esp", Flavor::Windows), "D:\\Out\\");
    EXPECT_EQ(dg::run::outputDirOf("D:Crypt.esp", Flavor::Windows), "D:");
    EXPECT_EQ(dg::run::outputDirOf("/home/u/Crypt.esp", Flavor::Posix), "/home/u/");
    EXPECT_EQ(dg::run::outputDirOf("Crypt.esp", Flavor::Posix), "");
}

} // namespace
