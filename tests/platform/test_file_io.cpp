// The file-content functions of files.h: readFile, writeFileAtomic, text lines.
#include "platform/file_io.h"
#include "platform/files.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::statOf;
using dg::test::writeBytes;
using namespace std::string_literals;

namespace {

// ---------------------------------------------------------------------------
// Lines

struct SplitCase {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores and must differ from the other rows.
    const char *name;
    // A std::string and not a char pointer, so that a case can hold zero bytes.
    std::string text;
    std::vector<std::string> lines;
};

// GoogleTest finds this overload by the argument's type and uses it when it describes a parameter.
// The short name takes the place of a dump of the struct, whose texts hold control and zero bytes.
void PrintTo(const SplitCase &c, std::ostream *os) {
    *os << c.name;
}

// An end is CR LF, a lone LF or a lone CR, and the pair is tried first: in "a\r\r\nb" the first CR
// ends "a", then CR LF ends an empty line, which leaves "b". An end closes a line and opens none,
// so "a\r\n" gives one line and "\r\n" one empty line. Texts with a zero byte need the s suffix; a
// plain literal would stop at the first zero.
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

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, SplitsAtCrLfOrCrLf) {
    EXPECT_EQ(dg::fs::splitLines(GetParam().text), GetParam().lines);
}

// The lambda builds the name suffix from the row, so a failure reads as
// Design/SplitLines.SplitsAtCrLfOrCrLf/lf_cr_is_two_ends and not as an index.
INSTANTIATE_TEST_SUITE_P(Design, SplitLines, ::testing::ValuesIn(kSplitCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(JoinLines, EveryLineEndsWithEol) {
    // No lines and one empty line must give different bytes ("" and "\r\n"), otherwise splitLines
    // could not tell them apart on the way back.
    EXPECT_EQ(dg::fs::joinLines({}), "");
    EXPECT_EQ(dg::fs::joinLines({""}), "\r\n");
    EXPECT_EQ(dg::fs::joinLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(dg::fs::joinLines({"a", "b"}, "\n"), "a\nb\n");
    EXPECT_EQ(dg::fs::joinLines({"a\0b"s}), "a\0b\r\n"s);
}

// Holds for lines that contain no CR or LF themselves; a line with an end inside would come back
// as two. The empty line and the outer blanks are there because a trimming or skipping split would
// lose them.
TEST(JoinLines, SplitUndoesJoin) {
    const std::vector<std::string> lines = {"[files]", "", "delete_temps", "  x = y  "};
    EXPECT_EQ(dg::fs::splitLines(dg::fs::joinLines(lines)), lines);
    EXPECT_EQ(dg::fs::splitLines(dg::fs::joinLines(lines, "\n")), lines);
}

TEST(LoadSaveLines, RoundTripWithCrLf) {
    ScratchFolder scratch;
    const std::string path = scratch.path("style.ini");
    // Mixes all three ends and leaves the last line open. Loading drops which end each line had,
    // so saving writes one kind throughout and closes "d" as well.
    writeBytes(path, "a\nb\rc\r\n\r\nd");
    const auto lines = dg::fs::loadLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b", "c", "", "d"}));
    ASSERT_TRUE(dg::fs::saveLines(path, *lines));
    EXPECT_EQ(readBytes(path), "a\r\nb\r\nc\r\n\r\nd\r\n");
    ASSERT_TRUE(dg::fs::saveLines(path, {"cd x", "y"}, "\n"));
    EXPECT_EQ(readBytes(path), "cd x\ny\n");
    ASSERT_TRUE(dg::fs::saveLines(path, {}));
    EXPECT_EQ(readBytes(path), "");
    // The comparison is with an optional, so it also proves that the load succeeded: an empty file
    // is an empty list, while a failed load holds no value and would be unequal.
    EXPECT_EQ(dg::fs::loadLines(path), std::vector<std::string>{});
}

TEST(LoadSaveLines, Failures) {
    ScratchFolder scratch;
    EXPECT_FALSE(dg::fs::loadLines(scratch.path("missing.txt")));
    EXPECT_FALSE(dg::fs::loadLines(scratch.folder()));
    // The parent folder is not created on the way.
    EXPECT_FALSE(dg::fs::saveLines(scratch.path("missing/x.txt"), {"a"}));
    const std::string path = scratch.path("ro.txt");
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0444);
    // There is no skip for root here, so the refusal has to follow from the file's mode; the
    // system's own permission check would let root write.
    EXPECT_FALSE(dg::fs::saveLines(path, {"new"}));
    EXPECT_EQ(readBytes(path), "old");
}

// ---------------------------------------------------------------------------
// readFile

TEST(ReadFile, ReadsEveryByte) {
    ScratchFolder scratch;
    const std::string path = scratch.path("bytes.bin");
    // 3145745 bytes: several megabytes, and the odd 17 keeps the size from being a multiple of a
    // usual buffer size, so the last piece read is a short one.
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
    // An empty optional is unequal to "", so this tells an empty file from a failed read.
    EXPECT_EQ(dg::fs::readFile(path), "");
}

TEST(ReadFile, MissingFileFolderOrFifoGiveNothing) {
    ScratchFolder scratch;
    EXPECT_FALSE(dg::fs::readFile(scratch.path("missing")));
    EXPECT_FALSE(dg::fs::readFile(scratch.path("missing/deeper")));
    EXPECT_FALSE(dg::fs::readFile(scratch.folder()));
    EXPECT_FALSE(dg::fs::readFile(""));
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain
    // blocking open would hang the test instead of failing it.
    const std::string fifo = scratch.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(dg::fs::readFile(fifo)); // and does not block
}

TEST(ReadFile, UnreadableFileGivesNothing) {
    ScratchFolder scratch;
    const std::string path = scratch.path("secret");
    writeBytes(path, "x");
    ::chmod(path.c_str(), 0200);
    // Root may read a file whatever its mode, so the check runs without that privilege. The lambda
    // reports through its int: 1 means the read worked, 0 that it was refused.
    const int result = dg::test::runUnprivileged([&] { return dg::fs::readFile(path) ? 1 : 0; });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
}

// ---------------------------------------------------------------------------
// writeFileAtomic

TEST(WriteFileAtomic, CreatesANewFileWithTheUmask) {
    ScratchFolder scratch;
    const std::string path = scratch.path("new.ini");
    // The umask belongs to the whole process. The result is kept in a variable and asserted after
    // the old mask is back, because a failing ASSERT leaves the test at once. A new file gets 0666
    // without the bits of 027, which is 0640.
    const mode_t old = ::umask(027);
    const bool written = dg::fs::writeFileAtomic(path, "a\0b"s);
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(readBytes(path), "a\0b"s);
    EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
    // The folder's full listing shows that no temporary file is left behind.
    EXPECT_EQ(scratch.names(), std::set<std::string>{"new.ini"});
}

TEST(WriteFileAtomic, ReplacesByRenameKeepingTheMode) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file.ini");
    writeBytes(path, "old contents that are longer");
    ::chmod(path.c_str(), 0604);
    // A rename puts another inode under the name, while writing in place keeps it; comparing
    // inodes tells the two apart. The mode 0604 is one that a common umask would not yield, so
    // finding it afterwards means it was carried over.
    const ino_t inode = statOf(path).st_ino;
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "new"));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_NE(statOf(path).st_ino, inode) << "a new file was renamed over the old one";
    EXPECT_EQ(statOf(path).st_mode & 07777, 0604u);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"file.ini"});
}

