// Files on Windows (under Wine here): native paths (the program's own, drive roots,
// "C:name"), names outside ASCII, letter case, the file count and long paths; device
// names are never files, and a file that another program holds for a moment is
// deleted, copied and replaced once it is let go, while a refusal (access denied)
// fails at once.
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/scratch_folder.h"

namespace {

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;
namespace fs = dg::fs;
namespace path = dg::path;

std::wstring wide(const std::string &path) { return dg::test::toFs(path).wstring(); }

// Device names in every spelling Windows takes, and names that only look alike.
TEST(DeviceNames, WhatWindowsTakesForADevice) {
    for (const char *name : {"CON", "con", "CON.esp", "aux.esp", "NUL", "nul.txt", "COM1.bat", "lpt1", "con .esp",
                             "Prn.tar.gz", "nul.", "nul. ", "com9", "LPT0", "CONIN$", "conout$.txt",
                             "COM\xc2\xb9", "lpt\xc2\xb3.esp", "aux:"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(dg::path::isDeviceName(name));
    }
    for (const char *name : {"console.esp", "cone", "xcon", "com", "com10", "lpt", "nula.esp", "con_x.esp", "",
                             ".con", "COM\xc2\xb4", "auxiliary"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(dg::path::isDeviceName(name));
    }
}

// A device is no file that exists, in any folder, so a list file named NUL does not end
// the generator phase at once. A real file keeps counting.
TEST(DeviceNames, NeverExistingFiles) {
    ScratchFolder tmp;
    for (const char *name : {"CON.esp", "aux.esp", "NUL", "COM1.bat", "lpt1", "con .esp", "nul.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::fileExists(tmp.path("") + name));
        EXPECT_FALSE(fs::fileExists(name));
        EXPECT_FALSE(fs::readFile(tmp.path("") + name));
    }
    writeBytes(tmp.path("console.esp"), "x");
    EXPECT_TRUE(fs::fileExists(tmp.path("console.esp")));
}

// A file held open by us without sharing, as a virus scanner or an indexer holds a new
// file, let go after a moment from another thread.
class Held {
public:
    explicit Held(const std::string &path)
        : m_handle(::CreateFileW(wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr)) {}
    ~Held() {
        if (m_letGo.joinable())
            m_letGo.join();
        release();
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    bool held() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Lets the file go from another thread a little later (well within the half second
    // that a file operation waits for a lock).
    void letGoSoon() {
        m_letGo = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            release();
        });
    }

private:
    void release() {
        HANDLE h = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        if (h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    }
    HANDLE m_handle;
    std::thread m_letGo;
};

struct LockCase {
    const char *what;
    // Which file is held, and the operation on the folder.
    const char *held;
    std::function<bool(const std::string &folder)> operation;
    std::function<bool(const std::string &folder)> done;
};

const LockCase lockCases[] = {
    {"delete", "a.txt", [](const std::string &d) { return fs::deleteFile(d + "a.txt"); },
     [](const std::string &d) { return !dg::test::exists(d + "a.txt"); }},
    {"copy from", "a.txt", [](const std::string &d) { return fs::copyFile(d + "a.txt", d + "c.txt"); },
     [](const std::string &d) { return readBytes(d + "c.txt") == "a"; }},
    {"copy onto", "b.txt", [](const std::string &d) { return fs::copyFile(d + "a.txt", d + "b.txt"); },
     [](const std::string &d) { return readBytes(d + "b.txt") == "a"; }},
    {"replace", "b.txt", [](const std::string &d) { return fs::writeFileAtomic(d + "b.txt", "new"); },
     [](const std::string &d) { return readBytes(d + "b.txt") == "new"; }},
};

// A lock that goes within moments: the operation waits for it and succeeds.
TEST(TransientLocks, OperationsWaitForAShortLock) {
    for (const LockCase &c : lockCases) {
        SCOPED_TRACE(c.what);
        ScratchFolder tmp;
        writeBytes(tmp.path("a.txt"), "a");
        writeBytes(tmp.path("b.txt"), "b");
        Held held(tmp.path("") + c.held);
        ASSERT_TRUE(held.held());
        held.letGoSoon();
        EXPECT_TRUE(c.operation(tmp.path("")));
        EXPECT_TRUE(c.done(tmp.path("")));
    }
}

// A lock that stays: the operation fails after its short wait, and nothing is lost.
TEST(TransientLocks, ALockThatStaysFails) {
    ScratchFolder tmp;
    writeBytes(tmp.path("a.txt"), "a");
    Held held(tmp.path("a.txt"));
    ASSERT_TRUE(held.held());
    EXPECT_FALSE(fs::deleteFile(tmp.path("a.txt")));
    EXPECT_FALSE(fs::copyFile(tmp.path("a.txt"), tmp.path("c.txt")));
    EXPECT_TRUE(dg::test::exists(tmp.path("a.txt")));
}

// Access denied is no lock: the operation fails at once, even when the refusal would
// end a moment later.
TEST(TransientLocks, AccessDeniedIsNotRetried) {
    ScratchFolder tmp;
    const std::string file = tmp.path("read-only.txt");
    writeBytes(file, "kept");
    ASSERT_TRUE(::SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_READONLY));
    std::thread allow([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::SetFileAttributesW(wide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
    });
    const bool deleted = fs::deleteFile(file);
    allow.join();
    EXPECT_FALSE(deleted);
    EXPECT_EQ(readBytes(file), "kept");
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

// Every file and folder call takes the core's UTF-8 text (the process start: in
// process_win_test.cpp).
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
    fs::setCurrentDir(tmp.path(""));

    EXPECT_TRUE(fs::deleteFile(file));
    EXPECT_FALSE(fs::fileExists(file));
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

} // namespace

namespace {

std::string repeated(const std::string &text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace

// The limits of the programs of old, counted in UTF-16 units: the whole path under
// MAX_PATH, its folder room for an 8.3 name under it, each name at most 255 units.
TEST(PathFitsSystemTest, MaxPathRules) {
    const struct {
        const char *what;
        std::string path;
        bool fits;
    } cases[] = {
        {"a short path", "C:\\maps\\x.esp", true},
        {"slashes too", "C:/maps/x.esp", true},
        {"the longest name", "C:\\" + std::string(255, 'n'), true},
        {"a name too long", "C:\\" + std::string(256, 'n'), false},
        {"the longest name, letters outside ASCII", "C:\\" + repeated("\xc3\xa9", 255), true},
        {"a name too long, letters outside ASCII", "C:\\" + repeated("\xc3\xa9", 256), false},
        {"the longest folder", "C:\\" + std::string(244, 'd') + "\\x.esp", true},
        {"a folder too long", "C:\\" + std::string(245, 'd') + "\\x.esp", false},
        {"the longest path", "C:\\" + std::string(200, 'd') + "\\" + std::string(55, 'f'), true},
        {"a path too long", "C:\\" + std::string(200, 'd') + "\\" + std::string(56, 'f'), false},
        {"many short folders", repeated("a\\", 200) + "x.esp", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fs::pathFitsSystem(c.path), c.fits) << c.what;
}
