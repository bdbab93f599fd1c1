// The file-content functions of files.h: readFile, writeFileAtomic, text lines.
#include "platform/detail.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::fileIdentity;
using dg::test::kPathSep;
using dg::test::writeBytes;
using namespace std::string_literals;

namespace {

// ---------------------------------------------------------------------------
// Lines

struct SplitCase {
    const char *name;
    // Held as std::string and not as a C string, so a case can carry NUL bytes; the s suffix on
    // such literals keeps the bytes after the first NUL.
    std::string text;
    std::vector<std::string> lines;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const SplitCase &c, std::ostream *os) {
    *os << c.name;
}

// CR LF counts as one end, and any other CR or LF as an end of its own. In "a\r\r\nb" the first CR
// ends "a", the CR LF pair then ends an empty line, and "b" is the rest: three lines. A final end
// starts no further line, so "a\r\n" gives one line and "\r\n" gives one empty line, while empty
// text gives none.
const std::vector<SplitCase> kSplitCases = {
    {"empty", "", {}},
    {"one_line_no_end", "a", {"a"}},
    {"crlf_final_end_adds_nothing", "a\r\n", {"a"}},
    {"crlf", "a\r\nb", {"a", "b"}},
    {"lf", "a\nb\n", {"a", "b"}},
    {"cr", "a\rb\r", {"a", "b"}},
    {"lf_cr_is_two_ends", "a\n\rb", {"a", "", "b"}},
    {"cr_cr_lf_is_two_ends", "a\r\r\nb", {"a", "", "b"}},
    {"empty_lines_kept", "a\n\nb\r\n\r\nc", {"a", "", "b", "", "c"}},
    {"only_crlf", "\r\n", {""}},
    {"only_lf", "\n", {""}},
    {"only_cr", "\r", {""}},
    {"two_crlf", "\r\n\r\n", {"", ""}},
    {"blanks_kept", "  a \t\r\n\t", {"  a \t", "\t"}},
    {"zero_bytes_kept", "a\0b\r\n\0"s, {"a\0b"s, "\0"s}},
    {"high_bytes_kept", "\xc3\xa9\xff\r\n", {"\xc3\xa9\xff"}},
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, SplitsAtCrLfOrCrLf) {
    EXPECT_EQ(dg::fs::splitLines(GetParam().text), GetParam().lines);
}

// The case name becomes the suffix of the test name, where googletest accepts only letters, digits
// and underscores, and no name twice. New cases must keep to that.
INSTANTIATE_TEST_SUITE_P(LineEnds, SplitLinesTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(JoinLines, EveryLineEndsWithEol) {
    // No lines and one empty line must stay distinct: the first joins to nothing, the second to a
    // bare line end. splitLines relies on the same distinction on the way back.
    EXPECT_EQ(dg::fs::joinLines({}), "");
    EXPECT_EQ(dg::fs::joinLines({""}), "\r\n");
    EXPECT_EQ(dg::fs::joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(dg::fs::joinLines({"a", "b"}, "\n"), "a\nb\n");
    EXPECT_EQ(dg::fs::joinLines({"a\0b"s}), "a\0b\r\n"s);
}

// The round trip holds because none of these lines contains a CR or LF. A line "a\nb" would come
// back as two.
TEST(JoinLines, SplitUndoesJoin) {
    const std::vector<std::string> lines = {"[files]", "", "delete_temps", "  x = y  "};
    EXPECT_EQ(dg::fs::splitLines(dg::fs::joinLines(lines)), lines);
    EXPECT_EQ(dg::fs::splitLines(dg::fs::joinLines(lines, "\n")), lines);
}

TEST(LoadSaveLines, RoundTripWithCrLf) {
    ScratchFolder scratch;
    const std::string path = scratch.path("style.ini");
    // All three kinds of line end are mixed and the last line has none. Loading drops the
    // difference, so saving the same five lines writes CR LF throughout and adds an end after "d".
    writeBytes(path, "a\nb\rc\r\n\r\nd");
    const auto lines = dg::fs::loadLines(path);
    // Has to be an ASSERT, since the optional is dereferenced next.
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b", "c", "", "d"}));
    ASSERT_TRUE(dg::fs::saveLines(path, *lines));
    EXPECT_EQ(readBytes(path), "a\r\nb\r\nc\r\n\r\nd\r\n");
    ASSERT_TRUE(dg::fs::saveLines(path, {"cd x", "y"}, "\n"));
    EXPECT_EQ(readBytes(path), "cd x\ny\n");
    ASSERT_TRUE(dg::fs::saveLines(path, {}));
    EXPECT_EQ(readBytes(path), "");
    // An empty file loads as an empty list, which is not the same as the empty optional of a
    // failed load.
    EXPECT_EQ(dg::fs::loadLines(path), std::vector<std::string>{});
}

TEST(LoadSaveLines, Failures) {
    ScratchFolder scratch;
    EXPECT_FALSE(dg::fs::loadLines(scratch.path("missing.txt")));
    EXPECT_FALSE(dg::fs::loadLines(scratch.folder()));
    EXPECT_FALSE(dg::fs::saveLines(scratch.path("missing/x.txt"), {"a"}));
    const std::string path = scratch.path("ro.txt");
    writeBytes(path, "old");
    ASSERT_TRUE(dg::test::setReadOnly(path));
    // The refusal must come before the file is touched, hence the check that "old" is still there.
    EXPECT_FALSE(dg::fs::saveLines(path, {"new"}));
    EXPECT_EQ(readBytes(path), "old");
}

// ---------------------------------------------------------------------------
// readFile

TEST(ReadFile, ReadsEveryByte) {
    ScratchFolder scratch;
    const std::string path = scratch.path("bytes.bin");
    // 3145745 bytes, a size that is no multiple of a usual buffer size, so the last read comes up
    // short. The contents take in NUL, CR and LF bytes, which a read in text mode or one that
    // stops at NUL would spoil.
    std::string bytes(3 * 1024 * 1024 + 17, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (char &c : bytes)
        c = static_cast<char>(random() & 0xff);
    writeBytes(path, bytes);
    EXPECT_EQ(dg::fs::readFile(path), bytes);
}

TEST(ReadFile, EmptyFileIsEmptyText) {
    ScratchFolder scratch;
    const std::string path = scratch.path("empty");
    writeBytes(path, "");
    // Compares an optional with text: an empty optional would not equal "", so this also proves
    // that the read succeeded.
    EXPECT_EQ(dg::fs::readFile(path), "");
}

TEST(ReadFile, MissingFileOrFolderGiveNothing) {
    ScratchFolder scratch;
    EXPECT_FALSE(dg::fs::readFile(scratch.path("missing")));
    EXPECT_FALSE(dg::fs::readFile(scratch.path("missing/deeper")));
    EXPECT_FALSE(dg::fs::readFile(scratch.folder()));
    EXPECT_FALSE(dg::fs::readFile(""));
}

// ---------------------------------------------------------------------------
// writeFileAtomic

TEST(WriteFileAtomic, ReplacesByRename) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file.ini");
    writeBytes(path, "old contents that are longer");
    // Taken before the write, because afterwards the path leads to another file and the old
    // identity can no longer be asked for.
    const std::string identity = fileIdentity(path);
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "new"));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_NE(fileIdentity(path), identity) << "a new file was renamed over the old one";
    // The folder holds nothing but the target, so the temporary file used for the rename is gone
    // too.
    EXPECT_EQ(scratch.names(), std::set<std::string>{"file.ini"});
}

TEST(WriteFileAtomic, EmptyAndLargeContents) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file");
    // The file does not exist yet, so this write creates it, and the large one below replaces it.
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, ""));
    EXPECT_EQ(readBytes(path), "");
    const std::string big(8 * 1024 * 1024, 'z');
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, big));
    EXPECT_EQ(readBytes(path), big);
}

