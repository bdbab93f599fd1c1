// A full disk in the middle of an append, as a file size limit makes it (POSIX).
#include "platform/append_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../support/scratch_folder.h"

using dg::test::ScratchFolder;
using dg::test::readBytes;
using dg::test::writeBytes;

// The write stops part of the way (the limit lets the first bytes through): the part
// written is taken back, and the file holds its old lines whole.
TEST(AppendToFilePosix, AWriteCutShortIsTakenBack) {
    ScratchFolder scratch;
    const std::string file = scratch.path("runs.jsonl");
    const std::string before = "{\"run\":1}\n";
    writeBytes(file, before);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{before.size() + 8, before.size() + 8};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const dg::fs::AppendResult result = dg::fs::appendToFile(file, std::string(4096, 'x') + "\n");
        ::_exit(!result.appended && !result.error.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the append was reported as made";
    EXPECT_EQ(readBytes(file), before);
    ASSERT_TRUE(dg::fs::appendToFile(file, "{\"run\":2}\n").appended);
    EXPECT_EQ(readBytes(file), before + "{\"run\":2}\n");
}

// A folder that this user may not write (a test for a user that permissions bind).
TEST(AppendToFilePosix, AFolderThatMayNotBeWrittenIsNamedAsTheReason) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes any folder";
    ScratchFolder scratch;
    const std::string folder = scratch.makeFolder("locked");
    ::chmod(folder.c_str(), 0555);
    EXPECT_NE(dg::fs::appendProblem(folder + "runs.jsonl"), "");
    EXPECT_FALSE(dg::fs::appendToFile(folder + "runs.jsonl", "x\n").appended);
}
