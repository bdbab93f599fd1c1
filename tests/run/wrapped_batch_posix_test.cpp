// The wrapped batch file on Linux: file permissions and a real /bin/sh run of it.
#include "run/wrapped_batch.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

namespace {

using dg::path::Flavor;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

TEST(WriteWrappedBatch, ReadOnlyTargetStays) {
    ScratchFolder tmp;
    const std::string run = tmp.path("wrapped.bat"), realBatch = tmp.path("gen.bat");
    writeBytes(run, "old");
    writeBytes(realBatch, "echo\n");
    ::chmod(run.c_str(), 0444);
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, realBatch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "old");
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
    int status = 0;
    if (!dg::test::waitFor([&] { return ::waitpid(pid, &status, WNOHANG) != 0; })) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WriteWrappedBatch, RunsUnderShInFoldersWithBlanksAndQuotes) {
    ScratchFolder tmp;
    const std::string prog = tmp.makeFolder("program dir 'q' $HOME");
    const std::string out = tmp.makeFolder("out dir it's \"x\"");
    const std::string elsewhere = tmp.makeFolder("elsewhere");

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
    const std::string where = readBytes(out + "where.txt");
    ASSERT_FALSE(where.empty());
    EXPECT_TRUE(std::filesystem::equivalent(where.substr(0, where.size() - 1), out));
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
