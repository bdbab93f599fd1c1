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
     {"(call ) & cd /d \"D:\\Out\\\" || exit /b 1", "set \"PATH=C:\\Gen\\;%PATH%\"", "assemble a b", "del *.tmp"}},
    {Flavor::Windows, "D:\\My 'Out'\\", "C:\\Program Files\\Gen\\",
     {"(call ) & cd /d \"D:\\My 'Out'\\\" || exit /b 1", "set \"PATH=C:\\Program Files\\Gen\\;%PATH%\"",
      "assemble a b", "del *.tmp"}},
    // Inside quotes cmd takes its operators literally; only % must be doubled.
    {Flavor::Windows, "D:\\a&b|c<d>e^f(g)!h\\", "C:\\x %PATH% y\\",
     {"(call ) & cd /d \"D:\\a&b|c<d>e^f(g)!h\\\" || exit /b 1", "set \"PATH=C:\\x %%PATH%% y\\;%PATH%\"",
      "assemble a b", "del *.tmp"}},
    // A drive root.
    {Flavor::Windows, "E:\\", "C:\\",
     {"(call ) & cd /d \"E:\\\" || exit /b 1", "set \"PATH=C:\\;%PATH%\"", "assemble a b", "del *.tmp"}},
    // A ';' would split the search path entry: quoted, with the quotes and every
    // operator escaped so that cmd sees no quoted run at all.
    {Flavor::Windows, "D:\\o\\", "C:\\semi;colon & 100%^(x)\\",
     {"(call ) & cd /d \"D:\\o\\\" || exit /b 1", "set PATH=^\"C:\\semi;colon ^& 100%%^^^(x^)\\^\";%PATH%",
      "assemble a b", "del *.tmp"}},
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

// A folder that cmd cannot be given literally gives no lines at all, never a line
// that would run something of its own.
TEST(WrapBatchLines, FoldersCmdCannotTake) {
    const Lines generator{"del *.tmp"};
    const std::string bad[] = {"D:\\a\"&calc&\"\\", "D:\\a\r\ncalc\\", std::string("D:\\a\0b\\", 8)};
    for (const std::string &folder : bad) {
        EXPECT_FALSE(dg::run::cmdCanQuote(folder));
        EXPECT_TRUE(wrapBatchLines(generator, folder, "C:\\Gen\\", Flavor::Windows).empty());
        EXPECT_TRUE(wrapBatchLines(generator, "D:\\o\\", folder, Flavor::Windows).empty());
    }
    EXPECT_TRUE(wrapBatchLines(generator, std::string("/a\0b/", 5), "/p/", Flavor::Posix).empty());
    EXPECT_EQ(wrapBatchLines(generator, "/a\"b/", "/p/", Flavor::Posix).size(), 3u);
    EXPECT_TRUE(dg::run::cmdCanQuote("C:\\a&b%c^d!e\\"));
    EXPECT_EQ(dg::run::cmdQuote("C:\\100%\\"), "\"C:\\100%%\\\"");
}

TEST(WriteWrappedBatch, FileBytes) {
    TempFolder tmp;
    const std::string batch = tmp.path() + "run_it.bat", run = tmp.path() + "wrapped.bat";
    // CR-only, CR LF and LF line ends in one file, last line without one.
    writeBytes(batch, "one\rtwo\r\nthree\nfour");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "cd '/o/' || exit 1\nPATH='/p/':\"$PATH\"\none\ntwo\nthree\nfour\n");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "D:\\o\\", "C:\\p\\", Flavor::Windows));
    EXPECT_EQ(readBytes(run), "(call ) & cd /d \"D:\\o\\\" || exit /b 1\r\nset \"PATH=C:\\p\\;%PATH%\"\r\n"
                              "one\r\ntwo\r\nthree\r\nfour\r\n");
    // A folder that cannot be written literally: no file.
    std::filesystem::remove(run);
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, batch, "D:\\\"o\\", "C:\\p\\", Flavor::Windows));
    EXPECT_FALSE(dg::test::exists(run));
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