TEST(WriteFileAtomic, EmptyAndLargeContents) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file");
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, ""));
    EXPECT_EQ(readBytes(path), "");
    // 8 MiB replaces an empty file, so the contents go from nothing to far more than one small
    // buffer.
    const std::string big(8 * 1024 * 1024, 'z');
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, big));
    EXPECT_EQ(readBytes(path), big);
}

TEST(WriteFileAtomic, LongFileName) {
    ScratchFolder scratch;
    // 250 + 4 = 254 bytes, one below the usual limit of 255 for a file name. A temporary name made
    // by adding a few characters to this one would be too long. The first write creates the file,
    // the second replaces it.
    const std::string path = scratch.path(std::string(250, 'n') + ".ini");
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "1"));
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "2"));
    EXPECT_EQ(readBytes(path), "2");
    EXPECT_EQ(scratch.names().size(), 1u);
}

// A rename needs write permission on the folder, not on the file it replaces, so a read-only file
// is protected only if its mode is checked beforehand.
TEST(WriteFileAtomic, ReadOnlyFileFailsEvenForRoot) {
    ScratchFolder scratch;
    const std::string path = scratch.path("ro.ini");
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(dg::fs::writeFileAtomic(path, "new"));
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(statOf(path).st_mode & 07777, 0444u);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"ro.ini"});
    EXPECT_EQ(dg::fs::checkWriteAccess(path), dg::fs::WriteAccess::Denied);
}

