// Shown processes: the terminal's command line, the choice of terminal, and real starts
// through stand-in terminals (shell scripts that log what they were given and run the
// command the way a terminal does, in place or from a server).
#include "platform/process.h"
#include "platform/terminal_posix.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

namespace {

namespace stdfs = std::filesystem;
using dg::proc::kStarted;
using dg::proc::kSwHide;
using dg::proc::kSwMinimize;
using dg::proc::kSwShow;
using dg::proc::startProcess;
using dg::proc::Terminal;
using dg::proc::TerminalKind;
using dg::test::bytesNow;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::waitFor;
using Args = std::vector<std::string>;

const std::string kReportArgs = DG_REPORT_ARGS_PATH;
const std::string kHelper = DG_TERMINAL_HELPER_PATH;

void writeFile(const stdfs::path &path, const std::string &bytes, bool executable) {
    std::ofstream(path, std::ios::binary) << bytes;
    stdfs::permissions(path, executable ? stdfs::perms(0755) : stdfs::perms(0644));
}

std::vector<std::string> lines(const std::string &text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The helper report_args's report: NUL-ended fields pid, sid, cwd, stdin, argv...
Args reportFields(const std::string &bytes) {
    Args fields;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    return fields;
}

TEST(TerminalCommand, EachKindAndShowState) {
    const Args command{"/opt/dg/dungeon-generator", dg::proc::kTerminalModeArgument, "/run/dg-show-1"};
    const std::string title = "/home/u/prog dir/gen";
    const struct {
        TerminalKind kind;
        int show;
        Args options; // between the terminal's path and the command
    } cases[] = {
        {TerminalKind::Generic, kSwShow, {"-e"}},
        {TerminalKind::Generic, kSwMinimize, {"-e"}},
        {TerminalKind::Debian, kSwShow, {"-T", title, "-e"}},
        {TerminalKind::Debian, kSwMinimize, {"-T", title, "-e"}},
        {TerminalKind::Xterm, kSwShow, {"-T", title, "-e"}},
        {TerminalKind::Xterm, kSwMinimize, {"-T", title, "-iconic", "-e"}},
        {TerminalKind::Xterm, 2, {"-T", title, "-iconic", "-e"}},
        {TerminalKind::Xterm, 7, {"-T", title, "-iconic", "-e"}},
        {TerminalKind::Xterm, 1, {"-T", title, "-e"}},
        {TerminalKind::GnomeTerminal, kSwShow, {"--title=" + title, "--"}},
        {TerminalKind::GnomeTerminal, kSwMinimize, {"--title=" + title, "--"}},
        {TerminalKind::Konsole, kSwShow, {"-p", "tabtitle=" + title, "-e"}},
        {TerminalKind::Konsole, kSwMinimize, {"-p", "tabtitle=" + title, "-e"}},
        {TerminalKind::Xfce4Terminal, kSwShow, {"--title=" + title, "-x"}},
        {TerminalKind::Xfce4Terminal, kSwMinimize, {"--title=" + title, "--minimize", "-x"}},
        {TerminalKind::MateTerminal, kSwShow, {"--title=" + title, "-x"}},
        {TerminalKind::MateTerminal, kSwMinimize, {"--title=" + title, "-x"}},
        {TerminalKind::Alacritty, kSwShow, {"--title", title, "-e"}},
        {TerminalKind::Alacritty, kSwMinimize, {"--title", title, "-e"}},
    };
    for (const auto &c : cases) {
        Args expected{"/usr/bin/term"};
        expected.insert(expected.end(), c.options.begin(), c.options.end());
        expected.insert(expected.end(), command.begin(), command.end());
        EXPECT_EQ(dg::proc::terminalCommand(Terminal{"/usr/bin/term", c.kind}, c.show, title, command), expected)
            << "kind " << static_cast<int>(c.kind) << ", show state " << c.show;
    }
}

TEST(TerminalCommand, KindFollowsTheProgramName) {
    const struct {
        const char *name;
        TerminalKind kind;
    } cases[] = {
        {"/usr/bin/x-terminal-emulator", TerminalKind::Debian},
        {"/usr/bin/gnome-terminal.wrapper", TerminalKind::Debian},
        {"xterm", TerminalKind::Xterm},
        {"/usr/bin/uxterm", TerminalKind::Xterm},
        {"/usr/bin/lxterm", TerminalKind::Xterm},
        {"/usr/bin/urxvt", TerminalKind::Xterm},
        {"/usr/bin/gnome-terminal", TerminalKind::GnomeTerminal},
        {"/usr/bin/konsole", TerminalKind::Konsole},
        {"/usr/bin/xfce4-terminal", TerminalKind::Xfce4Terminal},
        {"/usr/bin/mate-terminal", TerminalKind::MateTerminal},
        {"/usr/bin/alacritty", TerminalKind::Alacritty},
        {"/usr/bin/st", TerminalKind::Generic},
        {"/opt/xterm/bin/myterm", TerminalKind::Generic}, // a folder name does not count
        {"XTERM", TerminalKind::Generic},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dg::proc::terminalKindFor(c.name), c.kind) << c.name;
}

TEST(QuoteCommandLine, SplitsBackIntoTheSameWords) {
    const std::vector<Args> cases = {
        {},
        {""},
        {"plain", "two words", "", "tab\there"},
        {"q\"uote", "\"", "\"\"", "a\\b", "end\\", "end\\\\", "\\\"", "two words\\", "x\\\\\"y"},
        {"$(touch pwned)", "`id`", "a;b", "|&>", "'single'", "%PATH%", "-e", "--"},
        {"/run/user/0/dg-show-AbC123", "/home/u/prog dir/dungeon-generator-exec"},
    };
    for (const Args &words : cases)
        EXPECT_EQ(dg::proc::splitCommandLine(dg::proc::quoteCommandLine(words)), words)
            << dg::proc::quoteCommandLine(words);
}

TEST(FindTerminal, UserChoiceThenDebianThenCommonOnes) {
    ScratchFolder scratch;
    const stdfs::path dir = scratch.folder();
    const stdfs::path a = dir / "a", b = dir / "b", c = dir / "c";
    for (const auto &d : {a, b, c})
        stdfs::create_directory(d);
    writeFile(a / "myterm", "#!/bin/sh\n", true);
    writeFile(a / "konsole", "#!/bin/sh\n", true);
    writeFile(b / "xterm", "#!/bin/sh\n", true);
    writeFile(b / "alacritty", "#!/bin/sh\n", false); // not executable: no terminal
    writeFile(c / "weird-term", "#!/bin/sh\n", true);
    stdfs::create_directory(c / "gnome-terminal"); // a folder: no terminal
    const std::string ab = a.string() + ":" + b.string();

    auto find = [](std::string_view var, const std::string &path) {
        const auto t = dg::proc::findTerminal(var, path);
        return t ? t->path + " " + std::to_string(static_cast<int>(t->kind)) : std::string("none");
    };
    auto expect = [](const stdfs::path &p, TerminalKind k) { return p.string() + " " + std::to_string(static_cast<int>(k)); };

    // The user's choice, by name or by path, whatever its kind.
    EXPECT_EQ(find("myterm", ab), expect(a / "myterm", TerminalKind::Generic));
    EXPECT_EQ(find((c / "weird-term").string(), ab), expect(c / "weird-term", TerminalKind::Generic));
    EXPECT_EQ(find("xterm", ab), expect(b / "xterm", TerminalKind::Xterm));
    // A choice that is not there: the list, in its order (konsole before xterm).
    EXPECT_EQ(find("missing-term", ab), expect(a / "konsole", TerminalKind::Konsole));
    EXPECT_EQ(find("", b.string()), expect(b / "xterm", TerminalKind::Xterm));
    EXPECT_EQ(find("alacritty", b.string()), expect(b / "xterm", TerminalKind::Xterm));
    EXPECT_EQ(find("", c.string()), "none");
    EXPECT_EQ(find("", ""), "none");

    // Debian's x-terminal-emulator comes first and takes the kind of what it links to.
    stdfs::create_symlink(b / "xterm", c / "x-terminal-emulator");
    EXPECT_EQ(find("", c.string() + ":" + ab), expect(c / "x-terminal-emulator", TerminalKind::Xterm));
    stdfs::remove(c / "x-terminal-emulator");
    stdfs::create_symlink(c / "weird-term", c / "x-terminal-emulator");
    EXPECT_EQ(find("", c.string() + ":" + ab), expect(c / "x-terminal-emulator", TerminalKind::Debian));
    EXPECT_EQ(find("myterm", c.string() + ":" + ab), expect(a / "myterm", TerminalKind::Generic));
}

// Environment variables of the process, put back at the end.
class EnvGuard {
public:
    void set(const char *name, const char *value) {
        if (!m_saved.count(name)) {
            const char *old = std::getenv(name);
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvGuard() {
        for (const auto &[name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

// How a stand-in terminal runs its command.
enum class Stand { InPlace, Server, Never, Late, Logged };

class ShownStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = stdfs::current_path();
        stdfs::current_path(m_dir);
        dg::proc::setTerminalHelper(kHelper);
        m_env.set("DISPLAY", ":77"); // the stand-ins need no display, only the program's test for one
        m_env.set("WAYLAND_DISPLAY", nullptr);
    }
    void TearDown() override {
        stdfs::current_path(m_previous);
        dg::proc::setTerminalHelper(std::string());
        dg::proc::setTerminalTimeout(std::chrono::seconds(20));
    }

    // Writes a stand-in terminal called name (its kind follows the name) into a folder
    // of its own and makes it the user's choice. It appends one line to terminal.log
    // per start: every argument in brackets.
    void useStandIn(const std::string &name, Stand stand) {
        const stdfs::path folder = m_dir / ("terminal-" + std::to_string(++m_standIns));
        stdfs::create_directory(folder);
        m_log = folder / "terminal.log";
        std::string script = "#!/bin/sh\n"
                             "log='" + m_log.string() + "'\n"
                             "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$log\"; done\n"
                             "echo >> \"$log\"\n"
                             "while [ $# -gt 0 ] && [ \"$1\" != -e ] && [ \"$1\" != -- ]; do shift; done\n"
                             "shift\n";
        switch (stand) {
        case Stand::InPlace:
            script += "exec \"$@\"\n";
            break;
        case Stand::Server: // a server elsewhere runs it; the client returns at once
            script += "(cd / && exec \"$@\" </dev/null >/dev/null 2>&1) &\nexit 0\n";
            break;
        case Stand::Never:
            script += "exit 0\n";
            break;
        case Stand::Late: // only after the program has given up on it
            script += "(sleep 1; \"$@\"; echo \"late $?\" >> \"$log\") </dev/null >/dev/null 2>&1 &\nexit 0\n";
            break;
        case Stand::Logged: // what the window would show, and the command's exit status
            script += "\"$@\" > \"$log.shown\" 2>&1 </dev/null\necho $? > \"$log.status\"\n";
            break;
        }
        writeFile(folder / name, script, true);
        m_env.set("TERMINAL", (folder / name).c_str());
    }

    // Starts report_args (through a batch file when asked) and returns its argv.
    Args startAndReport(const std::string &program, const std::string &arguments, int show) {
        stdfs::remove(m_dir / "report.out");
        const int code = startProcess(program, arguments, show);
        EXPECT_EQ(code, kStarted) << program;
        if (!dg::proc::started(code))
            return {};
        EXPECT_TRUE(waitFor([&] { return stdfs::exists(m_dir / "report.out"); }));
        const Args fields = reportFields(readBytes((m_dir / "report.out").string()));
        EXPECT_GE(fields.size(), 5u);
        if (fields.size() < 5)
            return {};
        EXPECT_EQ(fields[2], m_dir.string()) << "runs in the current folder";
        EXPECT_EQ(fields[3], "/dev/null") << "standard input";
        return Args(fields.begin() + 4, fields.end());
    }

    // The log's lines so far (none before the first start).
    std::vector<std::string> logLines() { return lines(bytesNow(m_log.string()).value_or("")); }

    ScratchFolder m_scratch;
    const stdfs::path m_dir = m_scratch.folder();
    stdfs::path m_previous;
    EnvGuard m_env;
    stdfs::path m_log;
    int m_standIns = 0;
};

const std::string kShellText = "\"Crypt\" 4 \"Base Cell\" -t a;touch pwned \"$(touch pwned)\" `id` -e --";
const Args kShellWords = {"Crypt", "4", "Base Cell", "-t", "a;touch", "pwned", "$(touch pwned)", "`id`", "-e", "--"};

TEST_F(ShownStartTest, RunsInTheTerminalWithTitleAndLiteralArguments) {
    const std::string script = (m_dir / "run it.BAT").string();
    writeFile(script, "exec '" + kReportArgs + "' \"$@\"\n", false);
    const struct {
        const char *terminal;
        Stand stand;
        int show;
        Args options;
    } cases[] = {
        {"xterm", Stand::InPlace, kSwShow, {"-T", "%s", "-e"}},
        {"xterm", Stand::InPlace, kSwMinimize, {"-T", "%s", "-iconic", "-e"}},
        {"gnome-terminal", Stand::Server, kSwShow, {"--title=%s", "--"}},
        {"gnome-terminal", Stand::Server, kSwMinimize, {"--title=%s", "--"}},
    };
    for (const auto &c : cases) {
        for (const std::string &program : {kReportArgs, script}) {
            SCOPED_TRACE(std::string(c.terminal) + " " + std::to_string(c.show) + " " + program);
            useStandIn(c.terminal, c.stand);
            Args expected{kReportArgs}; // the batch file runs it by its path
            expected.insert(expected.end(), kShellWords.begin(), kShellWords.end());
            EXPECT_EQ(startAndReport(program, kShellText, c.show), expected);

            // One terminal start; the title names the program; the terminal's command is
            // the program in its terminal mode and its private folder, which is gone again.
            const auto log = logLines();
            ASSERT_EQ(log.size(), 1u);
            std::string options;
            for (std::string o : c.options) {
                if (const auto at = o.find("%s"); at != std::string::npos)
                    o.replace(at, 2, program);
                options += "[" + o + "]";
            }
            const std::string lead = options + "[" + kHelper + "][" + dg::proc::kTerminalModeArgument + "][";
            ASSERT_EQ(log[0].rfind(lead, 0), 0u) << log[0];
            const std::string folder = log[0].substr(lead.size(), log[0].size() - lead.size() - 1);
            EXPECT_TRUE(waitFor([&] { return !stdfs::exists(folder); })) << folder;
            EXPECT_EQ(log[0].find("Crypt"), std::string::npos) << "the terminal sees no argument";
        }
    }
    EXPECT_FALSE(stdfs::exists(m_dir / "pwned"));
}

TEST_F(ShownStartTest, FailuresKeepTheirCodes) {
    const stdfs::path d = m_dir;
    writeFile(d / "not-executable", "#!/bin/sh\nexit 0\n", false);
    writeFile(d / "garbage", "just text, no program\n\x01\x02", true);
    writeFile(d / "plain.txt", "text", false);
    stdfs::create_directory(d / "a folder");
    // Only the exec can tell that the interpreter is missing: the terminal opens, the
    // helper reports the error.
    writeFile(d / "no-interpreter", "#!/nowhere/sh\n", true);
    // With binfmt_misc handlers registered the kernel may run other formats, so only the
    // exec (in the terminal) can tell that "garbage" is none.
    bool otherFormats = false;
    std::error_code ec;
    for (const auto &e : stdfs::directory_iterator("/proc/sys/fs/binfmt_misc", ec)) {
        const std::string name = e.path().filename();
        otherFormats = otherFormats || (name != "register" && name != "status");
    }
    const struct {
        std::string program;
        int expected;
        bool terminalOpens;
    } cases[] = {
        {(d / "missing").string(), dg::proc::kFileNotFound, false},
        {"missing", dg::proc::kFileNotFound, false},
        {(d / "no-folder" / "prog").string(), dg::proc::kPathNotFound, false},
        {(d / "plain.txt" / "prog").string(), dg::proc::kPathNotFound, false},
        {(d / "not-executable").string(), dg::proc::kAccessDenied, false},
        {(d / "a folder").string(), dg::proc::kAccessDenied, false},
        {(d / "garbage").string(), dg::proc::kBadFormat, otherFormats},
        {(d / "missing.bat").string(), dg::proc::kFileNotFound, false},
        {(d / "no-folder" / "run.Cmd").string(), dg::proc::kPathNotFound, false},
        {(d / "no-interpreter").string(), dg::proc::kFileNotFound, true},
    };
    for (const Stand stand : {Stand::InPlace, Stand::Server}) {
        for (const auto &c : cases) {
            for (const int show : {kSwHide, kSwShow, kSwMinimize}) {
                useStandIn(stand == Stand::InPlace ? "xterm" : "gnome-terminal", stand);
                EXPECT_EQ(startProcess(c.program, "a b", show), c.expected) << c.program << " shown " << show;
                EXPECT_EQ(logLines().size(), show != kSwHide && c.terminalOpens ? 1u : 0u)
                    << c.program << " shown " << show;
            }
        }
    }
}

// A process that fails leaves a line in its window, which then waits for a key (here
// its input has ended at once); one that ends well leaves none. The terminal mode ends
// with the process's status.
TEST_F(ShownStartTest, AFailureLeavesALineInTheWindow) {
    const stdfs::path d = m_dir;
    const struct {
        std::string name;
        std::string script; // empty: the file names no interpreter that exists
        std::string shown;  // after the process's own output
        int status;
    } cases[] = {
        {"fine.bat", "echo fine\n", "", 0},
        {"status.bat", "echo 'no list file' >&2\nexit 3\n",
         "\nSTATUS failed: it exited with status 3.\nPress any key to close this window.\n", 3},
        {"crash.bat", "kill -SEGV $$\n",
         "\nSTATUS was ended by signal 11 (" + std::string(::strsignal(SIGSEGV)) +
             ").\nPress any key to close this window.\n",
         128 + SIGSEGV},
        {"no-interpreter", "", "\nSTATUS could not be started: No such file or directory.\nPress any key to close this window.\n",
         127},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        useStandIn("xterm", Stand::Logged);
        const std::string program = (d / c.name).string();
        writeFile(program, c.script.empty() ? "#!/nowhere/sh\n" : c.script, true);
        const int code = startProcess(program, "", kSwShow);
        EXPECT_EQ(code, c.script.empty() ? dg::proc::kFileNotFound : kStarted);
        const stdfs::path status = m_log.string() + ".status";
        ASSERT_TRUE(waitFor([&] { return !bytesNow(status.string()).value_or("").empty(); }));
        EXPECT_EQ(readBytes(status.string()), std::to_string(c.status) + "\n");
        std::string shown = readBytes(m_log.string() + ".shown");
        std::string expected = c.shown;
        if (const auto at = expected.find("STATUS"); at != std::string::npos)
            expected.replace(at, 6, program);
        if (c.name == "fine.bat")
            expected = "fine\n";
        if (c.name == "status.bat")
            expected = "no list file\n" + expected;
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(ShownStartTest, WithoutAUsableTerminalTheProcessRunsHidden) {
    const Args expected = [] {
        Args a{kReportArgs};
        a.insert(a.end(), kShellWords.begin(), kShellWords.end());
        return a;
    }();
    const stdfs::path empty = m_dir / "no-terminals";
    stdfs::create_directory(empty);

    {   // No terminal anywhere.
        EnvGuard env;
        env.set("TERMINAL", nullptr);
        env.set("PATH", empty.c_str());
        EXPECT_EQ(startAndReport(kReportArgs, kShellText, kSwShow), expected);
    }
    {   // No display: a terminal could not open a window.
        useStandIn("xterm", Stand::InPlace);
        EnvGuard env;
        env.set("DISPLAY", nullptr);
        EXPECT_EQ(startAndReport(kReportArgs, kShellText, kSwShow), expected);
        EXPECT_EQ(logLines().size(), 0u);
    }
    {   // No helper.
        useStandIn("xterm", Stand::InPlace);
        dg::proc::setTerminalHelper((empty / "dungeon-generator").string());
        EXPECT_EQ(startAndReport(kReportArgs, kShellText, kSwShow), expected);
        EXPECT_EQ(logLines().size(), 0u);
        dg::proc::setTerminalHelper(kHelper);
    }

    // A terminal that never runs its command, or runs it only after the program has
    // given up on it: the process runs hidden, and only once.
    dg::proc::setTerminalTimeout(std::chrono::milliseconds(300));
    const std::string counter = (m_dir / "count.bat").string();
    writeFile(counter, "echo run >> runs.txt\n", false);
    for (const Stand stand : {Stand::Never, Stand::Late}) {
        useStandIn("xterm", stand);
        stdfs::remove(m_dir / "runs.txt");
        EXPECT_EQ(startProcess(counter, "", kSwShow), kStarted);
        EXPECT_TRUE(waitFor([&] { return bytesNow((m_dir / "runs.txt").string()) == "run\n"; }));
        if (stand == Stand::Late) {
            // The late helper found nothing to run and left with 127.
            ASSERT_TRUE(waitFor([&] { return logLines().size() == 2; }));
            EXPECT_EQ(logLines().back(), "late 127");
        }
        EXPECT_EQ(readBytes((m_dir / "runs.txt").string()), "run\n");
    }
}

} // namespace
