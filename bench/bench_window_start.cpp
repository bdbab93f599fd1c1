// bench_window_start: how long a program takes from its start until its main window is
// mapped on an X display, against a floor program, as a ratio of medians over runs
// that take turns. It watches the X server itself (map events of top-level windows
// with the awaited title), so nothing polls. Run it on a display of its own
// (tests/support/with-xvfb): there is no window manager, so a top-level window is a
// child of the root window.
//
//   bench_window_start [--runs N] [--goal RATIO] [--label TEXT]
//       TITLE_A -- PROGRAM_A [ARG...] -- TITLE_B -- PROGRAM_B [ARG...]
//
// A is measured, B is its floor. Each start ends as soon as its window is mapped: the
// program is sent SIGTERM and waited for. Prints one markdown table row:
//   | label | A median ms | B median ms | ratio | goal | pass/fail |
// Exit code 0 when the ratio is within the goal, 1 when not, 2 when a start failed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string title;
    std::vector<std::string> argv;
};

std::string windowTitle(Display *display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    for (const auto &[property, type] : {std::pair<Atom, Atom>{netName, utf8}, std::pair<Atom, Atom>{XA_WM_NAME, AnyPropertyType}}) {
        Atom actualType;
        int format;
        unsigned long items, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format, &items, &after,
                               &data) == Success &&
            data) {
            std::string title(reinterpret_cast<char *>(data), items);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return {};
}

// One start: milliseconds from the spawn until a top-level window titled `title` is
// mapped; nothing when the program ends first or nothing is mapped within 120 s.
std::optional<double> measure(Display *display, const Program &p) {
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // drop what came before this start

    std::vector<char *> argv;
    for (const std::string &a : p.argv)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench_window_start: cannot start %s\n", argv[0]);
        return std::nullopt;
    }
    std::optional<double> result;
    const int fd = ConnectionNumber(display);
    while (!result && Clock::now() - start < std::chrono::seconds(120)) {
        while (!result && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify)
                continue;
            // The title may be set just after the map: the window is looked at when
            // it is mapped, which is when the program has shown it.
            if (windowTitle(display, event.xmap.window) == p.title)
                result = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (result)
            break;
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "bench_window_start: %s ended before its window was mapped\n", argv[0]);
            return std::nullopt;
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tick{0, 50000}; // to notice a program that ended
        select(fd + 1, &set, nullptr, nullptr, &tick);
    }
    kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    return result;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int usage() {
    std::fprintf(stderr, "usage: bench_window_start [--runs N] [--goal RATIO] [--label TEXT] "
                         "TITLE_A -- PROGRAM_A [ARG...] -- TITLE_B -- PROGRAM_B [ARG...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    int runs = 20;
    double goal = 1.3;
    std::string label = "Start to mapped window";
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--goal" && i + 1 < argc)
            goal = std::atof(argv[++i]);
        else if (a == "--label" && i + 1 < argc)
            label = argv[++i];
        else
            rest.push_back(a);
    }
    // TITLE_A -- A... -- TITLE_B -- B...
    Program programs[2];
    std::size_t at = 0;
    for (Program &p : programs) {
        if (at + 2 >= rest.size() || rest[at + 1] != "--")
            return usage();
        p.title = rest[at];
        at += 2;
        while (at < rest.size() && rest[at] != "--")
            p.argv.push_back(rest[at++]);
        ++at;
        if (p.argv.empty())
            return usage();
    }

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_window_start: no X display\n");
        return 2;
    }
    // One start of each first, not counted: disk caches and the like are warm for both.
    for (const Program &p : programs)
        if (!measure(display, p))
            return 2;
    std::vector<double> times[2];
    for (int run = 0; run < runs; ++run)
        for (int k = 0; k < 2; ++k) {
            const int which = (run % 2) ? 1 - k : k; // A B, B A, A B, ...
            const auto ms = measure(display, programs[which]);
            if (!ms)
                return 2;
            times[which].push_back(*ms);
        }
    XCloseDisplay(display);
    const double a = median(times[0]), b = median(times[1]);
    const double ratio = a / b;
    const bool pass = ratio <= goal;
    std::printf("| %s (ms, median of %d interleaved starts) | %.1f | %.1f | %.2f | ≤ %.2f | %s |\n", label.c_str(),
                runs, a, b, ratio, goal, pass ? "pass" : "fail");
    return pass ? 0 : 1;
}