TEST(WriteFileAtomic, LongFileName) {
    ScratchFolder scratch;
    // The name has 254 bytes, one less than the 255 that common file systems allow. A temporary
    // name made by simply adding a suffix to it would be refused.
    const std::string path = scratch.path(std::string(250, 'n') + ".ini");
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "1"));
    // The first write had no file to replace; this one goes over an existing file of the same long
    // name.
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "2"));
    EXPECT_EQ(readBytes(path), "2");
    EXPECT_EQ(scratch.names().size(), 1u);
}

// Read-only: no write bit for anyone on POSIX (root included), the read-only
// attribute on Windows.
TEST(WriteFileAtomic, ReadOnlyFileFailsEvenForRoot) {
    ScratchFolder scratch;
    const std::string path = scratch.path("ro.ini");
    writeBytes(path, "old");
    ASSERT_TRUE(dg::test::setReadOnly(path));
    const std::string identity = fileIdentity(path);
    // On POSIX a rename needs write permission on the folder, not on the file it replaces, and
    // root passes permission checks anyway. The refusal therefore has to come from looking at the
    // file's own mode, not from a failing system call.
    EXPECT_FALSE(dg::fs::writeFileAtomic(path, "new"));
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(fileIdentity(path), identity);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"ro.ini"});
    EXPECT_EQ(dg::fs::checkWriteAccess(path), dg::fs::WriteAccess::Denied);
}

