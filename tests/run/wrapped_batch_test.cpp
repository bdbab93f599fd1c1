// The wrapped batch file: its lines, its file and a real /bin/sh run of it.
#include "run/wrapped_batch.h"
#include "platform/files.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_folder.h"

namespace {

using dg::path::Flavor;
using dg::run::wrapBatchLines;
using dg::test::readBytes;
using dg::test::TempFolder;
using dg::test::writeBytes;
using Lines = std::vector<std::string>;

struct WrapCase {
    Flavor flavor;
    const char *outputDir;
    const char *programDir;
    Lines wrapped;
};

const WrapCase wrapCases[] = {
    {Flavor::Windows, "D:\\Out\\", "C:\\Gen\\",
     {"cd /d D:\\Out\\ || exit /b 1", "path=C:\\Gen\\", "assemble a b", "del *.tmp"}},
    {Flavor::Windows, "D:\\My 'Out'\\", "C:\\Program Files\\Gen\\",
     {"cd /d D:\\My 'Out'\\ || exit /b 1", "path=C:\\Program Files\\Gen\\", "assemble a b", "del *.tmp"}},
    {Flavor::Posix, "/home/u/out/", "/opt/gen/",
     {"cd '/home/u/out/' || exit 1", "PATH='/opt/gen/':\"$PATH\"", "assemble a b", "del *.tmp"}},
    {Flavor::Posix, "/home/u/it's out/", "/opt/a $b \"c\"/",
     {"cd '/home/u/it'\\''s out/' || exit 1", "PATH='/opt/a $b \"c\"/':\"$PATH\"", "assemble a b", "del *.tmp"}},
};

TEST(WrapBatchLines, Table) {
    const Lines generator{"assemble a b", "del *.tmp"};
    for (const WrapCase &c : wrapCases) {
        SCOPED_TRACE(c.outputDir);
        EXPECT_EQ(wrapBatchLines(generator, c.outputDir, c.programDir, c.flavor), c.wrapped);
    }
    EXPECT_EQ(dg::run::batchLineEnd(Flavor::Windows), "\r\n");
    EXPECT_EQ(dg::run::batchLineEnd(Flavor::Posix), "\n");
}

TEST(WriteWrappedBatch, FileBytes) {
    TempFolder tmp;
    const std::string batch = tmp.path() + "run_it.bat", run = tmp.path() + "wrapped.bat";
    // CR-only, CR LF and LF line ends in one file, last line without one.
    writeBytes(batch, "one\rtwo\r\nthree\nfour");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "cd '/o/' || exit 1\nPATH='/p/':\"$PATH\"\none\ntwo\nthree\nfour\n");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "D:\\o\\", "C:\\p\\", Flavor::Windows));
    EXPECT_EQ(readBytes(run), "cd /d D:\\o\\ || exit /b 1\r\npath=C:\\p\\\r\none\r\ntwo\r\nthree\r\nfour\r\n");
    // An empty batch file still gives the two leading lines.
    writeBytes(batch, "");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "cd '/o/' || exit 1\nPATH='/p/':\"$PATH\"\n");
}

TEST(WriteWrappedBatch, Failures) {
    TempFolder tmp;
    const std::string batch = tmp.path() + "run_it.bat", run = tmp.path() + "wrapped.bat";
    writeBytes(run, "old");
    // No batch file (or a folder in its place): nothing is written.
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    tmp.folder("run_it.bat");
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "old");

    const std::string realBatch = tmp.path() + "gen.bat";
    writeBytes(realBatch, "echo\n");
    // A read-only target and a target in a missing folder fail; the old file stays.
    ::chmod(run.c_str(), 0444);
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, realBatch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "old");
    EXPECT_FALSE(dg::run::writeWrappedBatch(tmp.path() + "no such folder/w.bat", realBatch, "/o/", "/p/",
                                            Flavor::Posix));
}

// Runs `/bin/sh script` in folder `cwd` and returns its exit status, or -1 when it
// did not end within the time-out.
int runShell(const std::string &script, const std::string &cwd) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        ::execl("/bin/sh", "sh", script.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    if (pid < 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WriteWrappedBatch, RunsUnderShInFoldersWithBlanksAndQuotes) {
    TempFolder tmp;
    const std::string prog = tmp.folder("program dir 'q' $HOME");
    const std::string out = tmp.folder("out dir it's \"x\"");
    const std::string elsewhere = tmp.folder("elsewhere");

    // A tool in the program folder, found only through the search path the wrapper sets.
    const std::string tool = prog + "assemble_levels";
    writeBytes(tool, "#!/bin/sh\nprintf 'assembled %s\\n' \"$1\" > \"$2\"\n");
    ::chmod(tool.c_str(), 0755);

    // The generator's batch file, written with CR LF as a generator would.
    const std::string batch = out + "run_it.bat";
    writeBytes(batch, "assemble_levels Crypt Crypt.esp\r\npwd > where.txt\r\nrm -f level.tmp\r\n");
    writeBytes(out + "level.tmp", "temporary");
    writeBytes(elsewhere + "level.tmp", "not ours");

    const std::string run = prog + "dungeon-generator.bat";
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, out, prog, Flavor::Posix));
    ASSERT_EQ(runShell(run, elsewhere), 0);

    EXPECT_EQ(readBytes(out + "Crypt.esp"), "assembled Crypt\n");
    const auto where = readBytes(out + "where.txt");
    ASSERT_TRUE(where);
    EXPECT_TRUE(std::filesystem::equivalent(where->substr(0, where->size() - 1), out));
    EXPECT_FALSE(dg::test::exists(out + "level.tmp"));
    EXPECT_EQ(readBytes(elsewhere + "level.tmp"), "not ours");

    // With the output folder gone, nothing runs in the folder the shell started in.
    std::filesystem::remove_all(out);
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, prog + "gone.bat", out, prog, Flavor::Posix) == false);
    const std::vector<std::string> wrapped =
        dg::run::wrapBatchLines({"rm -f level.tmp"}, out, prog, Flavor::Posix);
    ASSERT_TRUE(dg::fs::saveLines(run, wrapped, "\n"));
    EXPECT_NE(runShell(run, elsewhere), 0);
    EXPECT_EQ(readBytes(elsewhere + "level.tmp"), "not ours");
}

} // namespace
