// Whole files on Windows (under Wine here): a replace by rename that leaves no
// temporary file, read-only files that stay as they are; and the sweep of abandoned
// temporary files: a file whose writer still runs stays, also between the writer's
// close and its replace, when nothing holds the file open; folders outside ASCII are
// swept too.
#include "platform/detail.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/process.h"

#include <set>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/scratch_folder.h"

namespace {

using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;
namespace fs = dg::fs;

std::string temporaryOf(const std::string &name, unsigned long pid) {
    return "." + name + ".~dg" + std::to_string(pid) + ".0123456789ab.tmp";
}

// The id of a process that has ended (its handle is still held here, so the id is not
// yet taken by another process).
struct EndedProcess {
    dg::proc::ProcessWatch watch;
    DWORD pid = 0;
};

bool startAndEnd(EndedProcess &ended) {
    wchar_t system[MAX_PATH];
    ::GetSystemDirectoryW(system, MAX_PATH);
    std::string cmd;
    for (const wchar_t *p = system; *p; ++p)
        cmd += static_cast<char>(*p);
    if (!dg::proc::started(
            dg::proc::startProcess(cmd + "\\cmd.exe", "/d /c exit 0", dg::proc::kSwHide, ended.watch)))
        return false;
    const HANDLE process = reinterpret_cast<HANDLE>(ended.watch.waitHandle());
    if (::WaitForSingleObject(process, 90000) != WAIT_OBJECT_0)
        return false;
    ended.pid = ::GetProcessId(process);
    return ended.pid != 0;
}

std::set<std::string> namesIn(const std::string &folder) {
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(dg::test::toFs(folder))) {
        const std::u8string name = entry.path().filename().u8string();
        names.insert(std::string(name.begin(), name.end()));
    }
    return names;
}

// Only the file of a writer that is gone goes: this process is alive, so its file
// stays although nothing holds it open; a process that has ended left its file
// behind. Both the listing of the folder and names handed in are checked.
TEST(WindowsSweep, AsksWhetherTheWriterRuns) {
    EndedProcess ended;
    ASSERT_TRUE(startAndEnd(ended));
    for (const char *folderName : {"plain", "Donjons \xc3\xa9\xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac"}) {
        for (const bool listed : {true, false}) {
            SCOPED_TRACE(std::string(folderName) + (listed ? " listed" : " named"));
            ScratchFolder tmp;
            const std::string folder = tmp.makeFolder(folderName);
            const std::string live = temporaryOf("dungeon-generator.ini", ::GetCurrentProcessId());
            const std::string gone = temporaryOf("dungeon-generator.ini", ended.pid);
            const std::string never = temporaryOf("style.ini", 99999999);
            for (const std::string &name : {live, gone, never, std::string("notes.txt")})
                writeBytes(folder + name, "x");
            // A folder with a temporary's name is no file.
            tmp.makeFolder(std::string(folderName) + "\\" + temporaryOf("d", 99999999));

            const int removed =
                listed ? fs::removeAbandonedTemporaries(folder)
                       : fs::removeAbandonedTemporaries(folder, {live, gone, never, std::string("notes.txt")});
            EXPECT_EQ(removed, 2);
            EXPECT_EQ(namesIn(folder), (std::set<std::string>{live, "notes.txt", temporaryOf("d", 99999999)}));
        }
    }
}

// A live writer's temporary file between its close and the replace: another window's
// sweep leaves it, and the write goes through.
TEST(WindowsSweep, LiveWriterBetweenCloseAndReplace) {
    ScratchFolder tmp;
    const std::string file = tmp.path("dungeon-generator.ini");
    writeBytes(file, "[settings]\r\n");
    const std::string pending = tmp.path("") + temporaryOf("dungeon-generator.ini", ::GetCurrentProcessId());
    writeBytes(pending, "[settings]\r\nflagT=1\r\n"); // closed, not yet moved into place
    EXPECT_EQ(fs::removeAbandonedTemporaries(tmp.path("")), 0);
    ASSERT_TRUE(::MoveFileExW(dg::test::toFs(pending).wstring().c_str(), dg::test::toFs(file).wstring().c_str(),
                              MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(readBytes(file), "[settings]\r\nflagT=1\r\n");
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

    ASSERT_TRUE(dg::test::setReadOnly(file));
    EXPECT_FALSE(fs::writeFileAtomic(file, "changed"));
    EXPECT_FALSE(fs::deleteFile(file));
    writeBytes(tmp.path("other.ini"), "other");
    EXPECT_FALSE(fs::copyFile(tmp.path("other.ini"), file));
    EXPECT_EQ(fs::readFile(file), "new contents");
    dg::test::setReadOnly(file, false);
}

// A file that another program holds open without letting it be deleted cannot be
// replaced: it is written in place, stays the same file, and its journal goes once the
// write is done.
TEST(InPlaceWriteWinTest, HeldFileIsWrittenInPlaceThroughItsJournal) {
    ScratchFolder tmp;
    const std::string file = tmp.path("") + "dungeon-generator.ini";
    writeBytes(file, "[settings]\r\nflagT=0\r\n");
    const auto identity = dg::fs::detail::fileIdentity(file);
    ASSERT_TRUE(identity);
    {
        const HANDLE held = ::CreateFileW(dg::test::toFs(file).wstring().c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const bool written = fs::writeFileAtomic(file, "[settings]\r\nflagT=1\r\n");
        ::CloseHandle(held);
        ASSERT_TRUE(written);
    }
    EXPECT_EQ(readBytes(file), "[settings]\r\nflagT=1\r\n");
    EXPECT_EQ(dg::fs::detail::fileIdentity(file), identity);
    // Neither the journal nor a temporary file of ours is left (Wine's ReplaceFile
    // leaves files of its own, "rf*.tmp", when it cannot replace).
    for (const std::string &name : namesIn(tmp.path("")))
        EXPECT_EQ(name.find(".~dg"), std::string::npos) << name;
    EXPECT_TRUE(namesIn(tmp.path("")).contains("dungeon-generator.ini"));
}

} // namespace
