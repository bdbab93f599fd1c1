// Shown processes in a real xterm on a virtual X display (run under with-xvfb): the
// window carries the title, starts minimised for "show on taskbar", and closes when
// the process ends well; after a failure it stays until a key is pressed.
#include "platform/process.h"
#include "platform/terminal_posix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

namespace {

namespace stdfs = std::filesystem;

using dg::test::ScratchFolder;
using dg::test::waitFor;

// The output of a command line of fixed words (no user text in it).
std::string output(const std::string &command) {
    std::string text;
    if (std::FILE *p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            text.append(buffer, n);
        ::pclose(p);
    }
    return text;
}

// The id of the top-level window whose name is title, or empty.
std::string windowNamed(const std::string &title) {
    std::istringstream tree(output("xwininfo -root -tree 2>/dev/null"));
    for (std::string line; std::getline(tree, line);) {
        if (line.find(" \"" + title + "\": ") != std::string::npos) {
            std::istringstream words(line);
            std::string id;
            words >> id;
            return id;
        }
    }
    return std::string();
}

TEST(RealTerminal, XtermShowsTheProcessAndClosesAtItsEnd) {
    if (output("command -v xterm").empty())
        GTEST_SKIP() << "xterm is not installed (Debian package xterm)";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under tests/support/with-xvfb";

    ScratchFolder scratch;
    const stdfs::path dir = scratch.folder();
    const stdfs::path previous = stdfs::current_path();
    stdfs::current_path(dir);
    ::setenv("TERMINAL", "xterm", 1);
    dg::proc::setTerminalHelper(DG_TERMINAL_HELPER_PATH);

    // The process says it runs, then waits for the word to end.
    std::ofstream(dir / "wait.bat") << "echo running > started\nwhile [ ! -f go ]; do sleep 0.05; done\n";
    const struct {
        int show;
        const char *initialState;
    } cases[] = {{dg::proc::kSwShow, "Normal"}, {dg::proc::kSwMinimize, "Iconic"}};
    for (const auto &c : cases) {
        SCOPED_TRACE("show state " + std::to_string(c.show));
        stdfs::remove(dir / "started");
        stdfs::remove(dir / "go");
        const std::string title = (dir / "wait.bat").string();
        ASSERT_EQ(dg::proc::startProcess(title, "", c.show), dg::proc::kStarted);
        EXPECT_TRUE(waitFor([&] { return stdfs::exists(dir / "started"); }));
        std::string id;
        EXPECT_TRUE(waitFor([&] { return !(id = windowNamed(title)).empty(); })) << "no window titled " << title;
        const std::string hints = output("xprop -id " + id + " WM_HINTS 2>/dev/null");
        EXPECT_NE(hints.find(std::string("Initial state is ") + c.initialState), std::string::npos) << hints;
        std::ofstream(dir / "go") << "go\n";
        EXPECT_TRUE(waitFor([&] { return windowNamed(title).empty(); })) << "the window stays after the end";
    }

    stdfs::current_path(previous);
}

// The program's terminal mode that runs in a window: its process id (0 when none runs),
// whether its process still runs under it, and its state.
struct ModeProcess {
    int pid = 0;
    bool hasChild = false;
    char state = 0;
};

ModeProcess terminalModeProcess() {
    ModeProcess found;
    for (const auto &entry : stdfs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process that ends meanwhile has no command line.
        const std::string cmdline = dg::test::bytesNow((entry.path() / "cmdline").string()).value_or("");
        // Its second word is the mode's argument (the terminal's command line holds it
        // further on).
        const std::size_t first = cmdline.find('\0');
        if (first == std::string::npos ||
            cmdline.compare(first + 1, std::strlen(dg::proc::kTerminalModeArgument),
                            dg::proc::kTerminalModeArgument) != 0)
            continue;
        found.pid = std::stoi(name);
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size())
            found.state = line[close + 2];
        std::ifstream children(entry.path() / "task" / name / "children");
        std::string child;
        found.hasChild = static_cast<bool>(children >> child);
        return found;
    }
    return found;
}

TEST(RealTerminal, XtermKeepsAFailedProcessesWindowUntilAKey) {
    if (output("command -v xterm").empty() || output("command -v xdotool").empty())
        GTEST_SKIP() << "xterm and xdotool are needed (Debian packages xterm, xdotool)";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under tests/support/with-xvfb";

    ScratchFolder scratch;
    const stdfs::path dir = scratch.folder();
    const stdfs::path previous = stdfs::current_path();
    stdfs::current_path(dir);
    ::setenv("TERMINAL", "xterm", 1);
    dg::proc::setTerminalHelper(DG_TERMINAL_HELPER_PATH);

    std::ofstream(dir / "fail.bat") << "echo 'cannot write list.txt'\necho ended > ended\nexit 3\n";
    const std::string title = (dir / "fail.bat").string();
    ASSERT_EQ(dg::proc::startProcess(title, "", dg::proc::kSwShow), dg::proc::kStarted);
    std::string id;
    EXPECT_TRUE(waitFor([&] { return !(id = windowNamed(title)).empty(); })) << "no window titled " << title;
    EXPECT_TRUE(waitFor([&] { return stdfs::exists(dir / "ended"); }));
    // The process has gone; the terminal mode waits for a key, asleep, its window open.
    ModeProcess mode;
    EXPECT_TRUE(waitFor([&] {
        mode = terminalModeProcess();
        return mode.pid != 0 && !mode.hasChild && mode.state == 'S';
    }));
    EXPECT_FALSE(windowNamed(title).empty()) << "the window closed after the failure";
    output("xdotool windowfocus --sync " + id + " key q 2>&1");
    EXPECT_TRUE(waitFor([&] { return windowNamed(title).empty(); })) << "a key does not close the window";
    EXPECT_TRUE(waitFor([&] { return terminalModeProcess().pid == 0; }));

    stdfs::current_path(previous);
}

} // namespace
