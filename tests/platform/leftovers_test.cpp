// Temporary files that a killed writer leaves behind are removed by the next sweep of
// their folder, and only those: never a file of a writer that still runs, never a file
// the program did not make.
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/followed_folder.h"

#include "tests/support/scratch_folder.h"
#include "tests/support/writer_midway.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <fcntl.h>

#include <set>
#include <string>

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

namespace {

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
    EXPECT_EQ(readBytes(path)->size(), kBig.size());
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

} // namespace
