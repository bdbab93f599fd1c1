// The wrapped batch file on Windows: real runs of it by cmd.exe, through the process
// start, in folders whose names hold cmd's special characters.
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/process.h"
#include "run/wrapped_batch.h"

#include <cstdint>
#include <optional>

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

namespace {

using dg::path::Flavor;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

// Waits for a file to hold a whole line (its writer ends it with CR LF); nullopt when
// it did not within the time-out.
std::optional<std::string> waitForLine(const std::string &path) {
    std::optional<std::string> bytes;
    if (!dg::test::waitFor([&] {
            bytes = dg::test::bytesNow(path);
            return bytes && bytes->size() >= 2 && bytes->ends_with("\r\n");
        }))
        return std::nullopt;
    return bytes->substr(0, bytes->size() - 2);
}

// Runs the wrapped batch file the way the run does (started by the process start with
// the program folder first on its search path), inside an outer batch file that writes
// the wrapped file's exit code to status.txt in start once it has ended. Returns that
// code.
std::optional<std::string> runWrapped(const std::string &run, const std::string &start, const std::string &prog) {
    const std::string outer = start + "outer.bat";
    // cmd reads this file in its code page of old too: the short form of the path.
    writeBytes(outer, "@call " + dg::run::cmdQuote(dg::fs::shortPath(run)) + "\r\n@>" + dg::run::cmdQuote(start + "status.txt") +
                          " echo %errorlevel%\r\n");
    dg::fs::setCurrentDir(start);
    dg::proc::ProcessWatch watch;
    if (!dg::proc::started(dg::proc::startProcess(outer, "", dg::proc::kSwHide, watch, prog)))
        return std::nullopt;
    return waitForLine(start + "status.txt");
}

// Sets a variable of this process for the time of a test.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t *name, const std::wstring &value) : m_name(name) {
        wchar_t old[32768];
        const DWORD n = ::GetEnvironmentVariableW(name, old, 32768);
        m_had = n > 0 && n < 32768;
        if (m_had)
            m_old.assign(old, n);
        ::SetEnvironmentVariableW(name, value.c_str());
    }
    ~ScopedVariable() { ::SetEnvironmentVariableW(m_name, m_had ? m_old.c_str() : nullptr); }
    ScopedVariable(const ScopedVariable &) = delete;
    ScopedVariable &operator=(const ScopedVariable &) = delete;
    const std::wstring &old() const { return m_old; }

private:
    const wchar_t *m_name;
    bool m_had = false;
    std::wstring m_old;
};

struct FolderCase {
    const char *program;
    const char *output;
};

// Every character that cmd reads as an operator, an escape or a variable and that a
// Windows file name may hold, a blank, a ';' in the search path entry, and a
// drive-root-like short folder. (| < > and " cannot be in a Windows file name.)
const FolderCase folderCases[] = {
    {"prog", "out"},
    {"prog & md owned (1)", "out & md owned"},
    {"p %PATH% ^x !y", "o %CD% ^& !z! (2)"},
    {"semi;colon & 100%", "o;u,t=v"},
    // Outside ASCII: named by the short form, which the system keeps for it.
    {"Programme \xc3\xa9\xe2\x82\xac", "Donjons \xe6\x97\xa5 & \xc3\xbc"},
};

TEST(WrappedBatchUnderCmd, RunsInTheOutputFolderWithTheProgramFolderFirst) {
    for (const FolderCase &c : folderCases) {
        SCOPED_TRACE(c.output);
        ScratchFolder tmp;
        const std::string prog = tmp.makeFolder(c.program), out = tmp.makeFolder(c.output);
        const std::string start = tmp.makeFolder("start");
        // A tool found only through the search path, writing into the current folder.
        writeBytes(prog + "dgtool.bat", "@echo tool %1>tool.txt\r\n");
        writeBytes(out + "level.tmp", "temporary");
        writeBytes(start + "level.tmp", "not ours");
        writeBytes(out + "run_it.bat", "@call dgtool fine\r\n@del level.tmp\r\n@cd>where.txt\r\n");

        const std::string run = prog + "dungeon-generator.bat";
        ASSERT_TRUE(dg::run::writeWrappedBatch(run, out + "run_it.bat", out, prog, Flavor::Windows));
        EXPECT_EQ(runWrapped(run, start, prog), "0");
        EXPECT_EQ(readBytes(out + "tool.txt"), "tool fine\r\n");
        EXPECT_FALSE(dg::test::exists(out + "level.tmp"));
        EXPECT_EQ(readBytes(start + "level.tmp"), "not ours");
        // cd prints the folder (in its short form where the batch file named it so).
        const std::string where = readBytes(out + "where.txt");
        ASSERT_GT(where.size(), 2u);
        EXPECT_TRUE(dg::fs::sameFile(where.substr(0, where.size() - 2), out)) << where;
        for (const std::string &folder : {tmp.path(""), out, start, prog})
            EXPECT_FALSE(dg::test::exists(folder + "owned"));
    }
}

