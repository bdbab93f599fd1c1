// Process start on what POSIX alone has: a session of its own, /dev/null as standard
// input, no zombie, batch files through /bin/sh, execute bits and program formats.
#include "platform/files.h"
#include "platform/process.h"
#include "platform/spawn_posix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "process_report.h"
#include "tests/support/wait_for.h"

namespace {

namespace stdfs = std::filesystem;
using dg::proc::startProcess;
using dg::test::Args;
using dg::test::kShellTextCases;
using dg::test::Report;
using dg::test::waitFor;

const std::string kHelper = dg::test::reportArgsPath();

// State letter and parent of a process, from /proc/<pid>/stat; state 0 when it is gone.
struct ProcState {
    char state = 0;
    int ppid = 0;
};

ProcState procState(int pid) {
    const std::string stat = dg::test::bytesNow("/proc/" + std::to_string(pid) + "/stat").value_or("");
    const std::size_t close = stat.rfind(')'); // the command name may hold blanks and parentheses
    ProcState s;
    if (close == std::string::npos)
        return s;
    std::istringstream rest(stat.substr(close + 1));
    rest >> s.state >> s.ppid;
    return s;
}

std::vector<int> zombieChildrenOfThisProcess() {
    std::vector<int> zombies;
    for (const auto &entry : stdfs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const ProcState s = procState(std::stoi(name));
        if (s.state == 'Z' && s.ppid == getpid())
            zombies.push_back(std::stoi(name));
    }
    return zombies;
}

class StartProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = stdfs::current_path();
        stdfs::current_path(m_dir);
        // Our own standard input becomes a pipe, so a program that inherited it
        // instead of getting /dev/null shows.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        m_savedStdin = dup(STDIN_FILENO);
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
        m_stdinWriter = fds[1];
    }
    void TearDown() override {
        dup2(m_savedStdin, STDIN_FILENO);
        close(m_savedStdin);
        close(m_stdinWriter);
        stdfs::current_path(m_previous);
    }

    // Starts a program that runs the helper and returns the helper's report.
    Report run(const std::string &program, const std::string &arguments) {
        stdfs::remove(m_dir / "report.out");
        const int code = startProcess(program, arguments, dg::proc::kSwHide);
        EXPECT_EQ(code, dg::proc::kStarted) << program << " " << arguments;
        if (!dg::proc::started(code))
            return {};
        EXPECT_TRUE(waitFor([&] { return stdfs::exists(m_dir / "report.out"); }))
            << program << " " << arguments;
        return dg::test::parseReport(dg::test::readBytes((m_dir / "report.out").string()));
    }

    void writeFile(const stdfs::path &path, const std::string &bytes, stdfs::perms mode) {
        std::ofstream(path, std::ios::binary) << bytes;
        stdfs::permissions(path, mode);
    }

    dg::test::ScratchFolder m_scratch;
    const stdfs::path m_dir = dg::test::toFs(m_scratch.folder());
    stdfs::path m_previous;
    int m_savedStdin = -1;
    int m_stdinWriter = -1;
};

TEST_F(StartProcessTest, ProgramRunsDetachedWithNullInput) {
    const Report r = run(kHelper, "x");
    EXPECT_EQ(r.args, Args{"x"});
    EXPECT_EQ(r.stdinTarget, "/dev/null");
    EXPECT_NE(r.sid, std::to_string(getsid(0))) << "the program must run in a session of its own";
}

TEST_F(StartProcessTest, BatchFileIsRunBySh) {
    // Mode 0644: only an interpreter can run it, an exec of the file itself could not.
    const stdfs::path script = m_dir / "my script.BAT";
    writeFile(script, "exec '" + kHelper + "' \"$@\"\n",
              stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                  stdfs::perms::others_read);
    for (const auto &c : kShellTextCases) {
        const Report r = run(script.string(), c.text);
        EXPECT_EQ(r.args, c.expected) << "text: " << c.text;
        EXPECT_EQ(r.stdinTarget, "/dev/null");
    }
    EXPECT_FALSE(stdfs::exists(m_dir / "pwned")) << "a shell saw the argument text";

    // Either interpreter extension, any case, relative to the current folder.
    stdfs::copy_file(script, m_dir / "-second.cmd");
    EXPECT_EQ(run("-second.cmd", "x y").args, (Args{"x", "y"}));
}

