// File operations on what POSIX alone has: symbolic links, permission bits, the
// program's path as the system resolves it.
#include "platform/files.h"

#include "tests/support/posix_checks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace stdfs = std::filesystem;
using namespace dg::fs;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

TEST(ProgramFilePath, IsThisTestProgram) {
    EXPECT_EQ(programFilePath(), stdfs::canonical(DG_THIS_TEST_PATH).string());
}

TEST(FileLinks, ALinkToAFileIsAFileAndCounts) {
    ScratchFolder scratch;
    writeBytes(scratch.path("b.txt"), "x");
    stdfs::create_directory(scratch.path("folder.txt"));
    stdfs::create_symlink(scratch.path("b.txt"), scratch.path("link.txt"));
    stdfs::create_symlink(scratch.path("gone"), scratch.path("dangling.txt"));
    stdfs::create_symlink(scratch.path("folder.txt"), scratch.path("folder link.txt"));
    EXPECT_TRUE(fileExists(scratch.path("link.txt")));
    EXPECT_FALSE(fileExists(scratch.path("dangling.txt")));
    EXPECT_FALSE(fileExists(scratch.path("folder link.txt")));

    const stdfs::path previous = stdfs::current_path();
    FileCount count;
    count.setDirectory(scratch.folder());
    count.setMask("*.TXT");
    EXPECT_EQ(count.refresh(), 2); // b.txt and link.txt; no folder, no dangling link
    stdfs::current_path(previous);
}

TEST(CurrentFolder, AClosedFolderIsDenied) {
    ScratchFolder scratch;
    const std::string closed = scratch.path("closed");
    stdfs::create_directory(closed);
    stdfs::permissions(closed, stdfs::perms::none);
    const stdfs::path previous = stdfs::current_path();
    const int result = dg::test::runUnprivileged([&] {
        try {
            setCurrentDir(closed);
            return 1;
        } catch (const IoError &e) {
            return e.code() == 5 && std::string(e.what()) == "File access denied" ? 0 : 2;
        }
    });
    stdfs::current_path(previous);
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
}

TEST(CopyFile, TheProgramBitsGoWithTheCopy) {
    ScratchFolder scratch;
    writeBytes(scratch.path("source"), "new contents");
    ASSERT_EQ(::chmod(scratch.path("source").c_str(), 0750), 0);
    EXPECT_TRUE(copyFile(scratch.path("source"), scratch.path("copy")));
    EXPECT_EQ(dg::test::statOf(scratch.path("copy")).st_mode & 0700, 0700u);
}

TEST(CopyFile, ATargetReadOnlyForThisUserStays) {
    ScratchFolder scratch;
    writeBytes(scratch.path("source"), "new");
    writeBytes(scratch.path("read only"), "keep");
    ::chmod(scratch.path("read only").c_str(), 0444);
    const int result = dg::test::runUnprivileged(
        [&] { return copyFile(scratch.path("source"), scratch.path("read only")) ? 1 : 0; });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(scratch.path("read only")), "keep");
}

} // namespace
