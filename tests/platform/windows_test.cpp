// The platform functions on Windows itself: native paths, names outside ASCII, the
// start function's result codes, batch files through cmd.exe, replacing files,
// read-only files and the file count. Built for Windows only (run under Wine here).
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

namespace {

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::waitFor;
using dg::test::writeBytes;
namespace fs = dg::fs;
namespace path = dg::path;

// A start's result code, and the system's error when it failed: a failed start
// under Wine names the cause only there.
std::string startFailure(int code) {
    return code >= 32 ? std::string() : "start result " + std::to_string(code) + ", system error " +
                                            std::to_string(::GetLastError());
}

bool setReadOnly(const std::string &file) {
    const std::wstring w = dg::test::toFs(file).wstring();
    return ::SetFileAttributesW(w.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

// Qt hands out the program's own path with '/'. The core's folder rules split only at
// '\' and ':', so that form would make the program folder "C:"; the native form,
// which the windows hand over, names the real folder.
TEST(WindowsPaths, ProgramPathIsNativeAndQtFormIsConverted) {
    const std::string self = fs::programFilePath();
    ASSERT_GE(self.size(), 4u);
    EXPECT_EQ(self[1], ':');
    EXPECT_EQ(self.find('/'), std::string::npos);
    const std::string folder = path::folderPart(self);
    EXPECT_TRUE(fs::fileExists(folder + path::fileName(self)));

    std::string qtForm = self;
    std::replace(qtForm.begin(), qtForm.end(), '\\', '/');
    EXPECT_EQ(path::folderPart(qtForm), self.substr(0, 2)); // the fault the conversion mends
    EXPECT_EQ(path::nativeSeparators(qtForm), self);
    EXPECT_EQ(path::folderPart(path::nativeSeparators(qtForm)), folder);
    EXPECT_EQ(path::nativeSeparators(qtForm, path::Flavor::Posix), qtForm);
}

TEST(WindowsPaths, DriveRootsAndColons) {
    ScratchFolder tmp;
    const std::string root = tmp.path("").substr(0, 3);
    ASSERT_EQ(root.substr(1), ":\\");
    EXPECT_TRUE(fs::forceDirectories(root));
    fs::setCurrentDir(root);
    EXPECT_EQ(fs::currentDir(), root);
    // "C:name" is a name in drive C's current folder: its folder part is the drive.
    fs::setCurrentDir(tmp.path(""));
    writeBytes(tmp.path("name.txt"), "x");
    const std::string relative = root.substr(0, 2) + "name.txt";
    EXPECT_EQ(path::folderPart(relative), root.substr(0, 2));
    EXPECT_TRUE(fs::fileExists(relative));
}

// Every file, folder and process call takes the core's UTF-8 text.
TEST(WindowsText, FolderAndFileNamesOutsideAscii) {
    ScratchFolder tmp;
    const std::string folder = tmp.path("Donjons \xc3\xa9\xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac\\niveau \xc3\xbc\\");
    ASSERT_TRUE(fs::forceDirectories(folder));
    const std::string file = folder + "Crypte \xc3\xa9.txt";
    ASSERT_TRUE(fs::writeFileAtomic(file, "niveau 1\r\n"));
    EXPECT_TRUE(fs::fileExists(file));
    EXPECT_EQ(fs::readFile(file), "niveau 1\r\n");
    // The standard library, given the same UTF-8 name, finds the same file.
    EXPECT_EQ(readBytes(file), "niveau 1\r\n");
    EXPECT_TRUE(fs::copyFile(file, folder + "copie \xc3\xa9.txt"));
    EXPECT_TRUE(fs::sameFile(file, file));

    fs::setCurrentDir(folder);
    EXPECT_EQ(fs::currentDir() + "\\", folder);
    fs::FileCount count;
    count.setDirectory(folder);
    count.setMask("*.TXT");
    EXPECT_EQ(count.refresh(), 2);

    // A batch file in that folder, started by its UTF-8 path, runs in that folder.
    writeBytes(folder + "lance \xc3\xa9.bat", "@echo ran>ran.txt\r\n");
    const int code = dg::proc::startProcess(folder + "lance \xc3\xa9.bat", "", dg::proc::kSwHide);
    EXPECT_GE(code, 32) << startFailure(code);
    EXPECT_TRUE(waitFor([&] { return fs::fileExists(folder + "ran.txt"); }));
    fs::setCurrentDir(tmp.path(""));

    EXPECT_TRUE(fs::deleteFile(file));
    EXPECT_FALSE(fs::fileExists(file));
}

// The start function's result codes, as WinExec gives them.
TEST(WindowsProcess, ResultCodes) {
    ScratchFolder tmp;
    fs::setCurrentDir(tmp.path(""));
    writeBytes(tmp.path("not a program.exe"), "plain text, no program");
    const std::string sub = tmp.makeFolder("sub");
    struct Case {
        std::string program;
        int code;
    } cases[] = {
        {tmp.path("missing.exe"), dg::proc::kFileNotFound},
        {tmp.path("no folder\\missing.exe"), dg::proc::kPathNotFound},
        {tmp.path("missing.bat"), dg::proc::kFileNotFound},
        {tmp.path("no folder\\missing.CMD"), dg::proc::kPathNotFound},
        {tmp.path("not a program.exe"), dg::proc::kBadFormat},
        {sub.substr(0, sub.size() - 1) + ".bat", dg::proc::kFileNotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(dg::proc::startProcess(c.program, "", dg::proc::kSwHide), c.code);
    }
    // A folder named like a batch file is no batch file.
    tmp.makeFolder("folder.bat");
    EXPECT_EQ(dg::proc::startProcess(tmp.path("folder.bat"), "", dg::proc::kSwHide), dg::proc::kAccessDenied);
}

// .bat and .cmd in any letter case go through cmd.exe, which gets the argument text.
TEST(WindowsProcess, BatchFilesThroughCmd) {
    ScratchFolder tmp;
    fs::setCurrentDir(tmp.path(""));
    for (const char *name : {"a b.bat", "UPPER.BAT", "c & d.Cmd"}) {
        SCOPED_TRACE(name);
        const std::string marker = std::string(name) + ".txt";
        writeBytes(tmp.path("") + name, "@echo %1>\"%~2\"\r\n");
        const int code = dg::proc::startProcess(tmp.path("") + name, "\"x & y\" \"" + marker + "\"", dg::proc::kSwHide);
        ASSERT_GE(code, 32) << startFailure(code);
        // The file may be there before its line is.
        EXPECT_TRUE(waitFor([&] { return dg::test::bytesNow(tmp.path(marker)) == "\"x & y\"\r\n"; }))
            << dg::test::bytesNow(tmp.path(marker)).value_or("(no file)");
    }
}

// Replacing a file puts a new file in its place by rename; read-only files stay.
TEST(WindowsFiles, ReplaceAndReadOnly) {
    ScratchFolder tmp;
    const std::string file = tmp.path("settings.ini");
    writeBytes(file, "old");
    ASSERT_TRUE(fs::writeFileAtomic(file, "new contents"));
    EXPECT_EQ(fs::readFile(file), "new contents");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dg::test::toFs(tmp.path(""))))
        ++entries;
    EXPECT_EQ(entries, 1u); // no temporary file left behind

    ASSERT_TRUE(setReadOnly(file));
    EXPECT_FALSE(fs::writeFileAtomic(file, "changed"));
    EXPECT_FALSE(fs::deleteFile(file));
    writeBytes(tmp.path("other.ini"), "other");
    EXPECT_FALSE(fs::copyFile(tmp.path("other.ini"), file));
    EXPECT_EQ(fs::readFile(file), "new contents");
    ::SetFileAttributesW(dg::test::toFs(file).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Names differing in letter case name the same file: a copy onto it is a copy onto
// itself, which succeeds and leaves it untouched.
TEST(WindowsFiles, LetterCaseNamesTheSameFile) {
    ScratchFolder tmp;
    const std::string file = tmp.path("Settings.ini");
    writeBytes(file, "kept");
    const std::string other = tmp.path("SETTINGS.INI");
    EXPECT_TRUE(fs::fileExists(other));
    EXPECT_TRUE(fs::sameFile(file, other));
    EXPECT_TRUE(fs::copyFile(file, other));
    EXPECT_EQ(fs::readFile(other), "kept");
    ASSERT_TRUE(fs::writeFileAtomic(other, "new"));
    EXPECT_EQ(readBytes(file), "new");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &e : std::filesystem::directory_iterator(dg::test::toFs(tmp.path(""))))
        ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(WindowsFiles, FileCount) {
    ScratchFolder tmp;
    for (const char *name : {"a.txt", "B.TXT", "c.Esp", "d.esp.bak", "e.tx"})
        writeBytes(tmp.path("") + name, "x");
    tmp.makeFolder("folder.txt");
    fs::FileCount count;
    count.setDirectory(tmp.path(""));
    count.setMask("*.TXT;*.esp");
    EXPECT_EQ(count.refresh(), 3);
    EXPECT_EQ(fs::currentDir() + "\\", tmp.path(""));
    try {
        count.setDirectory(tmp.path("missing\\"));
        count.refresh();
        FAIL() << "a missing folder must throw";
    } catch (const fs::IoError &e) {
        EXPECT_EQ(e.code(), 3);
    }
}

// A path longer than the old limit of 260 characters: a clear failure or success,
// never a cut-off name.
TEST(WindowsFiles, VeryLongPath) {
    ScratchFolder tmp;
    const std::string deep = tmp.path("") + std::string(120, 'a') + "\\" + std::string(120, 'b') + "\\" +
                             std::string(120, 'c') + "\\";
    const bool made = fs::forceDirectories(deep);
    if (made) {
        EXPECT_TRUE(fs::writeFileAtomic(deep + "f.txt", "x"));
        EXPECT_EQ(fs::readFile(deep + "f.txt"), "x");
    } else {
        EXPECT_FALSE(fs::writeFileAtomic(deep + "f.txt", "x"));
        EXPECT_THROW(fs::setCurrentDir(deep), fs::IoError);
    }
    // Nothing was made under a cut-off name next to it.
    EXPECT_FALSE(dg::test::exists(tmp.path("") + std::string(120, 'a') + "\\f.txt"));
}

// The program's resource, compiled into this test as into the program: the icon and
// the version that Windows shows for the file.
TEST(WindowsResource, IconAndVersion) {
    EXPECT_NE(::FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr);
    const std::wstring self = dg::test::toFs(fs::programFilePath()).wstring();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(self.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string data(size, '\0');
    ASSERT_TRUE(::GetFileVersionInfoW(self.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u); // 1.0
    wchar_t *name = nullptr;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                                 reinterpret_cast<void **>(&name), &length));
    EXPECT_EQ(std::wstring(name), L"Dungeon Generator");
}

} // namespace