TEST(WriteFileAtomic, MissingFolderOrFolderTargetFails) {
    ScratchFolder scratch;
    EXPECT_FALSE(dg::fs::writeFileAtomic(scratch.path("missing/file"), "x"));
    EXPECT_FALSE(dg::fs::writeFileAtomic(scratch.folder(), "x"));
    EXPECT_FALSE(dg::fs::writeFileAtomic(scratch.folder() + kPathSep, "x"));
    EXPECT_FALSE(dg::fs::writeFileAtomic("", "x"));
    const std::string file = scratch.path("file");
    writeBytes(file, "f");
    EXPECT_FALSE(dg::fs::writeFileAtomic(file + kPathSep + "below", "x")) << "a file is no folder";
    // None of the failed writes may leave a temporary file behind.
    EXPECT_EQ(scratch.names(), std::set<std::string>{"file"});
    // Missing means that only the file is absent and could be created. With its folder absent as
    // well the answer is Denied.
    EXPECT_EQ(dg::fs::checkWriteAccess(scratch.path("missing/file")), dg::fs::WriteAccess::Denied);
    EXPECT_EQ(dg::fs::checkWriteAccess(scratch.path("new")), dg::fs::WriteAccess::Missing);
    EXPECT_EQ(dg::fs::checkWriteAccess(file), dg::fs::WriteAccess::Writable);
}

TEST(WriteFileAtomic, RelativePathInCurrentFolder) {
    ScratchFolder scratch;
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dg::test::toFs(scratch.folder()));
    // The results are kept and checked only after the old current folder is back. An ASSERT
    // failing here would return at once and leave the whole process, later tests included, in the
    // scratch folder.
    const bool written = dg::fs::writeFileAtomic("rel.ini", "r");
    const bool rewritten = dg::fs::writeFileAtomic("rel.ini", "s");
    std::filesystem::current_path(old);
    EXPECT_TRUE(written);
    EXPECT_TRUE(rewritten);
    EXPECT_EQ(readBytes(scratch.path("rel.ini")), "s");
    EXPECT_EQ(scratch.names(), std::set<std::string>{"rel.ini"});
}

// ---------------------------------------------------------------------------
// writeFileInPlace

TEST(WriteFileInPlace, GrowsShrinksAndCreates) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file");
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, "created"));
    EXPECT_EQ(readBytes(path), "created");
    // Taken after the first write, which creates the file. The three writes that follow must keep
    // this identity, unlike writeFileAtomic, which changes it.
    const std::string identity = fileIdentity(path);
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, "a much longer text than before"));
    EXPECT_EQ(readBytes(path), "a much longer text than before");
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, "short"));
    EXPECT_EQ(readBytes(path), "short");
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, ""));
    EXPECT_EQ(readBytes(path), "");
    EXPECT_EQ(fileIdentity(path), identity) << "the same file, written in place";
    EXPECT_FALSE(dg::fs::writeFileInPlace(scratch.folder(), "x"));
    // A missing file is created, a missing folder is not.
    EXPECT_FALSE(dg::fs::writeFileInPlace(scratch.path("missing/file"), "x"));
}

