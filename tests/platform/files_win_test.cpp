// Files on Windows (under Wine here): device names are never files, and a file that
// another program holds for a moment is deleted, copied and replaced once it is let
// go, while a refusal (access denied) fails at once.
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"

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

} // namespace