TEST_F(StartProcessTest, ExecuteBitAndFormatGiveResultCodes) {
    const auto rw = stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                    stdfs::perms::others_read;
    // No execute bit at all: refused even for root.
    writeFile(m_dir / "not-executable", "#!/bin/sh\nexit 0\n", rw);
    // Execute bit, but neither a program format nor a script with #!.
    writeFile(m_dir / "garbage", "just text, no program\n\x01\x02\x03",
              rw | stdfs::perms::owner_exec | stdfs::perms::group_exec | stdfs::perms::others_exec);

    const struct {
        std::string program;
        int expected;
    } cases[] = {
        {(m_dir / "not-executable").string(), dg::proc::kAccessDenied},
        {(m_dir / "garbage").string(), dg::proc::kBadFormat},
    };
    for (const auto &c : cases)
        EXPECT_EQ(startProcess(c.program, "a b", dg::proc::kSwShow), c.expected) << c.program;
}

TEST_F(StartProcessTest, LeavesNoZombie) {
    const Report r = run(kHelper, "x");
    ASSERT_GT(r.pid, 0);
    // Once the program has ended it must not linger as a zombie child of ours.
    EXPECT_TRUE(waitFor([&] {
        const ProcState s = procState(r.pid);
        return s.state == 0 || s.state == 'Z';
    }));
    EXPECT_NE(procState(r.pid).ppid, getpid());
    EXPECT_EQ(zombieChildrenOfThisProcess(), std::vector<int>{});
}

TEST_F(StartProcessTest, WatchSeesTheEndOfTheStartedProcessWithoutZombie) {
    // A batch file that works until it is told to finish, then leaves a trace.
    writeFile(m_dir / "worker.bat", "while [ ! -f go ]; do sleep 0.02; done\necho done > done.txt\n",
              stdfs::perms::owner_all);
    dg::proc::ProcessWatch watch;
    ASSERT_EQ(startProcess("worker.bat", "", dg::proc::kSwHide, watch), dg::proc::kStarted);
    ASSERT_TRUE(watch.watching());
    EXPECT_FALSE(watch.ended());
    pollfd p{static_cast<int>(watch.waitHandle()), POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 0) << "the descriptor must not be readable while the process runs";

    // Moved, the watch goes on; the source no longer watches anything.
    dg::proc::ProcessWatch moved = std::move(watch);
    EXPECT_FALSE(watch.watching());
    EXPECT_FALSE(watch.ended());
    ASSERT_TRUE(moved.watching());

    writeFile(m_dir / "go", "", stdfs::perms::owner_all);
    p = {static_cast<int>(moved.waitHandle()), POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 60000), 1) << "the descriptor turns readable at the end";
    EXPECT_TRUE(moved.ended());
    EXPECT_TRUE(stdfs::exists(m_dir / "done.txt")) << "the end came before the batch file's work was done";
    EXPECT_EQ(zombieChildrenOfThisProcess(), std::vector<int>{});

    // A program run directly: its own end is seen, after its work.
    ASSERT_EQ(startProcess(kHelper, "x", dg::proc::kSwHide, watch), dg::proc::kStarted);
    ASSERT_TRUE(watch.watching());
    EXPECT_TRUE(waitFor([&] { return watch.ended(); }));
    EXPECT_TRUE(stdfs::exists(m_dir / "report.out"));
    EXPECT_EQ(zombieChildrenOfThisProcess(), std::vector<int>{});

    // A start that fails leaves the watch empty, also one that watched before.
    ASSERT_EQ(startProcess("worker.bat", "", dg::proc::kSwHide, watch), dg::proc::kStarted);
    for (const std::string program : {"missing", "missing.bat"}) {
        EXPECT_EQ(startProcess(program, "", dg::proc::kSwHide, watch), dg::proc::kFileNotFound);
        EXPECT_FALSE(watch.watching()) << program;
    }
}