TEST(WriteFileAtomic, FileReadOnlyForThisUserFails) {
    ScratchFolder scratch;
    const std::string path = scratch.path("theirs.ini");
    writeBytes(path, "old");
    ::chmod(path.c_str(), dg::test::runningAsRoot() ? 0644 : 0464);
    // Either mode lets somebody write, but not the user of this check. With 0644 root owns the
    // file and others may just read. With 0464 the owner may just read, and the owner's bits
    // decide even though the group may write. Looking for any write bit would give the wrong
    // answer.
    const int result = dg::test::runUnprivileged([&] {
        // The separate code 2 shows that checkWriteAccess gave the unexpected answer, and not the
        // write.
        if (dg::fs::checkWriteAccess(path) != dg::fs::WriteAccess::Denied)
            return 2;
        return dg::fs::writeFileAtomic(path, "new") ? 1 : 0;
    });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(scratch.names(), std::set<std::string>{"theirs.ini"});
}

TEST(WriteFileAtomic, MissingFolderOrFolderTargetFails) {
    ScratchFolder scratch;
    EXPECT_FALSE(dg::fs::writeFileAtomic(scratch.path("missing/file"), "x"));
    EXPECT_FALSE(dg::fs::writeFileAtomic(scratch.folder(), "x"));
    EXPECT_FALSE(dg::fs::writeFileAtomic(scratch.folder() + "/", "x"));
    EXPECT_FALSE(dg::fs::writeFileAtomic("", "x"));
    const std::string file = scratch.path("file");
    writeBytes(file, "f");
    EXPECT_FALSE(dg::fs::writeFileAtomic(file + "/below", "x")) << "a file is no folder";
    EXPECT_EQ(scratch.names(), std::set<std::string>{"file"});
    // Missing means that the file is absent but its folder is there, so it could be created;
    // without the folder the answer is Denied.
    EXPECT_EQ(dg::fs::checkWriteAccess(scratch.path("missing/file")), dg::fs::WriteAccess::Denied);
    EXPECT_EQ(dg::fs::checkWriteAccess(scratch.path("new")), dg::fs::WriteAccess::Missing);
    EXPECT_EQ(dg::fs::checkWriteAccess(file), dg::fs::WriteAccess::Writable);
}

TEST(WriteFileAtomic, RelativePathInCurrentFolder) {
    ScratchFolder scratch;
    // With a null buffer getcwd allocates the text itself, hence the free below. The current
    // folder is shared by the whole process, so both results are held back and checked after the
    // return to it.
    char *old = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(scratch.folder().c_str()), 0);
    const bool written = dg::fs::writeFileAtomic("rel.ini", "r");
    const bool rewritten = dg::fs::writeFileAtomic("rel.ini", "s");
    ASSERT_EQ(::chdir(old), 0);
    std::free(old);
    EXPECT_TRUE(written);
    EXPECT_TRUE(rewritten);
    EXPECT_EQ(readBytes(scratch.path("rel.ini")), "s");
    EXPECT_EQ(scratch.names(), std::set<std::string>{"rel.ini"});
}

TEST(WriteFileAtomic, SymbolicLinkStaysALink) {
    ScratchFolder scratch;
    ::mkdir(scratch.path("real").c_str(), 0755);
    const std::string target = scratch.path("real/file.ini");
    writeBytes(target, "old");
    const std::string link = scratch.path("link.ini");
    // A relative link target is resolved from the link's own folder, not from the current one. The
    // write has to follow the link first: a rename over link.ini would put a regular file in its
    // place and leave real/file.ini old.
    ASSERT_EQ(::symlink("real/file.ini", link.c_str()), 0);
    ASSERT_TRUE(dg::fs::writeFileAtomic(link, "new"));
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and report the regular file.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes(target), "new");

    // The link's target does not exist yet; the write creates it where the link points.
    const std::string dangling = scratch.path("dangling.ini");
    ASSERT_EQ(::symlink("real/created.ini", dangling.c_str()), 0);
    ASSERT_TRUE(dg::fs::writeFileAtomic(dangling, "created"));
    EXPECT_EQ(readBytes(scratch.path("real/created.ini")), "created");
}

// No temporary file can be made in the folder: a write in place could not be made
// safe against a kill, so the write fails and the old file stays as it was.
TEST(WriteFileAtomic, NoTemporaryFileInFolderFailsAndKeepsTheOldFile) {
    ScratchFolder scratch;
    const std::string folder = scratch.path("locked");
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/file.ini";
    writeBytes(path, "old contents");
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    const ino_t inode = statOf(path).st_ino;
    // The file itself is writable (0666) and only its folder is locked (0555), so a fallback to
    // writing in place would succeed and show up here. Each wrong success sets its own bit: 5
    // would mean that the first and the third write went through.
    const int result = dg::test::runUnprivileged([&] {
        int outcome = 0;
        if (dg::fs::writeFileAtomic(path, "new, and longer than before"))
            outcome |= 1;
        if (dg::fs::saveLines(path, {"new"}))
            outcome |= 2;
        if (dg::fs::writeFileAtomic(folder + "/other.ini", "x")) // cannot be created there
            outcome |= 4;
        return outcome;
    });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), "old contents");
    EXPECT_EQ(statOf(path).st_ino, inode);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(std::filesystem::exists(folder + "/other.ini"), false);
}

