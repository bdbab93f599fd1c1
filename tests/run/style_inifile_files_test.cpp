// The style inifile preparation on real files: write-back, resolution, deletions, copy.
#include "run/style_inifile.h"

#include "platform/files.h"
#ifndef _WIN32
#include "tests/support/writer_midway.h"
#endif

#include <gtest/gtest.h>
#include <set>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "temp_folder.h"
#include "tests/support/read_only.h"

namespace {

using dg::path::Flavor;
using dg::run::EditOutcome;
using dg::run::Preparation;
using dg::run::PrepareInputs;
using dg::path::nativeSeparators;
using dg::test::exists;
using dg::test::fsPath;
using dg::test::readBytes;
using dg::test::TempFolder;
using dg::test::writeBytes;

// Runs prepareStyleInifile on real files in a temporary folder. A test writes demo.ini into the
// program folder, calls prepare, and then compares three things: the returned Preparation, the
// line vector that the call fills, and the bytes left on disk. The expected path through the call
// is to load the lines, edit the delete_temps line, write the file back, resolve the two output
// paths and create their folders, delete leftovers and copy the inifile to the output folder. The
// last test calls resolveOutputPath alone.
class PrepareTest : public ::testing::Test {
protected:
    // Has to stay the first member: the initializers of prog and out call it, and ini is built
    // from prog. The folder paths end in a separator, as file names are appended to them directly.
    TempFolder tmp;
    std::string prog = tmp.folder("program dir");
    std::string out = tmp.folder("out dir");
    std::string ini = prog + "demo.ini";
    // Starts out filled so that a call which appended to the vector, instead of replacing its
    // contents, would be noticed.
    std::vector<std::string> lines{"stale line from the last run"};

    // An empty outputFile stands for Crypt.esp in the output folder, so a test names one only when
    // the output goes elsewhere.
    Preparation prepare(bool deleteTemps, const std::string &outputFile = {}, const std::string &styleInifile = "demo.ini") {
        PrepareInputs in;
        in.programDir = prog;
        in.styleInifile = styleInifile;
        in.outputFile = outputFile.empty() ? out + "Crypt.esp" : outputFile;
        in.deleteTemps = deleteTemps;
        in.flavor = dg::path::nativeFlavor;
        return dg::run::prepareStyleInifile(in, lines);
    }
};

std::string binaryBlob() {
    std::string blob;
    // Gives 254 bytes, NUL included. CR and LF are left out because they end lines and would come
    // back as CR LF, not as they were. The counter is an int since a char could not reach 256.
    for (int c = 0; c < 256; ++c)
        if (c != '\r' && c != '\n')
            blob += static_cast<char>(c);
    return blob;
}

// ASCII text in UTF-16 with its byte order mark.
std::string utf16(std::string_view ascii, bool bigEndian = false) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    // The braces build a string of exactly two chars, so the zero byte is kept: 'A' becomes 41 00,
    // or 00 41 in big endian.
    return out;
}

// The same without the mark, as some programs write UTF-16.
std::string utf16Unmarked(std::string_view ascii, bool bigEndian = false) { return utf16(ascii, bigEndian).substr(2); }

// ASCII text in UTF-32 without a mark: an encoding the program cannot tell.
std::string utf32(std::string_view ascii) {
    std::string out;
    // Low byte first, so 'A' becomes 41 00 00 00. The zero bytes between the letters keep the scan
    // from finding any key or [files].
    for (char c : ascii)
        out += std::string{c, '\0', '\0', '\0'};
    return out;
}

struct DiskCase {
    const char *name;
    std::optional<std::string> before;  // nullopt: no style inifile
    bool deleteTemps;
    // The bytes expected in the style inifile and also in its copy in the output folder.
    std::string after;
    // Tells what happened to the lines in memory, apart from whether they reached the disk: the
    // unknown encoding row has Changed here and false in saved.
    EditOutcome outcome;
    bool saved;
    std::string outBat;   // relative to the output folder
    std::string outList;
};

// A file is written back even when the edit changes nothing, which is how LF or CR line ends
// become CR LF. Two rows are not saved and must keep their bytes: the failed insert and the
// unknown encoding. In the latter no key is found, so both output names are the defaults.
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

#ifndef _WIN32 // a writer killed midway: POSIX signals
// A run killed while it copied the style inifile left a temporary copy in the output
// folder; the next run's preparation removes it, and nothing else.
TEST_F(PrepareTest, LeftoverOfAKilledCopyIsRemoved) {
    // 32 << 20 is 33,554,432 bytes, enough for the copy to last until the signal comes.
    writeBytes(ini, "[files]\r\n" + std::string(32 << 20, ';') + "\r\n");
    writeBytes(out + "demo.ini", "old copy");
    writeBytes(out + "notes.tmp", "not ours");
    // SIGKILL cannot be caught, so the copying process gets no chance to remove its own temporary
    // file.
    const pid_t killed =
        dg::test::signalWriterMidway(out, ".~dg", SIGKILL, [&] { dg::fs::copyFile(ini, out + "demo.ini"); });
    ASSERT_GT(killed, 0);
    std::set<std::string> before;
    for (const auto &entry : std::filesystem::directory_iterator(out))
        before.insert(entry.path().filename().string());
    // demo.ini, notes.tmp and the leftover. Without this check the test would also pass if the
    // kill had left nothing behind.
    ASSERT_EQ(before.size(), 3u);
    prepare(false);
    std::set<std::string> after;
    for (const auto &entry : std::filesystem::directory_iterator(out))
        after.insert(entry.path().filename().string());
    EXPECT_EQ(after, (std::set<std::string>{"demo.ini", "notes.tmp"}));
    EXPECT_EQ(readBytes(out + "demo.ini"), readBytes(ini));
}
#endif