// ---------------------------------------------------------------------------
// The journal of a write in place: what a writer killed midway leaves is made here by
// hand (the kills themselves are in file_io_posix_test.cpp), with a writer that is gone.

const std::string kOld = "[settings]\r\nflagT=1\r\n[Cave]\r\nprogram=cave.exe\r\n[Deep]\r\nprogram=deep.exe\r\n";
// Sizes used by the cases below: kOld has 73 bytes, kShorter 47 and kLonger 97. kLonger begins
// with all of kOld, so the two differ only in the last 24 bytes.
const std::string kShorter = "[settings]\r\nflagT=0\r\n[Deep]\r\nprogram=deep.exe\r\n";
const std::string kLonger = kOld + "[Zed]\r\nprogram=zed.exe\r\n";

// Puts the journal of a write from oldBytes to newBytes beside path, as the writer
// would have left it.
void leaveJournal(const std::string &path, const std::string &oldBytes, const std::string &newBytes) {
    // The journal is made from the bare name but lies in the file's own folder. The prefix cut
    // from path below keeps its separator, so the two parts can be joined directly.
    const std::string name = path.substr(path.rfind(kPathSep) + 1);
    // The file must already exist, since its identity goes into the journal. Replacing the file
    // after this call makes the journal one of another file.
    const std::optional<dg::fs::detail::FileIdentity> identity = dg::fs::detail::fileIdentity(path);
    // A failing ASSERT leaves only this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_TRUE(identity);
    const std::string journal = path.substr(0, path.size() - name.size()) + dg::fs::detail::journalName(name);
    writeBytes(journal, dg::fs::detail::encodeJournal({0, *identity, name, oldBytes, newBytes}));
    namespace stdfs = std::filesystem;
    // Sets the mode to exactly 0644, whatever the umask made of it when the file was created.
    stdfs::permissions(dg::test::toFs(journal),
                       stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                           stdfs::perms::others_read);
}

struct CutShortCase {
    const char *name;
    std::string newBytes;
    std::string onDisk; // what the write left in the file when it stopped
};

// The file holds what a write in place leaves at any moment: the old bytes, new ones
// over the old, the NUL bytes of the room reserved for a longer text. The journal
// makes it read as the new bytes, and the next reader completes the write.
TEST(InPlaceJournalTest, CutShortWriteReadsAsItsNewBytesAndIsCompleted) {
    // In the second case the file is still 73 bytes long: 47 new ones, then the last 26 old ones,
    // which the completed write has to cut off. In the third, the first 20 bytes already include
    // the changed digit of flagT at offset 18. The reserved room is 97 - 73 = 24 NUL bytes, which
    // must never reach a reader.
    const CutShortCase cases[] = {
        {"nothing_written_yet", kShorter, kOld},
        {"shorter_text_over_the_old", kShorter, kShorter + kOld.substr(kShorter.size())},
        {"half_of_the_shorter_text", kShorter, kShorter.substr(0, 20) + kOld.substr(20)},
        {"room_reserved", kLonger, kOld + std::string(kLonger.size() - kOld.size(), '\0')},
        {"longer_text_half_written", kLonger,
         kLonger.substr(0, 30) + kOld.substr(30) + std::string(kLonger.size() - kOld.size(), '\0')},
        {"longer_text_written_but_the_end", kLonger, kLonger.substr(0, kLonger.size() - 5)},
    };
    for (const CutShortCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so that the check of the names sees this case's files
        // alone.
        ScratchFolder scratch;
        const std::string path = scratch.path("dg.ini");
        writeBytes(path, c.onDisk);
        leaveJournal(path, kOld, c.newBytes);
        // Must come before readBytes: it is this read that completes the write and removes the
        // journal. The last readFile then gets the same bytes without a journal to help.
        EXPECT_EQ(dg::fs::readFile(path), c.newBytes);
        EXPECT_EQ(readBytes(path), c.newBytes) << "completed";
        EXPECT_EQ(scratch.names(), std::set<std::string>{"dg.ini"});
        EXPECT_EQ(dg::fs::readFile(path), c.newBytes);
    }
}