// A hidden process's watch tells how it ended and what it wrote last, for every way of
// ending; the process never waits on its output, however much it writes.
TEST_F(StartProcessTest, HiddenProcessEndTellsStatusAndLastOutput) {
    using Kind = dg::proc::ProcessEnd::Kind;
    const struct {
        const char *name;
        std::string script;
        Kind kind;
        int value;
        std::string output; // its end, or all of it
    } cases[] = {
        {"success", "echo made\n", Kind::Exited, 0, "made\n"},
        {"status", "echo 'no list file' >&2\necho out\nexit 3\n", Kind::Exited, 3, "no list file\nout\n"},
        {"silent", "exit 1\n", Kind::Exited, 1, ""},
        {"crash", "echo before the crash\nkill -SEGV $$\n", Kind::Signalled, 11, "before the crash\n"},
        // 8 MB without pause, far more than a pipe holds: only the last bytes are kept.
        {"flood", "head -c 8000000 /dev/zero | tr '\\0' x\necho\necho last words >&2\nexit 2\n", Kind::Exited, 2,
         std::string(dg::proc::kOutputTail - 12, 'x') + "\nlast words\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(m_dir / (std::string(c.name) + ".bat"), c.script, stdfs::perms::owner_all);
        dg::proc::ProcessWatch watch;
        // Its output also reaches our standard error: not this test's log.
        const int savedStderr = dup(STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        dup2(devNull, STDERR_FILENO);
        const int code = startProcess(std::string(c.name) + ".bat", "", dg::proc::kSwHide, watch);
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
        close(devNull);
        ASSERT_EQ(code, dg::proc::kStarted);
        ASSERT_TRUE(watch.knowsEnd());
        ASSERT_TRUE(waitFor([&] { return watch.ended(); }));
        const std::optional<dg::proc::ProcessEnd> end = watch.end();
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->kind, c.kind);
        EXPECT_EQ(end->value, c.value);
        EXPECT_TRUE(end->outputKept);
        EXPECT_TRUE(end->output == c.output) << end->output.size() << " bytes ending in "
                                             << end->output.substr(end->output.size() - std::min<std::size_t>(end->output.size(), 40));
        EXPECT_TRUE(watch.end()->output == c.output) << "asked again, the same answer";
    }
    EXPECT_EQ(zombieChildrenOfThisProcess(), std::vector<int>{});
}

// The process's output still reaches ours, and the small process that waits for it
// holds nothing else of ours: a pipe of ours ends when we close it, while the process
// still runs.
TEST_F(StartProcessTest, HiddenProcessOutputPassesOnAndItsWaiterHoldsNothingOfOurs) {
    int mine[2];
    ASSERT_EQ(pipe2(mine, O_CLOEXEC), 0);
    const stdfs::path log = m_dir / "our-stderr.log";
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(logFd, 0);
    const int savedStderr = dup(STDERR_FILENO);
    dup2(logFd, STDERR_FILENO);
    writeFile(m_dir / "talk.bat", "echo to our stderr >&2\nwhile [ ! -f go ]; do sleep 0.02; done\n",
              stdfs::perms::owner_all);
    dg::proc::ProcessWatch watch;
    const int code = startProcess("talk.bat", "", dg::proc::kSwHide, watch);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);
    close(logFd);
    ASSERT_EQ(code, dg::proc::kStarted);

    close(mine[1]);
    pollfd p{mine[0], POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 60000), 1);
    char c;
    EXPECT_EQ(read(mine[0], &c, 1), 0) << "another process still holds our pipe's write end";
    close(mine[0]);
    EXPECT_TRUE(waitFor([&] { return dg::test::bytesNow(log.string()) == "to our stderr\n"; }))
        << dg::test::bytesNow(log.string()).value_or("(no log)");
    EXPECT_FALSE(watch.ended());
    writeFile(m_dir / "go", "", stdfs::perms::owner_all);
    EXPECT_TRUE(waitFor([&] { return watch.ended(); }));
    EXPECT_EQ(watch.end()->output, "to our stderr\n");
}

TEST(StartResultCode, OneMappingOfErrorNumbers) {
    const std::string here = stdfs::current_path().string() + "/";
    const struct {
        int err;
        std::string path;
        int expected;
    } cases[] = {
        {ENOENT, here + "missing", dg::proc::kFileNotFound},
        {ENOENT, "missing", dg::proc::kFileNotFound}, // in the current folder
        {ENOENT, here + "no such folder/missing", dg::proc::kPathNotFound},
        {ENOTDIR, here + "missing", dg::proc::kPathNotFound},
        {EACCES, "x", dg::proc::kAccessDenied},
        {EPERM, "x", dg::proc::kAccessDenied},
        {EISDIR, "x", dg::proc::kAccessDenied},
        {ENOEXEC, "x", dg::proc::kBadFormat},
        {ENOMEM, "x", dg::proc::kOutOfMemory},
        {ELOOP, "x", dg::proc::kNoResources},
        {E2BIG, "x", dg::proc::kNoResources},
        {EMFILE, "x", dg::proc::kNoResources},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dg::proc::posix::resultCode(c.err, c.path), c.expected) << c.err << " " << c.path;
}

