// The file-content functions of file_io.h on what POSIX alone has: permission bits and
// their owners, the umask, inodes, symbolic links, FIFOs and a file size limit; and the
// sweep of the temporary files that a killed writer leaves behind, which removes those
// and only those: never a file of a writer that still runs, never a file the program
// did not make.
#include "platform/detail.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/followed_folder.h"

#include "tests/support/posix_checks.h"
#include "tests/support/same_bytes.h"
#include "tests/support/writer_midway.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>

#include <filesystem>
#include "tests/support/writer_at_call.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <csignal>
#include <sys/syscall.h>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <string>
#include <vector>

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::statOf;
using dg::test::writeBytes;
using namespace std::string_literals;

using dg::test::sameBytes;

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

const std::string kBig(32 << 20, 'n'); // long enough to be caught in the middle

std::set<std::string> temporariesIn(const ScratchFolder &scratch) {
    std::set<std::string> names;
    for (const std::string &name : scratch.names())
        if (name.find(".~dg") != std::string::npos)
            names.insert(name);
    return names;
}

// The sweep lists the folder itself, or takes the names that the run's own listing of
// the folder (the followed names) found: the same files go either way.
class SweepTest : public testing::TestWithParam<bool> {
protected:
    static int sweep(const std::string &folder) {
        if (!GetParam())
            return dg::fs::removeAbandonedTemporaries(folder);
        dg::fs::FollowedFolder names(folder, {"*.TXT"});
        EXPECT_TRUE(names.live());
        return dg::fs::removeAbandonedTemporaries(folder, names.temporaries());
    }
};

INSTANTIATE_TEST_SUITE_P(Leftovers, SweepTest, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "FromTheRunsListing" : "ByItsOwnListing"; });

TEST_P(SweepTest, KilledSettingsWriteIsSweptAndNothingElse) {
    ScratchFolder scratch;
    const std::string path = scratch.path("dungeon-generator.ini");
    writeBytes(path, "[settings]\r\nflagT=1\r\n");
    const pid_t writer =
        dg::test::signalWriterMidway(scratch.folder(), ".~dg", SIGKILL, [&] { dg::fs::writeFileAtomic(path, kBig); });
    ASSERT_GT(writer, 0);
    const std::set<std::string> left = temporariesIn(scratch);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left.begin()->find(".dungeon-generator.ini.~dg" + std::to_string(writer) + "."), std::string::npos);

    // Files the sweep must leave alone: a temporary of a live process (pid 1), names
    // that only look similar, a folder and a link with the pattern, and the link's target.
    const std::string outside = scratch.path("target-of-link.txt");
    writeBytes(outside, "keep");
    const std::set<std::string> decoys = {
        ".dungeon-generator.ini.~dg1.0123456789ab.tmp", // its process lives
        ".x.~dg99999999.0123456789AB.tmp",              // upper-case hex: not our name
        ".x.~dg99999999.0123456789ab.tmp.bak",
        "x.~dg99999999.0123456789ab.tmp", // not hidden
        ".x.~dgabc.0123456789ab.tmp",
        "dungeon-generator.ini.tmp",
        "notes.txt",
    };
    for (const std::string &name : decoys)
        writeBytes(scratch.path(name), "not a leftover of ours");
    ASSERT_EQ(::mkdir(scratch.path(".d.~dg99999999.0123456789ab.tmp").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(outside.c_str(), scratch.path(".l.~dg99999999.0123456789ab.tmp").c_str()), 0);

    EXPECT_EQ(sweep(scratch.folder()), 1);
    std::set<std::string> expected = decoys;
    expected.insert({"dungeon-generator.ini", "target-of-link.txt", ".d.~dg99999999.0123456789ab.tmp",
                     ".l.~dg99999999.0123456789ab.tmp"});
    EXPECT_EQ(scratch.names(), expected);
    EXPECT_EQ(readBytes(path), "[settings]\r\nflagT=1\r\n");
    EXPECT_EQ(readBytes(outside), "keep");
    EXPECT_EQ(sweep(scratch.folder()), 0);
}

TEST(Leftovers, KilledCopyIsSwept) {
    ScratchFolder scratch;
    const std::string from = scratch.path("style.ini");
    writeBytes(from, kBig);
    ::mkdir(scratch.path("out").c_str(), 0755);
    const std::string to = scratch.path("out/style.ini");
    writeBytes(to, "old copy");
    const pid_t writer = dg::test::signalWriterMidway(scratch.path("out"), ".~dg", SIGKILL,
                                                      [&] { dg::fs::copyFile(from, to); });
    ASSERT_GT(writer, 0);
    EXPECT_EQ(dg::fs::removeAbandonedTemporaries(scratch.path("out")), 1);
    std::set<std::string> left;
    for (const auto &entry : std::filesystem::directory_iterator(scratch.path("out")))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, std::set<std::string>{"style.ini"});
    EXPECT_EQ(readBytes(to), "old copy");
}