TEST_F(PrepareTest, StyleInifileOnDisk) {
    for (const DiskCase &c : diskCases) {
        SCOPED_TRACE(c.name);
        // Removing a file that does not exist is no error, so this also serves the first row and
        // gives the rows without a file a clean start. The output folder is not emptied; its copy
        // from the row before has to be replaced.
        std::filesystem::remove(fsPath(ini));
        if (c.before)
            writeBytes(ini, *c.before);
        const Preparation p = prepare(c.deleteTemps);
        EXPECT_EQ(p.outputDir, out);
        EXPECT_EQ(p.styleIniPath, ini);
        EXPECT_EQ(p.loaded, c.before.has_value());
        EXPECT_EQ(p.edit, c.outcome);
        EXPECT_EQ(p.saved, c.saved);
        EXPECT_EQ(readBytes(ini), c.after);
        EXPECT_EQ(p.outBatFile, out + c.outBat);
        EXPECT_EQ(p.outListFile, out + c.outList);
        // The test makes neither "sub" nor "lists/deep", so the call itself must have created
        // them.
        EXPECT_TRUE(std::filesystem::is_directory(fsPath(dg::path::folderPart(p.outBatFile))));
        EXPECT_TRUE(std::filesystem::is_directory(fsPath(dg::path::folderPart(p.outListFile))));
        // The copy is what the generator reads: the file as it is on disk now.
        EXPECT_EQ(p.copiedStyleIni, out + "demo.ini");
        EXPECT_FALSE(p.copyIsStyleIni);
        EXPECT_EQ(readBytes(out + "demo.ini"), c.after);
    }
}

TEST_F(PrepareTest, LinesHoldThePreparedFile) {
    writeBytes(ini, "[files]\r\na=1\r\n\r\n[other]\r\n");
    prepare(true);
    // The new line goes ahead of the line above [other], here the blank one, and so stays within
    // the block of [files].
    EXPECT_EQ(lines, (std::vector<std::string>{"[files]", "a=1", "delete_temps", "", "[other]"}));
    std::filesystem::remove(fsPath(ini));
    prepare(false);
    // With no file to load, the five lines of the first call must not survive into the second.
    EXPECT_TRUE(lines.empty());
}

