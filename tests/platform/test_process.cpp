// Process start with real processes: a helper program reports the arguments,
// current folder and standard input it got.
#include "platform/files.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using dg::proc::splitCommandLine;
using dg::proc::startProcess;
using Args = std::vector<std::string>;

const std::string kHelper = DG_REPORT_ARGS_PATH;

// Polls until the condition holds; false when it did not within the (generous) time.
bool waitFor(const std::function<bool()> &condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string readAll(const stdfs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Report {
    int pid = 0;
    int sid = 0;
    std::string cwd;
    std::string stdinTarget;
    std::string argv0;
    Args args;
};

Report parseReport(const std::string &bytes) {
    Args fields;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    Report r;
    if (fields.size() < 5)
        return r;
    r.pid = std::stoi(fields[0]);
    r.sid = std::stoi(fields[1]);
    r.cwd = fields[2];
    r.stdinTarget = fields[3];
    r.argv0 = fields[4];
    r.args.assign(fields.begin() + 5, fields.end());
    return r;
}

// State letter and parent of a process, from /proc/<pid>/stat; state 0 when it is gone.
struct ProcState {
    char state = 0;
    int ppid = 0;
};

ProcState procState(int pid) {
    const std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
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

// Argument texts with what a program must receive; the shell-like parts must arrive
// as plain text.
struct ArgsCase {
    const char *text;
    Args expected;
};

const std::vector<ArgsCase> kShellTextCases = {
    {"", {}},
    {"\"Crypt\" 4 \"Base Cell\" -t -l 3", {"Crypt", "4", "Base Cell", "-t", "-l", "3"}},
    {"a;touch pwned \"$(touch pwned)\" `touch pwned` *  ?",
     {"a;touch", "pwned", "$(touch pwned)", "`touch", "pwned`", "*", "?"}},
    {"'two words' \\\"q\\\" C:\\dir\\ \"tail\\\\\" $HOME",
     {"'two", "words'", "\"q\"", "C:\\dir\\", "tail\\", "$HOME"}},
    {"\"\" \"a\"\"b\" |&>", {"", "a\"b", "|&>"}},
};

class StartProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = stdfs::current_path();
        std::string pattern = (stdfs::temp_directory_path() / "dg-process-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = stdfs::canonical(pattern);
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
        std::error_code ignored;
        stdfs::remove_all(m_dir, ignored);
    }

    // Starts a program that runs the helper and returns the helper's report.
    Report run(const std::string &program, const std::string &arguments) {
        stdfs::remove(m_dir / "report.out");
        const int code = startProcess(program, arguments, dg::proc::kSwHide);
        EXPECT_EQ(code, dg::proc::kStarted) << program << " " << arguments;
        if (code < 32)
            return {};
        EXPECT_TRUE(waitFor([&] { return stdfs::exists(m_dir / "report.out"); }))
            << program << " " << arguments;
        return parseReport(readAll(m_dir / "report.out"));
    }

    void writeFile(const stdfs::path &path, const std::string &bytes, stdfs::perms mode) {
        std::ofstream(path, std::ios::binary) << bytes;
        stdfs::permissions(path, mode);
    }

    stdfs::path m_previous;
    stdfs::path m_dir;
    int m_savedStdin = -1;
    int m_stdinWriter = -1;
};

TEST(SplitCommandLine, FollowsWindowsRules) {
    const std::vector<ArgsCase> cases = {
        {"", {}},
        {" \t ", {}},
        {"a  b\tc ", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\\\"a", {"\"a"}},                      // 1 backslash + quote: literal quote
        {"\\\\\"a b\"", {"\\a b"}},              // 2 backslashes + quote: one backslash, quote groups
        {"\\\\\\\"a", {"\\\"a"}},                // 3 backslashes + quote: one backslash, literal quote
        {"\\\\\\\\\"a b\"", {"\\\\a b"}},        // 4 backslashes + quote: two backslashes, quote groups
        {"a\\b\\\\c d\\", {"a\\b\\\\c", "d\\"}}, // backslashes not before a quote stay
        {"\"C:\\Out\\\\\" x", {"C:\\Out\\", "x"}},
        {"\"a\"\"b c\"", {"a\"b c"}}, // "" inside quotes: a quote, still quoted
        {"\"open ended", {"open ended"}},
        {"x\"\"y", {"xy"}}, // "" outside quotes: an empty quoted run
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitCommandLine(c.text), c.expected) << "text: " << c.text;
    for (const auto &c : kShellTextCases)
        EXPECT_EQ(splitCommandLine(c.text), c.expected) << "text: " << c.text;
}

TEST_F(StartProcessTest, ProgramGetsSplitArgumentsLiterallyInCurrentFolderDetached) {
    for (const auto &c : kShellTextCases) {
        const Report r = run(kHelper, c.text);
        EXPECT_EQ(r.args, c.expected) << "text: " << c.text;
        EXPECT_EQ(r.argv0, kHelper);
        EXPECT_EQ(r.cwd, m_dir.string());
        EXPECT_EQ(r.stdinTarget, "/dev/null");
        EXPECT_NE(r.sid, getsid(0)) << "the program must run in a session of its own";
    }
    EXPECT_FALSE(stdfs::exists(m_dir / "pwned")) << "a shell saw the argument text";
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

TEST_F(StartProcessTest, ProgramPathWithBlanksIsNeverSplit) {
    stdfs::create_directory(m_dir / "program folder");
    ASSERT_TRUE(dg::fs::copyFile(kHelper, (m_dir / "program folder" / "report args").string()));
    const std::string absolute = (m_dir / "program folder" / "report args").string();
    for (const std::string &program : {absolute, std::string("program folder/report args")}) {
        const Report r = run(program, "one \"two three\"");
        EXPECT_EQ(r.argv0, program);
        EXPECT_EQ(r.args, (Args{"one", "two three"}));
    }
}

TEST_F(StartProcessTest, FailedStartsGiveResultCodes) {
    const auto rw = stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                    stdfs::perms::others_read;
    // No execute bit at all: refused even for root.
    writeFile(m_dir / "not-executable", "#!/bin/sh\nexit 0\n", rw);
    // Execute bit, but neither a program format nor a script with #!.
    writeFile(m_dir / "garbage", "just text, no program\n\x01\x02\x03",
              rw | stdfs::perms::owner_exec | stdfs::perms::group_exec | stdfs::perms::others_exec);
    writeFile(m_dir / "plain.txt", "text", rw);
    stdfs::create_directory(m_dir / "a folder");

    const struct {
        std::string program;
        int expected;
    } cases[] = {
        {(m_dir / "missing").string(), dg::proc::kFileNotFound},
        {"missing", dg::proc::kFileNotFound},
        {(m_dir / "no-folder" / "prog").string(), dg::proc::kPathNotFound},
        {(m_dir / "plain.txt" / "prog").string(), dg::proc::kPathNotFound},
        {(m_dir / "not-executable").string(), dg::proc::kAccessDenied},
        {(m_dir / "a folder").string(), dg::proc::kAccessDenied},
        {(m_dir / "garbage").string(), dg::proc::kBadFormat},
        {(m_dir / "missing.bat").string(), dg::proc::kFileNotFound},
        {(m_dir / "no-folder" / "run.Cmd").string(), dg::proc::kPathNotFound},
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

} // namespace
