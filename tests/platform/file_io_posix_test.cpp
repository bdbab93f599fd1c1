// The file-content functions of files.h on what POSIX alone has: permission bits and
// their owners, the umask, inodes, symbolic links, FIFOs and a file size limit.
#include "platform/file_io.h"
#include "platform/files.h"

#include "tests/support/posix_checks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::statOf;
using dg::test::writeBytes;
using namespace std::string_literals;

namespace {

TEST(ReadFile, FifoGivesNothingAndDoesNotBlock) {
    ScratchFolder scratch;
    const std::string fifo = scratch.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(dg::fs::readFile(fifo));
}

TEST(WriteFileAtomic, ReadOnlyFileKeepsItsMode) {
    ScratchFolder scratch;
    const std::string path = scratch.path("ro.ini");
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0444);
    EXPECT_FALSE(dg::fs::writeFileAtomic(path, "new"));
    EXPECT_EQ(statOf(path).st_mode & 07777, 0444u);
    EXPECT_EQ(dg::fs::checkWriteAccess(path), dg::fs::WriteAccess::Denied);
}

TEST(ReadFile, UnreadableFileGivesNothing) {
    ScratchFolder scratch;
    const std::string path = scratch.path("secret");
    writeBytes(path, "x");
    ::chmod(path.c_str(), 0200);
    const int result = dg::test::runUnprivileged([&] { return dg::fs::readFile(path) ? 1 : 0; });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
}

TEST(WriteFileAtomic, CreatesANewFileWithTheUmask) {
    ScratchFolder scratch;
    const std::string path = scratch.path("new.ini");
    const mode_t old = ::umask(027);
    const bool written = dg::fs::writeFileAtomic(path, "a\0b"s);
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(readBytes(path), "a\0b"s);
    EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"new.ini"});
}

TEST(WriteFileAtomic, ReplacesByRenameKeepingTheMode) {
    ScratchFolder scratch;
    const std::string path = scratch.path("file.ini");
    writeBytes(path, "old contents that are longer");
    ::chmod(path.c_str(), 0604);
    const ino_t inode = statOf(path).st_ino;
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "new"));
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_NE(statOf(path).st_ino, inode) << "a new file was renamed over the old one";
    EXPECT_EQ(statOf(path).st_mode & 07777, 0604u);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"file.ini"});
}

TEST(WriteFileAtomic, FileReadOnlyForThisUserFails) {
    ScratchFolder scratch;
    const std::string path = scratch.path("theirs.ini");
    writeBytes(path, "old");
    ::chmod(path.c_str(), dg::test::runningAsRoot() ? 0644 : 0464);
    const int result = dg::test::runUnprivileged([&] {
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

TEST(WriteFileAtomic, SymbolicLinkStaysALink) {
    ScratchFolder scratch;
    ::mkdir(scratch.path("real").c_str(), 0755);
    const std::string target = scratch.path("real/file.ini");
    writeBytes(target, "old");
    const std::string link = scratch.path("link.ini");
    ASSERT_EQ(::symlink("real/file.ini", link.c_str()), 0);
    ASSERT_TRUE(dg::fs::writeFileAtomic(link, "new"));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes(target), "new");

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
    EXPECT_EQ(scratch.names(), std::set<std::string>{"file.ini"});
}

TEST(WriteFileAtomic, AnotherUsersFileKeepsItsOwner) {
    // In a sticky shared folder another user's writable file may not be replaced by a
    // rename; it is written in place and stays that user's file.
    if (!dg::test::runningAsRoot())
        GTEST_SKIP() << "needs root to set up files of two users";
    ScratchFolder scratch;
    const std::string folder = scratch.path("shared");
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 01777);
    const std::string path = folder + "/file.ini";
    writeBytes(path, "old");
    ::chmod(path.c_str(), 0666);
    const int result =
        dg::test::runUnprivileged([&] { return dg::fs::writeFileAtomic(path, "new") ? 0 : 1; });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), "new");
    EXPECT_EQ(statOf(path).st_uid, 0u);
    std::set<std::string> left;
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
    ASSERT_EQ(::chown(path.c_str(), dg::test::kNobody, dg::test::kNogroup), 0);
    ::chmod(path.c_str(), 0640);
    const ino_t inode = statOf(path).st_ino;
    ASSERT_TRUE(dg::fs::writeFileAtomic(path, "new"));
    const struct stat st = statOf(path);
    EXPECT_NE(st.st_ino, inode);
    EXPECT_EQ(st.st_uid, dg::test::kNobody);
    EXPECT_EQ(st.st_gid, dg::test::kNogroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

} // namespace
