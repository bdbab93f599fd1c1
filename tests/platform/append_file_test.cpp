// Whole appends and the writers' lock, on both systems.
#include "platform/append_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../support/scratch_folder.h"
#include "../support/wait_for.h"

using dg::test::ScratchFolder;
using dg::test::readBytes;
using dg::test::writeBytes;

TEST(AppendToFile, MakesAMissingFileAndAddsAtItsEnd) {
    ScratchFolder scratch;
    const std::string file = scratch.path("runs.jsonl");
    ASSERT_TRUE(dg::fs::appendToFile(file, "one\n").appended);
    ASSERT_TRUE(dg::fs::appendToFile(file, "two\n").appended);
    EXPECT_EQ(readBytes(file), "one\ntwo\n");
}

// A line that a crash cut short stays a line of its own: the next append starts on a
// line of its own, so the cut line never takes the next record with it.
TEST(AppendToFile, StartsOnANewLineAfterACutOne) {
    struct Case {
        const char *before;
        const char *after;
    };
    const Case cases[] = {
        {"", "new\n"},
        {"whole\n", "whole\nnew\n"},
        {"{\"cut", "{\"cut\nnew\n"},
    };
    for (const Case &c : cases) {
        ScratchFolder scratch;
        const std::string file = scratch.path("runs.jsonl");
        writeBytes(file, c.before);
        ASSERT_TRUE(dg::fs::appendToFile(file, "new\n").appended) << c.before;
        EXPECT_EQ(readBytes(file), c.after) << c.before;
    }
}

TEST(AppendToFile, AFolderThatIsMissingIsAFailureWithItsReason) {
    ScratchFolder scratch;
    const std::string file = scratch.path("missing/runs.jsonl");
    const dg::fs::AppendResult result = dg::fs::appendToFile(file, "x\n");
    EXPECT_FALSE(result.appended);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(dg::fs::appendProblem(file).empty());
    EXPECT_FALSE(dg::test::exists(file));
}

TEST(AppendProblem, NoneForAWritableFolderAndItMakesNothing) {
    ScratchFolder scratch;
    const std::string file = scratch.path("runs.jsonl");
    EXPECT_EQ(dg::fs::appendProblem(file), "");
    EXPECT_FALSE(dg::test::exists(file));
    writeBytes(file, "x\n");
    EXPECT_EQ(dg::fs::appendProblem(file), "");
    EXPECT_EQ(readBytes(file), "x\n");
}

// A second holder waits until the first lets go.
TEST(ExclusiveLock, ASecondHolderWaitsForTheFirst) {
    ScratchFolder scratch;
    const std::string lockFile = scratch.path("runs.lock");
    auto first = std::make_unique<dg::fs::ExclusiveLock>(lockFile);
    ASSERT_TRUE(first->held()) << first->error();
    std::atomic<bool> started{false}, second{false};
    std::thread other([&] {
        started = true;
        const dg::fs::ExclusiveLock lock(lockFile);
        second = lock.held();
    });
    ASSERT_TRUE(dg::test::waitFor([&] { return started.load(); }));
    // While the first holds it, the second does not get it within a while.
    EXPECT_FALSE(dg::test::waitFor([&] { return second.load(); }, std::chrono::milliseconds(300)));
    first.reset();
    EXPECT_TRUE(dg::test::waitFor([&] { return second.load(); }));
    other.join();
}
