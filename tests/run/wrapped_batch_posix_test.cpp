// The wrapped batch file on Linux: file permissions and a real /bin/sh run of it.
#include "run/wrapped_batch.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <fstream>
#include <new>
#include <sys/resource.h>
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

// A generator's batch file of any size is copied through, never held whole: with the
// process's data limited to a few megabytes more than it uses now, a batch file of
// 48 MB (one line without an end, the hardest case for a reader of lines) is wrapped.
TEST(WriteWrappedBatch, MemoryDoesNotGrowWithTheBatchFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own memory does not fit a data limit";
#endif
    ScratchFolder tmp;
    const std::string run = tmp.path("wrapped.bat"), batch = tmp.path("gen.bat");
    constexpr off_t kSize = 48 << 20;
    {
        const int fd = ::open(batch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize - 1), 0); // a sparse file: no disk for its zeros
        ASSERT_EQ(::pwrite(fd, "x", 1, kSize - 1), 1);
        ::close(fd);
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The data segment and private mappings in use, from /proc, plus 16 MB.
        std::ifstream status("/proc/self/status");
        std::string line;
        long dataKb = -1;
        while (std::getline(status, line))
            if (line.rfind("VmData:", 0) == 0)
                dataKb = std::stol(line.substr(7));
        if (dataKb < 0)
            ::_exit(3);
        const rlim_t limit = static_cast<rlim_t>(dataKb + 16 * 1024) * 1024;
        const rlimit data{limit, limit};
        if (::setrlimit(RLIMIT_DATA, &data) != 0)
            ::_exit(4);
        try {
            ::_exit(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix) ? 0 : 1);
        } catch (const std::bad_alloc &) {
            ::_exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the wrap failed, 2: it ran out of memory";
    struct stat st {};
    ASSERT_EQ(::stat(run.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, static_cast<off_t>(std::string("cd '/o/' || exit 1\nPATH='/p/':\"$PATH\"\n").size()) + kSize + 1);
}

// A batch file that is no regular file (a FIFO nobody writes) fails at once, without
// waiting for a writer, and leaves the old wrapped file.
TEST(WriteWrappedBatch, FifoFailsAtOnce) {
    ScratchFolder tmp;
    const std::string run = tmp.path("wrapped.bat"), batch = tmp.path("gen.bat");
    writeBytes(run, "old");
    ASSERT_EQ(::mkfifo(batch.c_str(), 0600), 0);
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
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
