// The style inifile preparation: its scan, edit and path rules without files, then on
// real files: write-back, resolution, deletions, copy.
#include "run/style_inifile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/read_only.h"

namespace {

using dg::path::Flavor;
using dg::path::nativeSeparators;
using dg::run::EditOutcome;
using dg::run::Preparation;
using dg::run::PrepareInputs;
using dg::run::StyleIniScan;
using dg::test::exists;
using dg::test::toFs;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;
using Lines = std::vector<std::string>;

// Checks the style inifile preparation from its single steps up to the whole call. The first
// tables need no files: scanStyleIni turns lines into two output names and three line numbers,
// editDeleteTemps uses that scan to insert or remove the delete_temps line, and outputPathFor and
// outputDirOf work on path strings. The fixture further down then runs prepareStyleInifile, which
// brings these steps together, on a scratch folder and compares the result, the lines and the
// bytes on disk.
struct ScanCase {
    const char *name;
    Lines lines;
    StyleIniScan expected;
};

// Builds an expected scan in one expression. Line numbers count from 0, and -1 means that no such
// line was found.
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
        // Nothing is loaded or split here: the lines come straight from the table, some with a CR
        // or control characters still at their end.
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
        // The edit works in place, so each row needs its own copy of the constant table's lines.
        Lines lines = c.before;
        // The scan must come from these same lines before the edit, as its line numbers are wrong
        // once a line has been inserted or removed.
        EXPECT_EQ(dg::run::editDeleteTemps(lines, dg::run::scanStyleIni(lines), c.deleteTemps), c.outcome);
        // Also holds for Failed and Unchanged, where the lines must be just as they were before.
        EXPECT_EQ(lines, c.after);
    }
}

struct PathCase {
    Flavor flavor;
    const char *value;
    const char *outputDir;
    const char *resolved;
};

// On Windows a value that starts with a separator or a drive stays as it is, even "C:list.txt",
// which has no folder. On Posix a leading slash alone does that, so "C:\x\list.txt" is a plain
// name below /out/. The rest is simply joined: "../" is not resolved and a slash is not turned
// into a backslash.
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

// The folder keeps its closing separator because outputPathFor puts the value right behind it.
// "D:" gets none, since "D:\" would be another folder than the current one on that drive, and a
// bare name gives the empty string.
TEST(OutputDirOf, BothFlavours) {
    EXPECT_EQ(dg::run::outputDirOf("D:\\Out\\Crypt.esp", Flavor::Windows), "D:\\Out\\");
    EXPECT_EQ(dg::run::outputDirOf("D:Crypt.esp", Flavor::Windows), "D:");
    EXPECT_EQ(dg::run::outputDirOf("/home/u/Crypt.esp", Flavor::Posix), "/home/u/");
    EXPECT_EQ(dg::run::outputDirOf("Crypt.esp", Flavor::Posix), "");
}

// On real files.

class PrepareStyleInifileTest : public ::testing::Test {
protected:
    // Declared ahead of the paths because members are initialized in this order: prog and out are
    // made through it, and ini needs prog.
    ScratchFolder tmp;
    std::string prog = tmp.makeFolder("program dir");
    std::string out = tmp.makeFolder("out dir");
    std::string ini = prog + "demo.ini";
    // A call that left the old contents in place, or added to them, would fail the comparison in
    // LinesHoldThePreparedFile.
    std::vector<std::string> lines{"stale line from the last run"};

    Preparation prepare(bool deleteTemps, const std::string &outputFile = {}, const std::string &styleInifile = "demo.ini") {
        PrepareInputs in;
        in.programDir = prog;
        in.styleInifile = styleInifile;
        // Tests that do not care about the output file pass nothing and get Crypt.esp in the
        // output folder.
        in.outputFile = outputFile.empty() ? out + "Crypt.esp" : outputFile;
        in.deleteTemps = deleteTemps;
        // Real files are opened, so the separators have to be those of the running system.
        in.flavor = dg::path::nativeFlavor;
        return dg::run::prepareStyleInifile(in, lines);
    }
};