TEST(WriteFileAtomic, FullDiskLeavesTheOldFileWhole) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file.ini");
    const std::string old(100, 'o');
    writeBytes(path, old);
    const std::string big(5000, 'n');
    // The limit of 1000 bytes lies between the old 100 and the new 5000, so the old file fits and
    // the new contents cannot be written in full. Each bit names a write that wrongly succeeded:
    // 10 would be writeFileInPlace (2) and saveLines (8).
    const int result = dg::test::runWithFileSizeLimit(1000, [&] {
        int outcome = 0;
        if (dg::fs::writeFileAtomic(path, big))
            outcome |= 1;
        if (dg::fs::writeFileInPlace(path, big)) // room is reserved before any byte changes
            outcome |= 2;
        if (dg::fs::writeFileAtomic(scratch.path("new.ini"), big))
            outcome |= 4;
        if (dg::fs::saveLines(path, {big}))
            outcome |= 8;
        return outcome;
    });
    ASSERT_NE(result, dg::test::kCheckNotRun);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), old);
    // Neither new.ini nor a partial temporary file may remain after the failures.
    EXPECT_EQ(scratch.names(), std::set<std::string>{"file.ini"});
}

TEST(WriteFileAtomic, AnotherUsersFileKeepsItsOwner) {
    // In a sticky shared folder another user's writable file may not be replaced by a
    // rename; it is written in place and stays that user's file.
    if (!dg::test::runningAsRoot())
        GTEST_SKIP() << "needs root to set up files of two users";
    ScratchFolder scratch;
    // The sticky bit in 01777 lets just the owner of a file, the owner of the folder or root
    // rename over it. The mode is set again after mkdir because the umask cuts the one given
    // there.
    const std::string folder = scratch.path("shared");
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 01777);
    const std::string path = folder + "/file.ini";
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0666);
    // Here 0 stands for success, the reverse of the refusal checks above. Unlike in the locked
    // folder, new files can be made here, and the write has to succeed.
    const int result =
        dg::test::runUnprivileged([&] { return dg::fs::writeFileAtomic(path, "new") ? 0 : 1; });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(statOf(path).st_uid, 0u);
    std::set<std::string> left;
    // Lists the shared folder itself, since a leftover temporary file would lie beside the target.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"file.ini"});
}

TEST(WriteFileAtomic, RootKeepsTheOwnerOfAnotherUsersFile) {
    if (!dg::test::runningAsRoot())
        GTEST_SKIP() << "needs root to change a file's owner";
    ScratchFolder scratch;
    const std::string path = scratch.path("file.ini");
    writeBytes(path, "old");
    // A file made by root belongs to root, so after the rename the old owner and group must have
    // been given to the new file; otherwise the user would lose access to it under mode 0640.
    ASSERT_EQ(::chown(path.c_str(), dg::test::kNobody, dg::test::kNogroup), 0);
    ::chmod(path.c_str(), 0640);
    const ino_t inode = statOf(path).st_ino;
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "new"));
    const struct stat st = statOf(path);
    // The new inode shows that the file was replaced, so the owner checked next was set on the new
    // file and not simply left alone.
    EXPECT_NE(st.st_ino, inode);
    EXPECT_EQ(st.st_uid, dg::test::kNobody);
    EXPECT_EQ(st.st_gid, dg::test::kNogroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// ---------------------------------------------------------------------------
// writeFileInPlace

TEST(WriteFileInPlace, GrowsShrinksAndCreates) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file");
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, "created"));
    EXPECT_EQ(readBytes(path), "created");
    const ino_t inode = statOf(path).st_ino;
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, "a much longer text than before"));
    EXPECT_EQ(readBytes(path), "a much longer text than before");
    // 5 bytes over 30: without cutting the file to its new length, 25 bytes of the longer text
    // would remain behind "short".
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, "short"));
    EXPECT_EQ(readBytes(path), "short");
    ASSERT_TRUE(dg::fs::writeFileInPlace(path, ""));
    EXPECT_EQ(readBytes(path), "");
    // Compared with the inode taken after creation: growing, shrinking and emptying all kept the
    // same file.
    EXPECT_EQ(statOf(path).st_ino, inode);
    EXPECT_FALSE(dg::fs::writeFileInPlace(scratch.folder(), "x"));
    EXPECT_FALSE(dg::fs::writeFileInPlace(scratch.path("missing/file"), "x"));
}

} // namespace
