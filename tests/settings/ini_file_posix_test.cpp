// The INI store on what POSIX alone has: permission bits and their owners, a folder
// closed to this user, a file size limit.
#include "settings/ini_file.h"
#include "text/text_encoding.h"

#include "tests/support/posix_checks.h"
#include "tests/support/same_bytes.h"
#include "tests/support/writer_at_call.h"

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <optional>
#include <set>
#include <sys/syscall.h>
#include <string>
#include <vector>

using dg::ini::IniFile;
using dg::ini::IniWriteError;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

using dg::test::sameBytes;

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

// A settings file in UTF-16 of another user, in a shared folder: a change is written
// in place so that the file stays that user's. A writer killed midway (the room for a
// longer file reserved, or a shorter one written but not yet cut) leaves a file whose
// styles read as after the change (the write had begun), never as a mix of both, for
// the file's owner and for the writer alike.
TEST(InPlaceSettingsWriteTest, KilledChangeReadsWholeForEveryone) {
    if (!dg::test::runningAsRoot())
        GTEST_SKIP() << "needs root to set up files of two users";
    std::string text = "[settings]\r\nflagT=1\r\n";
    std::vector<std::string> styles;
    for (int i = 0; i < 300; ++i) {
        styles.push_back("style" + std::to_string(i));
        text += "[" + styles.back() + "]\r\nprogram=gen.exe\r\ninifile=style.ini\r\n";
    }
    const std::string oldBytes = dg::text::encodeFile(text, dg::text::FileEncoding::Utf16Le);
    const std::string folderValue = "/a/longer/output/folder/than/before/";
    struct Case {
        const char *name;
        std::function<void(IniFile &)> change;
        long killedAt;
        std::vector<std::string> sections;
        std::string defaultDir;
    };
    std::vector<std::string> all = {"settings"}, withoutFirst = {"settings"};
    all.insert(all.end(), styles.begin(), styles.end());
    withoutFirst.insert(withoutFirst.end(), styles.begin() + 1, styles.end());
    const Case cases[] = {
        {"a longer file", [&](IniFile &ini) { ini.writeString("settings", "DefaultDir", folderValue); }, SYS_pwrite64,
         all, folderValue},
        {"a shorter file", [](IniFile &ini) { ini.eraseSection("style0"); }, SYS_ftruncate, withoutFirst, ""},
    };
    const auto asNobody = [] {
        return ::setgroups(0, nullptr) == 0 && ::setgid(dg::test::kNogroup) == 0 && ::setuid(dg::test::kNobody) == 0;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string folder = scratch.path("shared");
        ::mkdir(folder.c_str(), 0777);
        ::chmod(folder.c_str(), 0777);
        const std::string path = folder + "/dungeon-generator.ini";
        writeBytes(path, oldBytes);
        ::chmod(path.c_str(), 0666);
        IniFile expectedFile(scratch.path("expected.ini"));
        writeBytes(expectedFile.path(), oldBytes);
        c.change(expectedFile);
        const std::string newBytes = readBytes(expectedFile.path());

        ASSERT_TRUE(dg::test::killWriterAtCall(
            path, c.killedAt,
            [&] {
                IniFile ini(path);
                c.change(ini);
            },
            asNobody));
        const std::optional<std::string> left = readBytes(path);
        ASSERT_TRUE(left != oldBytes && left != newBytes) << "the file is half written";

        const auto whole = [&] {
            const IniFile ini(path);
            return ini.sectionNames(1 << 20) == c.sections &&
                           ini.readString("settings", "DefaultDir", "") == c.defaultDir &&
                           ini.readString("settings", "flagT", "") == "1"
                       ? 0
                       : 1;
        };
        EXPECT_EQ(dg::test::runUnprivileged(whole), 0) << "as the writer";
        EXPECT_EQ(whole(), 0) << "as the file's owner";
        EXPECT_TRUE(sameBytes(readBytes(path), newBytes));
        EXPECT_EQ(dg::test::statOf(path).st_uid, 0u);
        std::set<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        EXPECT_EQ(names, std::set<std::string>{"dungeon-generator.ini"});
    }
}

} // namespace