TEST(Leftovers, WriterThatStillRunsIsNeverSwept) {
    ScratchFolder scratch;
    const std::string path = scratch.path("dungeon-generator.ini");
    writeBytes(path, "old");
    const pid_t writer =
        dg::test::signalWriterMidway(scratch.folder(), ".~dg", SIGSTOP, [&] {
            ::_exit(dg::fs::writeFileAtomic(path, kBig) ? 0 : 1);
        });
    ASSERT_GT(writer, 0);
    EXPECT_EQ(dg::fs::removeAbandonedTemporaries(scratch.folder()), 0);
    EXPECT_EQ(temporariesIn(scratch).size(), 1u);
    ::kill(writer, SIGCONT);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readBytes(path).size(), kBig.size());
    EXPECT_EQ(scratch.names(), std::set<std::string>{"dungeon-generator.ini"});
}

// A writer whose process id means nothing here (another machine sharing the folder,
// another process id space) still holds the lock on its file.
TEST(Leftovers, LockedFileOfAnUnknownProcessIsNeverSwept) {
    ScratchFolder scratch;
    const std::string name = scratch.path(".f.ini.~dg99999999.0123456789ab.tmp");
    writeBytes(name, "in progress elsewhere");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    int release[2];
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(name.c_str(), O_RDWR);
        ::flock(fd, LOCK_EX);
        char c = 1;
        (void)!::write(ready[1], &c, 1);
        (void)!::read(release[0], &c, 1);
        ::_exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(dg::fs::removeAbandonedTemporaries(scratch.folder()), 0);
    EXPECT_TRUE(std::filesystem::exists(name));
    (void)!::write(release[1], &c, 1);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(dg::fs::removeAbandonedTemporaries(scratch.folder()), 1);
    EXPECT_FALSE(std::filesystem::exists(name));
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}

// ---------------------------------------------------------------------------
// Writes in place killed midway

// A settings file of many styles; the new one has one style more or one fewer, so
// that a write cut short shows new bytes before old ones, or old ones before NULs.
std::string stylesText(int count, int skip = -1) {
    std::string text = "[settings]\r\nflagT=1\r\n";
    for (int i = 0; i < count; ++i)
        if (i != skip)
            text += "[style" + std::to_string(i) + "]\r\nprogram=gen" + std::to_string(i) +
                    ".exe\r\ninifile=style.ini\r\n";
    return text;
}

std::set<std::string> namesIn(const std::string &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct KillCase {
    const char *name;
    std::string oldBytes;
    std::string newBytes;
    long killedAt; // the system call on the file on whose way the writer is killed
};

std::string changedAtTheStart(std::string text) {
    text.replace(text.find("flagT=1"), 7, "flagT=0");
    return text;
}

// The states a write in place passes through: the room for a longer text reserved
// (old bytes, then NUL bytes), a shorter text written over the old one but the file
// not yet cut (new bytes, then the old tail). Killed there, the file reads as the new
// bytes, and the read completes the write.
const KillCase kKillCases[] = {
    {"room_reserved_for_a_longer_text", stylesText(600), stylesText(601), SYS_pwrite64},
    {"longer_text_changed_at_the_start", stylesText(600), changedAtTheStart(stylesText(601)), SYS_pwrite64},
    {"shorter_text_before_the_cut", stylesText(600), stylesText(600, 0), SYS_ftruncate},
    {"shorter_text_changed_at_the_start", stylesText(600), changedAtTheStart(stylesText(600, 5)), SYS_ftruncate},
};

TEST(InPlaceWriteTest, KilledMidwayReadsAsTheNewBytes) {
    for (const KillCase &c : kKillCases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string path = scratch.path("dg.ini");
        writeBytes(path, c.oldBytes);
        const ino_t inode = statOf(path).st_ino;
        ASSERT_TRUE(dg::test::killWriterAtCall(path, c.killedAt, [&] { dg::fs::writeFileInPlace(path, c.newBytes); }));
        const std::optional<std::string> left = readBytes(path);
        ASSERT_TRUE(left != c.oldBytes && left != c.newBytes) << "the file is half written";
        EXPECT_TRUE(sameBytes(dg::fs::readFile(path), c.newBytes));
        EXPECT_TRUE(sameBytes(readBytes(path), c.newBytes)) << "completed by the read";
        EXPECT_EQ(statOf(path).st_ino, inode);
        dg::fs::removeAbandonedTemporaries(scratch.folder());
        EXPECT_EQ(scratch.names(), std::set<std::string>{"dg.ini"});
    }
}

// Kills at random moments of the write (a bounded number, each within the time one
// write takes): every one leaves a file that reads as the old or the new bytes. The
// long runs are fuzz/crash_safety --mode in-place.
TEST(InPlaceWriteTest, KilledAtAnyMomentReadsAsTheOldOrTheNewBytes) {
    ScratchFolder scratch;
    const std::string path = scratch.path("dg.ini");
    const std::string oldBytes = stylesText(8000), newBytes = stylesText(8000, 3);
    const auto writeOnce = [&] {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(dg::fs::writeFileInPlace(path, newBytes) ? 0 : 1);
        return child;
    };
    writeBytes(path, oldBytes);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    ::waitpid(writeOnce(), &status, 0);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(sameBytes(readBytes(path), newBytes));

    std::mt19937 random(7);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(took).count() * 6 / 5);
    int olds = 0, news = 0, mixedOnDisk = 0;
    for (int kill = 0; kill < 100; ++kill) {
        writeBytes(path, oldBytes);
        const pid_t child = writeOnce();
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::optional<std::string> left = readBytes(path);
        mixedOnDisk += left != oldBytes && left != newBytes ? 1 : 0;
        const std::optional<std::string> read = dg::fs::readFile(path);
        ASSERT_TRUE(read == oldBytes || read == newBytes) << "kill " << kill;
        (read == oldBytes ? olds : news) += 1;
        EXPECT_TRUE(sameBytes(readBytes(path), *read)) << "kill " << kill;
        dg::fs::removeAbandonedTemporaries(scratch.folder());
        ASSERT_EQ(scratch.names(), std::set<std::string>{"dg.ini"}) << "kill " << kill;
    }
    RecordProperty("old", olds);
    RecordProperty("new", news);
    RecordProperty("mixed_on_disk_before_the_read", mixedOnDisk);
}

