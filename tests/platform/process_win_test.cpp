// How batch files are started on Windows, and the result codes of starts that fail:
// real starts through cmd.exe (under Wine here) of .bat and .cmd in any letter case,
// in folders whose names cmd would expand or that hold letters outside ASCII, and
// files that another program holds open.
#include "platform/files.h"
#include "platform/process.h"
#include "platform/process_win.h"

#include <chrono>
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
namespace proc = dg::proc;

// Wine's cmd expands the value of a variable once more (Windows' cmd never does); the
// tests say where that shows.
bool underWine() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The exit code of a started process once it has ended; nothing when it did not end
// within the time-out.
std::optional<DWORD> exitCode(const proc::ProcessWatch &watch) {
    if (!watch.watching())
        return std::nullopt;
    const HANDLE process = reinterpret_cast<HANDLE>(watch.waitHandle());
    if (::WaitForSingleObject(process, 90000) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    if (!::GetExitCodeProcess(process, &code))
        return std::nullopt;
    return code;
}

// A start's result code, and the system's error when it failed: a failed start
// under Wine names the cause only there.
std::string startFailure(int code) {
    return dg::proc::started(code) ? std::string() : "start result " + std::to_string(code) + ", system error " +
                                            std::to_string(::GetLastError());
}

// A file held open by us without any sharing, as a virus scanner may hold a new file.
class Held {
public:
    explicit Held(const std::string &path)
        : m_handle(::CreateFileW(dg::test::toFs(path).wstring().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Held() { release(); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    bool held() const { return m_handle != INVALID_HANDLE_VALUE; }
    void release() {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

// Program folders whose names hold what cmd reads on its command line: defined
// variables (OS is always defined), a doubled %, ! and ^, & and parentheses.
const char *const kFolders[] = {"p %OS%", "p %PATH% & %USERNAME% (x)", "p %%OS%% !OS! ^x;y"};

// The wrapped batch file lies in the program folder, which is current when it is
// started: it runs there whatever the folder's name holds, and its exit code comes back.
TEST(BatchStart, RunsFromAnyCurrentFolder) {
    for (const char *name : kFolders) {
        SCOPED_TRACE(name);
        ScratchFolder tmp;
        const std::string folder = tmp.makeFolder(name);
        writeBytes(folder + "dungeon-generator.bat", "@echo ran>ran.txt\r\n@exit /b 7\r\n");
        fs::setCurrentDir(folder);
        proc::ProcessWatch watch;
        ASSERT_GE(proc::startProcess(folder + "dungeon-generator.bat", "", proc::kSwHide, watch), 32);
        EXPECT_EQ(exitCode(watch), 7u);
        EXPECT_EQ(readBytes(folder + "ran.txt"), "ran\r\n");
        fs::setCurrentDir(tmp.path(""));
    }
}

// A batch file in another folder is named to cmd by its whole path, which cmd gets
// through a variable and so never expands. Wine's cmd expands the variable's value
// once more: there a folder holding a % that names a defined variable is not found (cmd ends with an
// error and the file does not run), which no folder of the program can meet, since
// the program starts its batch files from their own folder.
TEST(BatchStart, RunsFromAnotherFolder) {
    for (const char *name : kFolders) {
        SCOPED_TRACE(name);
        ScratchFolder tmp;
        const std::string folder = tmp.makeFolder(name), start = tmp.makeFolder("start");
        writeBytes(folder + "run.bat", "@echo ran>ran.txt\r\n@exit /b 7\r\n");
        fs::setCurrentDir(start);
        proc::ProcessWatch watch;
        ASSERT_GE(proc::startProcess(folder + "run.bat", "", proc::kSwHide, watch), 32);
        const std::optional<DWORD> code = exitCode(watch);
        ASSERT_TRUE(code);
        const bool expandedByWine = underWine() && std::string(name).find('%') != std::string::npos;
        if (expandedByWine) {
            EXPECT_NE(*code, 7u);
            EXPECT_FALSE(dg::test::exists(start + "ran.txt"));
        } else {
            EXPECT_EQ(*code, 7u);
            EXPECT_EQ(readBytes(start + "ran.txt"), "ran\r\n");
        }
        fs::setCurrentDir(tmp.path(""));
    }
}

// cmd gets no text of the path or the arguments on its command line, and no AutoRun
// command of the registry runs first (/d); extensions are on for cd /d and exit /b.
// (Wine's cmd runs no AutoRun command at all, so only the words show /d here.)
TEST(BatchStart, CommandLineOfCmd) {
    EXPECT_EQ(proc::win::batchCommandLine(L"C:\\Windows\\system32\\cmd.exe", false),
              L"\"C:\\Windows\\system32\\cmd.exe\" /d /e:on /v:off /s /c \"\"%DG_RUN_BAT%\"\"");
    EXPECT_EQ(proc::win::batchCommandLine(L"C:\\Windows\\system32\\cmd.exe", true),
              L"\"C:\\Windows\\system32\\cmd.exe\" /d /e:on /v:off /s /c \"\"%DG_RUN_BAT%\" %DG_RUN_ARGS%\"");
}

// .bat and .cmd in any letter case go through cmd.exe, which gets the argument text.
TEST(BatchStart, AnyLetterCaseThroughCmd) {
    ScratchFolder tmp;
    fs::setCurrentDir(tmp.path(""));
    for (const char *name : {"a b.bat", "UPPER.BAT", "c & d.Cmd"}) {
        SCOPED_TRACE(name);
        const std::string marker = std::string(name) + ".txt";
        writeBytes(tmp.path(name), "@echo %1>\"%~2\"\r\n");
        proc::ProcessWatch watch;
        const int code = proc::startProcess(tmp.path(name), "\"x & y\" \"" + marker + "\"", proc::kSwHide, watch);
        ASSERT_GE(code, 32) << startFailure(code);
        EXPECT_EQ(exitCode(watch), 0u);
        EXPECT_EQ(readBytes(tmp.path(marker)), "\"x & y\"\r\n");
    }
}

// A batch file in a folder outside ASCII, started by its UTF-8 path, runs in that
// folder: the start takes the core's UTF-8 text.
TEST(BatchStart, FolderAndNameOutsideAscii) {
    ScratchFolder tmp;
    const std::string folder = tmp.makeFolder("Donjons \xc3\xa9\xe2\x82\xac \xe6\x97\xa5\xe6\x9c\xac\\niveau \xc3\xbc");
    writeBytes(folder + "lance \xc3\xa9.bat", "@echo ran>ran.txt\r\n");
    fs::setCurrentDir(folder);
    proc::ProcessWatch watch;
    const int code = proc::startProcess(folder + "lance \xc3\xa9.bat", "", proc::kSwHide, watch);
    ASSERT_GE(code, 32) << startFailure(code);
    EXPECT_EQ(exitCode(watch), 0u);
    EXPECT_EQ(readBytes(folder + "ran.txt"), "ran\r\n");
    fs::setCurrentDir(tmp.path(""));
}

// The folder given to the start comes first on the started process's search path,
// quoted when it holds ';', and the inherited search path follows unchanged; ours
// stays as it was.
TEST(BatchStart, SearchPathFirst) {
    for (const char *name : {"tools", "tools; & (1) %OS%"}) {
        SCOPED_TRACE(name);
        ScratchFolder tmp;
        const std::string tools = tmp.makeFolder(name), start = tmp.makeFolder("start");
        writeBytes(tools + "dgtool.bat", "@echo tool %1>tool.txt\r\n");
        writeBytes(start + "run.bat", "@call dgtool fine\r\n");
        fs::setCurrentDir(start);
        wchar_t before[32768];
        const DWORD n = ::GetEnvironmentVariableW(L"PATH", before, 32768);
        proc::ProcessWatch watch;
        ASSERT_GE(proc::startProcess(start + "run.bat", "", proc::kSwHide, watch, tools), 32);
        EXPECT_EQ(exitCode(watch), 0u);
        EXPECT_EQ(readBytes(start + "tool.txt"), "tool fine\r\n");
        wchar_t after[32768];
        EXPECT_EQ(::GetEnvironmentVariableW(L"PATH", after, 32768), n);
        EXPECT_EQ(std::wstring(after), std::wstring(before));
        fs::setCurrentDir(tmp.path(""));
    }
}

// The result code of each error that a start can meet, as WinExec gives it: an error
// below 32 is its own code, a lock of another program is 26, and no error becomes 0
// ("no memory or resources") unless it says so.
TEST(StartResultCodes, Table) {
    ScratchFolder tmp;
    struct Case {
        DWORD error;
        std::string path;
        int code;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, tmp.path("missing.exe"), proc::kFileNotFound},
        {ERROR_FILE_NOT_FOUND, tmp.path("no folder\\missing.exe"), proc::kPathNotFound},
        {ERROR_INVALID_NAME, tmp.path("a?b.exe"), proc::kFileNotFound},
        {ERROR_PATH_NOT_FOUND, tmp.path("x.exe"), proc::kPathNotFound},
        {ERROR_INVALID_DRIVE, "Q:\\x.exe", proc::kPathNotFound},
        {ERROR_BAD_NETPATH, "\\\\nobody\\share\\x.exe", proc::kPathNotFound},
        {ERROR_BAD_NET_NAME, "\\\\server\\none\\x.exe", proc::kPathNotFound},
        {ERROR_DIRECTORY, tmp.path("x.exe"), proc::kPathNotFound},
        {ERROR_ACCESS_DENIED, tmp.path("x.exe"), proc::kAccessDenied},
        {proc::win::kErrorElevationRequired, tmp.path("setup.exe"), proc::kAccessDenied},
        {ERROR_ACCESS_DISABLED_BY_POLICY, tmp.path("x.exe"), proc::kAccessDenied},
        {proc::win::kErrorVirusInfected, tmp.path("x.exe"), proc::kAccessDenied},
        {ERROR_SHARING_VIOLATION, tmp.path("x.exe"), proc::kSharingViolation},
        {ERROR_LOCK_VIOLATION, tmp.path("x.exe"), proc::kSharingViolation},
        {ERROR_NOT_ENOUGH_MEMORY, tmp.path("x.exe"), proc::kOutOfMemory},
        {ERROR_OUTOFMEMORY, tmp.path("x.exe"), proc::kOutOfMemory},
        {ERROR_COMMITMENT_LIMIT, tmp.path("x.exe"), proc::kOutOfMemory},
        {ERROR_NO_SYSTEM_RESOURCES, tmp.path("x.exe"), proc::kNoResources},
        {ERROR_BAD_EXE_FORMAT, tmp.path("x.exe"), proc::kBadFormat},
        {ERROR_EXE_MACHINE_TYPE_MISMATCH, tmp.path("x.exe"), proc::kBadFormat},
        {ERROR_INVALID_EXE_SIGNATURE, tmp.path("x.exe"), proc::kBadFormat},
        {ERROR_NOT_READY, "A:\\x.exe", 21},
        {ERROR_WRITE_PROTECT, tmp.path("x.exe"), 19},
        {ERROR_FILENAME_EXCED_RANGE, tmp.path("x.exe"), proc::kBadFormat},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.error) + " " + c.path);
        EXPECT_EQ(proc::win::resultCodeFor(c.error, c.path), c.code);
    }
}

// The result codes of real starts, as WinExec gives them.
TEST(StartResultCodes, RealStarts) {
    ScratchFolder tmp;
    fs::setCurrentDir(tmp.path(""));
    writeBytes(tmp.path("not a program.exe"), "plain text, no program");
    const std::string sub = tmp.makeFolder("sub");
    struct Case {
        std::string program;
        int code;
    } cases[] = {
        {tmp.path("missing.exe"), proc::kFileNotFound},
        {tmp.path("no folder\\missing.exe"), proc::kPathNotFound},
        {tmp.path("missing.bat"), proc::kFileNotFound},
        {tmp.path("no folder\\missing.CMD"), proc::kPathNotFound},
        {tmp.path("not a program.exe"), proc::kBadFormat},
        {sub.substr(0, sub.size() - 1) + ".bat", proc::kFileNotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(proc::startProcess(c.program, "", proc::kSwHide), c.code);
    }
    // A folder named like a batch file is no batch file.
    tmp.makeFolder("folder.bat");
    EXPECT_EQ(proc::startProcess(tmp.path("folder.bat"), "", proc::kSwHide), proc::kAccessDenied);
}

// A program or a batch file that another program holds without sharing it: reported
// as a sharing violation, never as started and never as "no resources". The batch
// file is checked the way cmd will open it, after the short wait every file operation
// gives a lock; one that is let go within it starts.
TEST(StartResultCodes, HeldFiles) {
    ScratchFolder tmp;
    fs::setCurrentDir(tmp.path(""));
    const std::string self = fs::programFilePath();
    const std::string program = tmp.path("held.exe");
    ASSERT_TRUE(::CopyFileW(dg::test::toFs(self).wstring().c_str(), dg::test::toFs(program).wstring().c_str(),
                            FALSE));
    const std::string batch = tmp.path("held.bat");
    writeBytes(batch, "@echo ran>ran.txt\r\n");
    {
        Held exe(program), bat(batch);
        ASSERT_TRUE(exe.held());
        ASSERT_TRUE(bat.held());
        EXPECT_EQ(proc::startProcess(program, "--gtest_list_tests", proc::kSwHide), proc::kSharingViolation);
        EXPECT_EQ(proc::startProcess(batch, "", proc::kSwHide), proc::kSharingViolation);
    }
    Held bat(batch);
    ASSERT_TRUE(bat.held());
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bat.release();
    });
    proc::ProcessWatch watch;
    const int code = proc::startProcess(batch, "", proc::kSwHide, watch);
    letGo.join();
    ASSERT_GE(code, 32);
    EXPECT_EQ(exitCode(watch), 0u);
    EXPECT_EQ(readBytes(tmp.path("ran.txt")), "ran\r\n");
}

} // namespace
