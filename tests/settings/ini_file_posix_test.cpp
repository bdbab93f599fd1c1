// The INI store on what POSIX alone has: permission bits and their owners, a folder
// closed to this user, a file size limit.
#include "settings/ini_file.h"

#include "tests/support/posix_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

using dg::ini::IniFile;
using dg::ini::IniWriteError;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

namespace {

TEST(IniWriteFile, ChangeReplacesTheFileAndKeepsItsMode) {
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    writeBytes(path, "[s]\r\nk=1\r\n");
    ::chmod(path.c_str(), 0640);
    IniFile(path).writeString("s", "k", "2");
    EXPECT_EQ(readBytes(path), "[s]\r\nk=2\r\n");
    EXPECT_EQ(dg::test::statOf(path).st_mode & 07777, 0640u);
}

TEST(IniFailure, FileReadOnlyForThisUserFailsEveryWrite) {
    // Writable by someone, but not by the user who runs the check.
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    const std::string bytes = "[s]\r\nk=1\r\n";
    writeBytes(path, bytes);
    // As root the check runs as nobody against root's 0644 file; otherwise the owner
    // lacks the write bit that the group has.
    ::chmod(path.c_str(), dg::test::runningAsRoot() ? 0644 : 0464);
    const int result = dg::test::runUnprivileged([&] {
        IniFile ini(path);
        int failures = 0;
        const std::function<void()> writes[] = {
            [&] { ini.writeString("s", "k", "2"); }, [&] { ini.writeString("s", "k", "1"); },
            [&] { ini.eraseKey("s", "absent"); }, [&] { ini.eraseSection("s"); }};
        for (const auto &write : writes) {
            try {
                write();
            } catch (const IniWriteError &) {
                ++failures;
            }
        }
        return failures;
    });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 4);
    EXPECT_EQ(readBytes(path), bytes);
}

TEST(IniFailure, UnwritableFolderFailsToCreateTheFile) {
    ScratchFolder scratch;
    const std::string folder = scratch.path("locked");
    ::mkdir(folder.c_str(), 0555);
    const std::string path = folder + "/test.ini";
    const int result = dg::test::runUnprivileged([&] {
        IniFile ini(path);
        int outcome = 0;
        try {
            ini.writeString("s", "k", "v");
        } catch (const IniWriteError &) {
            outcome |= 1;
        }
        try {
            ini.eraseSection("s"); // nothing to erase in a missing file: succeeds
        } catch (const IniWriteError &) {
            outcome |= 2;
        }
        return outcome;
    });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(dg::test::exists(path));
}

// A writable file in a folder where no temporary file can be made is not written in
// place (a kill in the middle would leave a mixed file): the write fails with the
// error "Unable to write to ..." and the old file stays whole.
TEST(IniFailure, WritableFileInUnwritableFolderFailsAndStaysWhole) {
    ScratchFolder scratch;
    const std::string folder = scratch.path("locked");
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/test.ini";
    writeBytes(path, "[s]\r\nk=1\r\n");
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    const ino_t inode = dg::test::statOf(path).st_ino;
    const int result = dg::test::runUnprivileged([&] {
        try {
            IniFile(path).writeString("s", "k", "22");
            return 0;
        } catch (const IniWriteError &) {
            return 1;
        }
    });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 1);
    EXPECT_EQ(readBytes(path), "[s]\r\nk=1\r\n");
    EXPECT_EQ(dg::test::statOf(path).st_ino, inode);
}

TEST(IniFailure, FailedWriteKeepsTheOldFile) {
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    const std::string bytes = " [s] \n k = 1 \n";
    writeBytes(path, bytes);
    // As on a full disk: no file may grow beyond 300 bytes.
    const int result = dg::test::runWithFileSizeLimit(300, [&] {
        try {
            IniFile(path).writeString("s", "big", std::string(500, 'b'));
            return 1;
        } catch (const IniWriteError &error) {
            return std::string(error.what()) == "Unable to write to " + path ? 0 : 2;
        }
    });
    ASSERT_NE(result, dg::test::kCheckNotRun);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"test.ini"});
}

} // namespace