// A program, a batch file and a Windows program (through a stand-in Wine) that cannot
// be started give the same code for the same fault, whichever check finds it.
TEST_F(StartProcessTest, EveryWayGivesTheSameCodeForTheSameFault) {
    const char *oldWine = std::getenv("WINE");
    const std::string savedWine = oldWine ? oldWine : "";
    ASSERT_EQ(setenv("WINE", kHelper.c_str(), 1), 0);
    const struct {
        std::string name;
        int expected;
    } faults[] = {
        {"missing", dg::proc::kFileNotFound},
        {"gone/missing", dg::proc::kPathNotFound},
        {"folder", dg::proc::kAccessDenied},
        {"loop", dg::proc::kNoResources}, // a link to itself: ELOOP, no code of its own
    };
    for (const char *ext : {"", ".bat", ".exe"}) {
        stdfs::create_directory(m_dir / ("folder" + std::string(ext)));
        stdfs::create_symlink("loop" + std::string(ext), m_dir / ("loop" + std::string(ext)));
    }
    for (const auto &f : faults) {
        for (const char *ext : {"", ".bat", ".exe"}) {
            for (const int show : {dg::proc::kSwHide, dg::proc::kSwShow}) {
                const std::string program = (m_dir / (f.name + ext)).string();
                dg::proc::ProcessWatch watch;
                EXPECT_EQ(startProcess(program, "a", show, watch), f.expected) << program << " shown " << show;
                EXPECT_FALSE(watch.watching()) << program;
            }
        }
    }
    if (oldWine)
        setenv("WINE", savedWine.c_str(), 1);
    else
        unsetenv("WINE");
}

TEST_F(StartProcessTest, SpawnRunsTheCommandInItsFolder) {
    stdfs::create_directory(m_dir / "sub dir");
    const std::string folder = (m_dir / "sub dir").string();
    dg::proc::ProcessWatch watch;
    ASSERT_EQ(dg::proc::posix::spawn({kHelper, {"named", "x", "y z"}, folder}, watch), dg::proc::kStarted);
    ASSERT_TRUE(waitFor([&] { return stdfs::exists(m_dir / "sub dir" / "report.out"); }));
    const Report r = dg::test::parseReport(dg::test::readBytes((m_dir / "sub dir" / "report.out").string()));
    EXPECT_EQ(r.cwd, folder);
    EXPECT_EQ(r.argv0, "named");
    EXPECT_EQ(r.args, (Args{"x", "y z"}));
    EXPECT_EQ(r.stdinTarget, "/dev/null");
    EXPECT_FALSE(stdfs::exists(m_dir / "report.out"));

    // A folder that is not there fails the start, as a missing folder does.
    EXPECT_EQ(dg::proc::posix::spawn({kHelper, {kHelper}, (m_dir / "gone").string()}, watch),
              dg::proc::kPathNotFound);
    EXPECT_FALSE(watch.watching());
}

// Variables given to a start replace ours of the same name or come on top; ours stay
// as they were. A folder given to the start goes first on the started search path.
TEST_F(StartProcessTest, EnvironmentOfTheStartedProcess) {
    const std::string path = getenv("PATH") ? getenv("PATH") : "";
    const stdfs::path script = m_dir / "env.bat";
    writeFile(script, "printf '%s\\n' \"$PATH\" \"$DG_ONE\" \"$HOME\" > env.tmp && mv env.tmp env.out\n",
              stdfs::perms::owner_read | stdfs::perms::owner_write);
    dg::proc::ProcessWatch watch;
    ASSERT_EQ(dg::proc::startProcess(script.string(), "", dg::proc::kSwHide, watch, "/x y/"), dg::proc::kStarted);
    ASSERT_TRUE(waitFor([&] { return stdfs::exists(m_dir / "env.out"); }));
    EXPECT_EQ(dg::test::readBytes((m_dir / "env.out").string()),
              "/x y/:" + path + "\n\n" + std::string(getenv("HOME") ? getenv("HOME") : "") + "\n");
    EXPECT_EQ(getenv("PATH") ? std::string(getenv("PATH")) : std::string(), path);

    stdfs::remove(m_dir / "env.out");
    ASSERT_EQ(dg::proc::posix::spawn({"/bin/sh", {"sh", script.string()}, {}, {"DG_ONE=1 2", "HOME=/nowhere"}},
                                     watch),
              dg::proc::kStarted);
    ASSERT_TRUE(waitFor([&] { return stdfs::exists(m_dir / "env.out"); }));
    EXPECT_EQ(dg::test::readBytes((m_dir / "env.out").string()), path + "\n1 2\n/nowhere\n");
    EXPECT_EQ(getenv("DG_ONE"), nullptr);
}

} // namespace