// An inherited search path whose entries hold quotes and cmd's operators is never read
// as commands: a quoted entry with & would end a quoted "set PATH=...;%PATH%" early
// and run the rest. The program folder comes first, then the inherited entries as they
// were, so that a tool on them (a system tool) is still found.
TEST(WrappedBatchUnderCmd, InheritedSearchPathIsNeverRun) {
    ScratchFolder tmp;
    const std::string prog = tmp.makeFolder("prog"), out = tmp.makeFolder("out"), start = tmp.makeFolder("start");
    const std::string other = tmp.makeFolder("other & tools (x86)");
    writeBytes(prog + "dgtool.bat", "@echo tool %1>tool.txt\r\n");
    writeBytes(other + "othertool.bat", "@echo other %1>other.txt\r\n");
    const std::wstring hostile = L"C:\\nowhere;\"C:\\T (x86)\\A&md owned&rem B\";" +
                                 dg::test::toFs(other.substr(0, other.size() - 1)).wstring() + L";%OS%;x^&md owned2";
    writeBytes(out + "run_it.bat", "@call dgtool fine\r\n@call othertool found\r\n@path>path.txt\r\n");
    const std::string run = prog + "dungeon-generator.bat";
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, out + "run_it.bat", out, prog, Flavor::Windows));
    {
        ScopedVariable path(L"PATH", hostile + L";" + [] {
            wchar_t old[32768];
            const DWORD n = ::GetEnvironmentVariableW(L"PATH", old, 32768);
            return std::wstring(old, n < 32768 ? n : 0);
        }());
        EXPECT_EQ(runWrapped(run, start, prog), "0");
    }
    EXPECT_EQ(readBytes(out + "tool.txt"), "tool fine\r\n");
    EXPECT_EQ(readBytes(out + "other.txt"), "other found\r\n");
    const std::string seen = readBytes(out + "path.txt");
    EXPECT_EQ(seen.rfind("PATH=" + prog + ";C:\\nowhere;\"C:\\T (x86)\\A&md owned&rem B\";", 0), 0u) << seen;
    for (const std::string &folder : {tmp.path(""), out, start, prog, other})
        for (const char *name : {"owned", "owned2", "B"})
            EXPECT_FALSE(dg::test::exists(folder + name)) << folder + name;
}

// With the output folder gone, nothing of the generator's runs anywhere.
TEST(WrappedBatchUnderCmd, StopsWhenTheOutputFolderIsMissing) {
    ScratchFolder tmp;
    const std::string prog = tmp.makeFolder("prog"), start = tmp.makeFolder("start");
    const std::string out = tmp.path("gone & gone") + dg::test::kPathSep;
    writeBytes(prog + "level.tmp", "not ours");
    writeBytes(start + "level.tmp", "not ours");
    const std::string run = prog + "dungeon-generator.bat";
    ASSERT_TRUE(dg::fs::saveLines(run, dg::run::wrapBatchLines({"@del level.tmp"}, out, prog, Flavor::Windows)));
    EXPECT_EQ(runWrapped(run, start, prog), "1");
    EXPECT_EQ(readBytes(prog + "level.tmp"), "not ours");
    EXPECT_EQ(readBytes(start + "level.tmp"), "not ours");
}

// A network output folder that cannot be reached stops the batch file as a missing
// folder does. (Wine's cmd reaches no network folder at all; on Windows pushd gives a
// reachable one a drive letter and the batch file runs there.)
TEST(WrappedBatchUnderCmd, UnreachableNetworkFolderStops) {
    ScratchFolder tmp;
    const std::string prog = tmp.makeFolder("prog"), start = tmp.makeFolder("start");
    writeBytes(prog + "level.tmp", "not ours");
    writeBytes(start + "level.tmp", "not ours");
    const std::string run = prog + "dungeon-generator.bat";
    ASSERT_TRUE(dg::fs::saveLines(
        run, dg::run::wrapBatchLines({"@del level.tmp"}, "\\\\nowhere\\share\\out\\", prog, Flavor::Windows)));
    EXPECT_EQ(runWrapped(run, start, prog), "1");
    EXPECT_EQ(readBytes(prog + "level.tmp"), "not ours");
    EXPECT_EQ(readBytes(start + "level.tmp"), "not ours");
}

// A drive root as the output folder: the batch file runs there.
TEST(WrappedBatchUnderCmd, DriveRootAsOutputFolder) {
    ScratchFolder tmp;
    const std::string prog = tmp.makeFolder("prog"), start = tmp.makeFolder("start");
    const std::string root = tmp.path("").substr(0, 3); // "C:\"
    ASSERT_EQ(root[1], ':');
    const std::string marker = "dg-root-" + std::to_string(reinterpret_cast<std::uintptr_t>(&tmp) % 100000) + ".txt";
    const std::string run = prog + "dungeon-generator.bat";
    ASSERT_TRUE(dg::fs::saveLines(
        run, dg::run::wrapBatchLines({"@cd>" + marker}, root, prog, Flavor::Windows)));
    EXPECT_EQ(runWrapped(run, start, prog), "0");
    EXPECT_EQ(readBytes(root + marker), root + "\r\n");
    dg::fs::deleteFile(root + marker);
}

} // namespace