// Another user's file that we may write, in a folder we may write: the new file could
// not be that user's, so the file is written in place and stays that user's, with
// its mode. Killed midway, it reads as the new bytes for us, and the read completes
// it; it stays that user's file all along.
TEST(InPlaceWriteTest, AnotherUsersFileKeepsItsOwnerAndSurvivesAKill) {
    if (!dg::test::runningAsRoot())
        GTEST_SKIP() << "needs root to set up files of two users";
    for (const mode_t folderMode : {0777, 01777}) {
        SCOPED_TRACE(folderMode == 0777 ? "plain folder" : "sticky folder");
        ScratchFolder scratch;
        const std::string folder = scratch.path("shared");
        ::mkdir(folder.c_str(), 0777);
        ::chmod(folder.c_str(), folderMode);
        const std::string path = folder + "/dg.ini";
        const std::string oldBytes = stylesText(600), newBytes = stylesText(601);
        writeBytes(path, oldBytes);
        ::chmod(path.c_str(), 0666);
        const ino_t inode = statOf(path).st_ino;
        const auto asNobody = [] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(dg::test::kNogroup) == 0 &&
                   ::setuid(dg::test::kNobody) == 0;
        };
        ASSERT_TRUE(dg::test::killWriterAtCall(path, SYS_pwrite64, [&] { dg::fs::writeFileAtomic(path, newBytes); },
                                               asNobody));
        const std::optional<std::string> left = readBytes(path);
        ASSERT_TRUE(left != oldBytes && left != newBytes) << "the file is half written";
        const int read = dg::test::runUnprivileged([&] { return dg::fs::readFile(path) == newBytes ? 0 : 1; });
        ASSERT_NE(read, dg::test::kCheckNotRun);
        EXPECT_EQ(read, 0);
        EXPECT_TRUE(sameBytes(readBytes(path), newBytes));
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_ino, inode);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"dg.ini"});

        // Not killed: written in place, its owner and mode kept.
        const int written = dg::test::runUnprivileged([&] { return dg::fs::writeFileAtomic(path, oldBytes) ? 0 : 1; });
        EXPECT_EQ(written, 0);
        EXPECT_TRUE(sameBytes(readBytes(path), oldBytes));
        EXPECT_EQ(statOf(path).st_uid, 0u);
        EXPECT_EQ(statOf(path).st_ino, inode);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"dg.ini"});
    }
}

// A journal that another user made, who may not write the file, is no journal: the
// file is read as it is and left as it is, also by root.
TEST(InPlaceWriteTest, JournalOfAUserWhoMayNotWriteTheFileCountsForNothing) {
    if (!dg::test::runningAsRoot())
        GTEST_SKIP() << "needs root to set up files of two users";
    ScratchFolder scratch;
    const std::string folder = scratch.path("shared");
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 0777);
    const std::string path = folder + "/dg.ini";
    writeBytes(path, "[settings]\r\nflagT=1\r\n");
    ::chmod(path.c_str(), 0644);
    const dg::fs::detail::Journal forged{0, *dg::fs::detail::fileIdentity(path), "dg.ini",
                                         "[settings]\r\nflagT=1\r\n", "[Evil]\r\nprogram=evil\r\n"};
    const std::string journal = folder + "/" + dg::fs::detail::journalName("dg.ini");
    const int made = dg::test::runUnprivileged([&] {
        const int fd = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        const std::string bytes = dg::fs::detail::encodeJournal(forged);
        const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        return ok && ::close(fd) == 0 ? 0 : 1;
    });
    ASSERT_EQ(made, 0);
    EXPECT_EQ(dg::fs::readFile(path), "[settings]\r\nflagT=1\r\n");
    EXPECT_EQ(readBytes(path), "[settings]\r\nflagT=1\r\n");
}

} // namespace