TEST_F(PrepareTest, LeftoversDeletedAndCopyReplaced) {
    writeBytes(ini, "[files]\r\n");
    // Three of these go: the two default names, as the inifile sets no others, and the output file
    // itself. Crypt001.txt stays although it begins with the same base name.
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

TEST_F(PrepareTest, LeftoversInSubFoldersAndAbsolutePaths) {
    // Lies outside the output folder and does not exist yet; the call has to create both levels.
    const std::string elsewhere = tmp.path() + nativeSeparators("else where/deep/");
    // Neither key stands under a [files] line, which shows that they count in any place.
    writeBytes(ini, nativeSeparators("out_bat_file=sub/run.bat\r\nout_list_file=") + elsewhere + "l.txt\r\n");
    tmp.folder(nativeSeparators("out dir/sub"));
    const std::string bat = out + nativeSeparators("sub/run.bat");
    writeBytes(bat, "old");
    const Preparation p = prepare(false);
    EXPECT_EQ(p.outBatFile, bat);
    EXPECT_EQ(p.outListFile, elsewhere + "l.txt");
    EXPECT_FALSE(exists(bat));
    EXPECT_TRUE(std::filesystem::is_directory(fsPath(elsewhere)));
}

// The empty value resolves to the folder itself, so the step that deletes an old batch file is
// given a folder here and must leave it standing.
TEST_F(PrepareTest, EmptyValueIsTheOutputFolder) {
    writeBytes(ini, "out_bat_file=\r\n");
    const Preparation p = prepare(false);
    EXPECT_EQ(p.outBatFile, out);
    EXPECT_TRUE(std::filesystem::is_directory(fsPath(out)));
}

TEST_F(PrepareTest, StyleInifileInTheOutputFolderIsNeverLost) {
    // The output folder is the program folder, named directly or in another spelling,
    // and the list file value names the style inifile itself. (Through a link: in the
    // POSIX tests.)
    tmp.folder("other");
    for (const std::string &outputDir : {prog, tmp.path() + nativeSeparators("other/../program dir/")}) {
        SCOPED_TRACE(outputDir);
        // Written anew in each pass, because the pass before has added delete_temps. The list file
        // value makes the inifile look like a leftover to be deleted.
        writeBytes(ini, "[files]\r\nout_list_file=demo.ini\r\n");
        const Preparation p = prepare(true, outputDir + "Crypt.esp");
        // Source and target are one file, so it counts as copied without a second file being made.
        // The reported path keeps the spelling of the output folder.
        EXPECT_TRUE(p.copyIsStyleIni);
        EXPECT_TRUE(p.copied);
        EXPECT_EQ(p.copiedStyleIni, outputDir + "demo.ini");
        EXPECT_EQ(readBytes(ini), "[files]\r\nout_list_file=demo.ini\r\ndelete_temps\r\n");
    }
}

TEST_F(PrepareTest, StyleInifileInASubFolder) {
    const std::string styles = tmp.folder(nativeSeparators("program dir/styles"));
    writeBytes(styles + "demo.ini", "[files]\r\n");
    // The copy takes just the file name: "styles/demo.ini" lands in the output folder as demo.ini,
    // with no styles folder around it.
    Preparation p = prepare(false, out + "Crypt.esp", nativeSeparators("styles/demo.ini"));
    EXPECT_EQ(p.styleIniPath, styles + "demo.ini");
    EXPECT_EQ(p.copiedStyleIni, out + "demo.ini");
    EXPECT_FALSE(p.copyIsStyleIni);
    EXPECT_EQ(readBytes(out + "demo.ini"), "[files]\r\n");

    p = prepare(false, styles + "Crypt.esp", nativeSeparators("styles/demo.ini"));
    EXPECT_TRUE(p.copyIsStyleIni);
    EXPECT_EQ(readBytes(styles + "demo.ini"), "[files]\r\n");
}

TEST_F(PrepareTest, ReadOnlyStyleInifileKeepsItsContents) {
    writeBytes(ini, "[files]\n");
    ASSERT_TRUE(dg::test::setReadOnly(ini));
    const Preparation p = prepare(true);
    // The edit succeeds in memory and the write fails. The lone LF in the checks below shows that
    // the file was not rewritten, as a save would have made it CR LF.
    EXPECT_EQ(p.edit, EditOutcome::Changed);
    EXPECT_FALSE(p.saved);
    EXPECT_EQ(readBytes(ini), "[files]\n");
    // The run goes on: the copy is still made, from the file as it is.
    EXPECT_EQ(readBytes(out + "demo.ini"), "[files]\n");
    dg::test::setReadOnly(ini, false);
}

TEST_F(PrepareTest, HugeInifile) {
    std::string before = "[files]\n", expected = "[files]\r\n";
    const int keys = 200000;
    for (int i = 0; i < keys; ++i) {
        const std::string line = "key" + std::to_string(i) + "=some value of a fair length";
        before += line + "\n";
        expected += line + "\r\n";
    }
    // The blank line ahead of [other] is where delete_temps goes in, and the missing line end at
    // the very end is supplied on saving.
    before += "\n[other]\nout_list_file=huge.txt";
    expected += "delete_temps\r\n\r\n[other]\r\nout_list_file=huge.txt\r\n";
    writeBytes(ini, before);
    const Preparation p = prepare(true);
    EXPECT_EQ(p.edit, EditOutcome::Changed);
    // The five others are [files], delete_temps, the blank line, [other] and out_list_file, which
    // makes 200005.
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(keys) + 5);
    EXPECT_EQ(p.outListFile, out + "huge.txt");
    // Compared inside EXPECT_TRUE so that a failure does not print millions of bytes, as EXPECT_EQ
    // would.
    EXPECT_TRUE(readBytes(ini) == expected);
    EXPECT_TRUE(readBytes(out + "demo.ini") == expected);
}

TEST(ResolveOutputPath, CreatesTheNamedFolder) {
    TempFolder tmp;
    const std::string out = tmp.folder("out");
    const Flavor flavor = dg::path::nativeFlavor;
    EXPECT_EQ(dg::run::resolveOutputPath("list.txt", out, flavor), out + "list.txt");
    const std::string sub = nativeSeparators("a b/c'd/list.txt");
    EXPECT_EQ(dg::run::resolveOutputPath(sub, out, flavor), out + sub);
    EXPECT_TRUE(std::filesystem::is_directory(fsPath(out + nativeSeparators("a b/c'd"))));
    // An absolute value is used as it stands and is not put below the output folder, yet its
    // folder is created just the same.
    const std::string abs = tmp.path() + nativeSeparators("abs/x/list.txt");
    EXPECT_EQ(dg::run::resolveOutputPath(abs, out, flavor), abs);
    EXPECT_TRUE(std::filesystem::is_directory(fsPath(tmp.path() + nativeSeparators("abs/x"))));
    // Only folders are made, never the file.
    EXPECT_FALSE(exists(out + "list.txt"));
    EXPECT_FALSE(exists(abs));
}

} // namespace