// A journal that does not explain the file counts for nothing and goes: the file was
// changed by other means since, the write got to its end, the journal is damaged or
// is of a file that was replaced since.
TEST(InPlaceJournalTest, JournalThatDoesNotExplainTheFileIsRemoved) {
    for (const char *kind : {"changed since", "done", "damaged", "replaced"}) {
        SCOPED_TRACE(kind);
        ScratchFolder scratch;
        const std::string path = scratch.path("dg.ini");
        writeBytes(path, kOld);
        leaveJournal(path, kOld, kShorter);
        const std::string journal = scratch.path(dg::fs::detail::journalName("dg.ini"));
        // Stays kOld for the damaged and the replaced kind. If the journal were believed there,
        // the read would give kShorter, as it does for an untouched old file in the test above.
        std::string expected = kOld;
        // kind is a C string, so one side is made a std::string; comparing two pointers would
        // compare addresses.
        if (kind == std::string("changed since")) {
            // The 14 letters take the place of bytes 10 to 23, so the file keeps its 73 bytes and
            // its size alone does not give the change away.
            expected = kOld.substr(0, 10) + "edited by hand" + kOld.substr(24);
            writeBytes(path, expected); // in place: the same file
        } else if (kind == std::string("done")) {
            expected = kShorter;
            writeBytes(path, expected);
        } else if (kind == std::string("damaged")) {
            std::string bytes = readBytes(journal);
            // Flips a single bit in the middle and keeps the length, so only a check over the
            // contents of the journal can notice it.
            bytes[bytes.size() / 2] ^= 0x20;
            writeBytes(journal, bytes);
        } else {
            // A new file renamed over the old one (made first, so that it is another file).
            writeBytes(path + ".new", kOld);
            // The new file holds the same bytes as the old one; the identity stored in the journal
            // is the only thing that no longer fits.
            std::filesystem::rename(dg::test::toFs(path + ".new"), dg::test::toFs(path));
        }
        EXPECT_EQ(dg::fs::readFile(path), expected);
        EXPECT_EQ(readBytes(path), expected);
        EXPECT_EQ(scratch.names(), std::set<std::string>{"dg.ini"});
    }
}

// A write in place settles a journal that a killed writer left before its own write,
// and leaves no journal of its own behind.
TEST(InPlaceJournalTest, WriteInPlaceSettlesALeftJournalFirst) {
    ScratchFolder scratch;
    const std::string path = scratch.path("dg.ini");
    // A shorter write that stopped before the cut: 47 new bytes and 26 old ones. The write below
    // starts from this state and must end with kLonger alone, in the same file.
    writeBytes(path, kShorter + kOld.substr(kShorter.size()));
    leaveJournal(path, kOld, kShorter);
    const std::string identity = fileIdentity(path);
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, kLonger));
    EXPECT_EQ(readBytes(path), kLonger);
    EXPECT_EQ(fileIdentity(path), identity);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"dg.ini"});
}

TEST(InPlaceJournalTest, JournalNamesAreHiddenAndNeverTakenForLeftovers) {
    // One ordinary name and one so long that a dot and a suffix added to it could pass 255 bytes;
    // the journal name has to be shortened for it.
    for (const std::string &name : {"dg.ini"s, std::string(250, 'n')}) {
        const std::string journal = dg::fs::detail::journalName(name);
        EXPECT_EQ(journal.front(), '.');
        EXPECT_LE(journal.size(), 255u);
        EXPECT_LT(dg::fs::detail::temporaryOwner(journal), 0);
    }
    // The names differ only in their last byte, the 211th. If shortening just cut the end off,
    // both files would share one journal, and one write could overwrite the record of the other.
    EXPECT_NE(dg::fs::detail::journalName(std::string(210, 'n') + "a"),
              dg::fs::detail::journalName(std::string(210, 'n') + "b"));
}

} // namespace