// Covers the byte values that a text routine might drop or change, NUL among them. CR and LF are
// missing because the preparation takes them as line ends and writes CR LF in their place.
std::string binaryBlob() {
    std::string blob;
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n')
            blob += static_cast<char>(c);
    return blob;
}

// ASCII text in UTF-16 with its byte order mark.
std::string utf16(std::string_view ascii, bool bigEndian = false) {
    // The mark is U+FEFF in the chosen byte order. utf16Unmarked relies on its being two bytes
    // when it cuts them off with substr(2).
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

// The same without the mark, as some programs write UTF-16.
std::string utf16Unmarked(std::string_view ascii, bool bigEndian = false) { return utf16(ascii, bigEndian).substr(2); }

// ASCII text in UTF-32 without a mark: an encoding the program cannot tell.
std::string utf32(std::string_view ascii) {
    std::string out;
    // Each letter is followed by three zero bytes, so a text such as "out_bat_file" never stands
    // in one piece and the scan finds nothing.
    for (char c : ascii)
        out += std::string{c, '\0', '\0', '\0'};
    return out;
}

struct DiskCase {
    const char *name;
    // An absent file differs from an empty one in the result: it makes loaded false.
    std::optional<std::string> before;  // nullopt: no style inifile
    bool deleteTemps;
    std::string after;
    // The result of the edit on the lines. It says nothing about the disk, for which saved is the
    // field to look at.
    EditOutcome outcome;
    bool saved;
    std::string outBat;   // relative to the output folder
    std::string outList;
};

// Saving does not depend on a change: the Unchanged rows are written too, and LF or CR becomes CR
// LF. In the "CR-only" row the doubled CR is a blank line, which is why delete_temps goes in ahead
// of it. A failed edit or an unknown encoding leaves the bytes alone. For the unknown encoding,
// the scan finds no [files], so the edit still reports Changed, in memory alone.
const DiskCase diskCases[] = {
    // Values with the system's separators.
    {"usual layout, values with sub-folders",
     nativeSeparators("[files]\r\nout_bat_file=sub/run.bat\r\nout_list_file=lists/deep/list.txt\r\n\r\n[other]\r\n"),
     true,
     nativeSeparators(
         "[files]\r\nout_bat_file=sub/run.bat\r\nout_list_file=lists/deep/list.txt\r\ndelete_temps\r\n\r\n[other]\r\n"),
     EditOutcome::Changed, true, nativeSeparators("sub/run.bat"), nativeSeparators("lists/deep/list.txt")},
    {"missing file, box checked", std::nullopt, true, "[files]\r\ndelete_temps\r\n", EditOutcome::Changed, true,
     "run_it.bat", "list.txt"},
    {"missing file, box clear", std::nullopt, false, "", EditOutcome::Unchanged, true, "run_it.bat", "list.txt"},
    {"unchanged lines are written back with CR LF", "[files]\nDelete_Temps\n[x]", true,
     "[files]\r\nDelete_Temps\r\n[x]\r\n", EditOutcome::Unchanged, true, "run_it.bat", "list.txt"},
    {"box clear removes the line", "[files]\r\ndelete_temps\r\nout_bat_file=b.bat\r\n", false,
     "[files]\r\nout_bat_file=b.bat\r\n", EditOutcome::Changed, true, "b.bat", "list.txt"},
    {"CR-only line ends", "[files]\rout_list_file=cr.txt\r\r[other]\r", true,
     "[files]\r\nout_list_file=cr.txt\r\ndelete_temps\r\n\r\n[other]\r\n", EditOutcome::Changed, true, "run_it.bat",
     "cr.txt"},
    {"no line end at the end", "[files]\r\na=1", true, "[files]\r\na=1\r\ndelete_temps\r\n", EditOutcome::Changed,
     true, "run_it.bat", "list.txt"},
    {"insert ahead of the first line: nothing written", "[other]\n[files]\n", true, "[other]\n[files]\n",
     EditOutcome::Failed, false, "run_it.bat", "list.txt"},
    // A file in UTF-16 is prepared in its own encoding, its mark kept.
    {"UTF-16 usual layout", utf16("[files]\r\nout_bat_file=u.bat\r\n\r\n[other]\r\n"), true,
     utf16("[files]\r\nout_bat_file=u.bat\r\ndelete_temps\r\n\r\n[other]\r\n"), EditOutcome::Changed, true,
     "u.bat", "list.txt"},
    {"UTF-16 without [files]", utf16("[other]\nout_list_file=l16.txt"), true,
     utf16("[files]\r\ndelete_temps\r\n[other]\r\nout_list_file=l16.txt\r\n"), EditOutcome::Changed, true,
     "run_it.bat", "l16.txt"},
    {"UTF-16 big endian, box clear", utf16("[files]\r\ndelete_temps\r\n", true), false,
     utf16("[files]\r\n", true), EditOutcome::Changed, true, "run_it.bat", "list.txt"},
    // UTF-16 without a mark stays so; a file whose encoding cannot be told is not
    // written (its lines are no lines of its text), and the run goes on with it.
    {"UTF-16 without a mark", utf16Unmarked("[files]\r\nout_bat_file=u.bat\r\n\r\n[other]\r\n"), true,
     utf16Unmarked("[files]\r\nout_bat_file=u.bat\r\ndelete_temps\r\n\r\n[other]\r\n"), EditOutcome::Changed, true,
     "u.bat", "list.txt"},
    {"UTF-16 big endian without a mark, box clear", utf16Unmarked("[files]\r\ndelete_temps\r\nout_list_file=b.txt\r\n", true),
     false, utf16Unmarked("[files]\r\nout_list_file=b.txt\r\n", true), EditOutcome::Changed, true, "run_it.bat",
     "b.txt"},
    {"unknown encoding is not written", utf32("[files]\r\nout_bat_file=u.bat\r\n"), true,
     utf32("[files]\r\nout_bat_file=u.bat\r\n"), EditOutcome::Changed, false, "run_it.bat", "list.txt"},
    {"UTF-8 mark stays first", "\xEF\xBB\xBF[x]\r\n", true, "\xEF\xBB\xBF[files]\r\ndelete_temps\r\n[x]\r\n",
     EditOutcome::Changed, true, "run_it.bat", "list.txt"},
    {"binary bytes survive", binaryBlob() + "\r\n", true, "[files]\r\ndelete_temps\r\n" + binaryBlob() + "\r\n",
     EditOutcome::Changed, true, "run_it.bat", "list.txt"},
};

TEST_F(PrepareStyleInifileTest, StyleInifileOnDisk) {
    for (const DiskCase &c : diskCases) {
        SCOPED_TRACE(c.name);
        // Clears what the row before left. For a missing file remove returns false and does not
        // throw, so the first pass needs no special case.
        std::filesystem::remove(toFs(ini));
        if (c.before)
            writeBytes(ini, *c.before);
        const Preparation p = prepare(c.deleteTemps);
        EXPECT_EQ(p.outputDir, out);
        EXPECT_EQ(p.styleIniPath, ini);
        // Loading fails just for the rows without a file; the preparation then goes on with no
        // lines at all.
        EXPECT_EQ(p.loaded, c.before.has_value());
        EXPECT_EQ(p.edit, c.outcome);
        EXPECT_EQ(p.saved, c.saved);
        EXPECT_EQ(readBytes(ini), c.after);
        EXPECT_EQ(p.outBatFile, out + c.outBat);
        EXPECT_EQ(p.outListFile, out + c.outList);
        // The folders named in the values must exist afterwards, as "lists/deep" does in the first
        // row without the test having made it.
        EXPECT_TRUE(std::filesystem::is_directory(toFs(dg::path::folderPart(p.outBatFile))));
        EXPECT_TRUE(std::filesystem::is_directory(toFs(dg::path::folderPart(p.outListFile))));
        // The copy is what the generator reads: the file as it is on disk now.
        EXPECT_EQ(p.copiedStyleIni, out + "demo.ini");
        EXPECT_FALSE(p.copyIsStyleIni);
        EXPECT_EQ(readBytes(out + "demo.ini"), c.after);
    }
}

TEST_F(PrepareStyleInifileTest, LinesHoldThePreparedFile) {
    writeBytes(ini, "[files]\r\na=1\r\n\r\n[other]\r\n");
    prepare(true);
    EXPECT_EQ(lines, (std::vector<std::string>{"[files]", "a=1", "delete_temps", "", "[other]"}));
    std::filesystem::remove(toFs(ini));
    // The second call finds no file and has to empty the vector that the first one filled.
    prepare(false);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrepareStyleInifileTest, LeftoversDeletedAndCopyReplaced) {
    writeBytes(ini, "[files]\r\n");
    // The inifile names no output files, so the defaults run_it.bat and list.txt are deleted,
    // together with Crypt.esp. The other two must stay: deletion goes by exact name, not by the
    // base name "Crypt".
    for (const char *name : {"run_it.bat", "list.txt", "Crypt.esp", "other.txt", "Crypt001.txt"})
        writeBytes(out + name, "old");
    writeBytes(out + "demo.ini", "old copy");
    const Preparation p = prepare(false);
    EXPECT_FALSE(exists(out + "run_it.bat"));
    EXPECT_FALSE(exists(out + "list.txt"));
    EXPECT_FALSE(exists(out + "Crypt.esp"));
    EXPECT_TRUE(exists(out + "other.txt"));
    EXPECT_TRUE(exists(out + "Crypt001.txt"));
    EXPECT_TRUE(p.copied);
    EXPECT_EQ(readBytes(out + "demo.ini"), "[files]\r\n");
}

TEST_F(PrepareStyleInifileTest, LeftoversInSubFoldersAndAbsolutePaths) {
    // An absolute folder outside the output folder, with two levels that do not exist before the
    // call.
    const std::string elsewhere = tmp.path("else where/deep/");
    writeBytes(ini, nativeSeparators("out_bat_file=sub/run.bat\r\nout_list_file=") + elsewhere + "l.txt\r\n");
    tmp.makeFolder(nativeSeparators("out dir/sub"));
    const std::string bat = out + nativeSeparators("sub/run.bat");
    // An old file in the sub-folder shows that deletion uses the resolved path, not just names
    // directly in the output folder.
    writeBytes(bat, "old");
    const Preparation p = prepare(false);
    EXPECT_EQ(p.outBatFile, bat);
    EXPECT_EQ(p.outListFile, elsewhere + "l.txt");
    EXPECT_FALSE(exists(bat));
    EXPECT_TRUE(std::filesystem::is_directory(toFs(elsewhere)));
}

// The resolved batch file is the output folder. Deleting it as a leftover would succeed while the
// folder is empty, and the copy would then have nowhere to go.
TEST_F(PrepareStyleInifileTest, EmptyValueIsTheOutputFolder) {
    writeBytes(ini, "out_bat_file=\r\n");
    const Preparation p = prepare(false);
    EXPECT_EQ(p.outBatFile, out);
    EXPECT_TRUE(std::filesystem::is_directory(toFs(out)));
}

TEST_F(PrepareStyleInifileTest, StyleInifileInTheOutputFolderIsNeverLost) {
    // The output folder is the program folder, named directly or in another spelling,
    // and the list file value names the style inifile itself. (Through a link: in the
    // POSIX tests.)
    tmp.makeFolder("other");
    // The second spelling goes through "other" and back, so the paths differ as text although the
    // folder is the same.
    for (const std::string &outputDir : {prog, tmp.path("other/../program dir/")}) {
        SCOPED_TRACE(outputDir);
        writeBytes(ini, "[files]\r\nout_list_file=demo.ini\r\n");
        const Preparation p = prepare(true, outputDir + "Crypt.esp");
        // The inifile is at once the list file to delete and the target of its own copy.
        // Recognizing it as the same file has to prevent both the deletion and the overwriting.
        EXPECT_TRUE(p.copyIsStyleIni);
        EXPECT_TRUE(p.copied);
        EXPECT_EQ(p.copiedStyleIni, outputDir + "demo.ini");
        EXPECT_EQ(readBytes(ini), "[files]\r\nout_list_file=demo.ini\r\ndelete_temps\r\n");
    }
}

TEST_F(PrepareStyleInifileTest, StyleInifileInASubFolder) {
    const std::string styles = tmp.makeFolder(nativeSeparators("program dir/styles"));
    writeBytes(styles + "demo.ini", "[files]\r\n");
    Preparation p = prepare(false, out + "Crypt.esp", nativeSeparators("styles/demo.ini"));
    EXPECT_EQ(p.styleIniPath, styles + "demo.ini");
    EXPECT_EQ(p.copiedStyleIni, out + "demo.ini");
    EXPECT_FALSE(p.copyIsStyleIni);
    EXPECT_EQ(readBytes(out + "demo.ini"), "[files]\r\n");

    // The output file now lies in the styles folder itself, so the copy would have the inifile's
    // own path.
    p = prepare(false, styles + "Crypt.esp", nativeSeparators("styles/demo.ini"));
    EXPECT_TRUE(p.copyIsStyleIni);
    EXPECT_EQ(readBytes(styles + "demo.ini"), "[files]\r\n");
}

TEST_F(PrepareStyleInifileTest, ReadOnlyStyleInifileKeepsItsContents) {
    writeBytes(ini, "[files]\n");
    ASSERT_TRUE(dg::test::setReadOnly(ini));
    const Preparation p = prepare(true);
    // The change exists in the lines but could not be written, so edit and saved disagree here.
    EXPECT_EQ(p.edit, EditOutcome::Changed);
    EXPECT_FALSE(p.saved);
    // Still a lone LF: a successful save would have left CR LF and the delete_temps line.
    EXPECT_EQ(readBytes(ini), "[files]\n");
    // The run goes on: the copy is still made, from the file as it is.
    EXPECT_EQ(readBytes(out + "demo.ini"), "[files]\n");
    // Takes the read-only mark off again so that none is left behind when the test ends.
    dg::test::setReadOnly(ini, false);
}

TEST_F(PrepareStyleInifileTest, HugeInifile) {
    std::string before = "[files]\n", expected = "[files]\r\n";
    const int keys = 200000;
    // Builds the input with LF and the expected output with CR LF side by side, so each line end
    // has to be converted.
    for (int i = 0; i < keys; ++i) {
        const std::string line = "key" + std::to_string(i) + "=some value of a fair length";
        before += line + "\n";
        expected += line + "\r\n";
    }
    before += "\n[other]\nout_list_file=huge.txt";
    expected += "delete_temps\r\n\r\n[other]\r\nout_list_file=huge.txt\r\n";
    writeBytes(ini, before);
    const Preparation p = prepare(true);
    EXPECT_EQ(p.edit, EditOutcome::Changed);
    // 200000 keys plus [files], delete_temps, the blank line, [other] and out_list_file.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(keys) + 5);
    EXPECT_EQ(p.outListFile, out + "huge.txt");
    // EXPECT_EQ would print both texts, millions of bytes, when they differ.
    EXPECT_TRUE(readBytes(ini) == expected);
    EXPECT_TRUE(readBytes(out + "demo.ini") == expected);
}

TEST(ResolveOutputPath, CreatesTheNamedFolder) {
    ScratchFolder tmp;
    const std::string out = tmp.makeFolder("out");
    const Flavor flavor = dg::path::nativeFlavor;
    EXPECT_EQ(dg::run::resolveOutputPath("list.txt", out, flavor), out + "list.txt");
    // A blank and a quote in the folder name must reach the file system unchanged.
    const std::string sub = nativeSeparators("a b/c'd/list.txt");
    EXPECT_EQ(dg::run::resolveOutputPath(sub, out, flavor), out + sub);
    EXPECT_TRUE(std::filesystem::is_directory(toFs(out + nativeSeparators("a b/c'd"))));
    const std::string abs = tmp.path("abs/x/list.txt");
    // The absolute value comes back without the output folder in front, and its missing folders
    // are created as well.
    EXPECT_EQ(dg::run::resolveOutputPath(abs, out, flavor), abs);
    EXPECT_TRUE(std::filesystem::is_directory(toFs(tmp.path("abs/x"))));
    // Only folders are made, never the file.
    EXPECT_FALSE(exists(out + "list.txt"));
    EXPECT_FALSE(exists(abs));
}

} // namespace
