// The one process start on POSIX. The child is detached through a double fork, and a
// close-on-exec pipe carries the errno of a failed exec back, so a program that cannot
// run is reported, not silently lost. The same pipe carries the started process's id,
// so that its end can be watched through a pidfd although init, not we, reaps it.
#include "platform/spawn_posix.h"

#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <poll.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace dg::proc::posix {

namespace {

void closeFd(int fd) {
    if (fd >= 0)
        ::close(fd);
}

// What the children tell the parent through the report pipe. A message is smaller
// than PIPE_BUF, so messages from the two children never mix.
struct Message {
    enum Kind : int { kPid = 1, kErrno = 2, kFolderErrno = 3 } kind;
    int value;
};

void report(int fd, Message::Kind kind, int value) {
    const Message m{kind, value};
    while (::write(fd, &m, sizeof m) < 0 && errno == EINTR) {
    }
}

// One whole message; false at the end of the pipe.
bool readMessage(int fd, Message &m) {
    ssize_t got;
    while ((got = ::read(fd, &m, sizeof m)) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof m);
}

// A pidfd for pid, or -1 where the kernel has none (before Linux 5.3, or a sandbox
// that forbids the call): then the end of the process cannot be seen.
int openPidfd(pid_t pid) {
#ifdef SYS_pidfd_open
    const long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd < 0)
        return -1;
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC); // pidfds are close-on-exec already; be sure
    return static_cast<int>(fd);
#else
    (void)pid;
    return -1;
#endif
}

} // namespace

int resultCode(int err, const std::string &path) {
    switch (err) {
    case ENOENT: {
        // Windows tells a missing file in an existing folder from a missing folder.
        const std::string folder = path::folderPart(path, path::Flavor::Posix);
        return isFolder(folder.empty() ? "." : folder) ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR:
        return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
        return kAccessDenied;
    case ENOEXEC:
        return kBadFormat;
    case ENOMEM:
        return kOutOfMemory;
    default:
        return kNoResources;
    }
}

bool isFolder(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isExecutableFile(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<int> checkReadable(const std::string &file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return resultCode(errno, file);
    struct stat st;
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    if (folder)
        return kAccessDenied;
    return std::nullopt;
}

std::string notAnOption(const std::string &path) {
    return (!path.empty() && path[0] == '-') ? "./" + path : path;
}

std::string searchPath() {
    const char *value = std::getenv("PATH");
    return value ? value : "/usr/local/bin:/usr/bin:/bin";
}

std::optional<std::string> findProgram(std::string_view name, std::string_view folders) {
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        const std::string path(name);
        if (isExecutableFile(path))
            return path;
        return std::nullopt;
    }
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string_view::npos)
            end = folders.size();
        std::string folder(folders.substr(start, end - start));
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + std::string(name);
        if (isExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

std::vector<std::string> environmentWith(const std::vector<std::string> &changes) {
    auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> out;
    for (char **e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        bool replaced = false;
        for (const std::string &change : changes)
            replaced = replaced || nameOf(change) == nameOf(entry);
        if (!replaced)
            out.emplace_back(entry);
    }
    out.insert(out.end(), changes.begin(), changes.end());
    return out;
}

namespace {

// What the waiter reports when the process has ended: this header, then length bytes
// of its last output. The whole report fits in PIPE_BUF, so it arrives in one piece.
struct EndReport {
    int kind; // ProcessEnd::Kind
    int value;
    int outputKept;
    int length;
};
static_assert(sizeof(EndReport) + kOutputTail <= PIPE_BUF, "the end report must be written at once");

// Closes every descriptor but those in keep (ascending). In a fork of a process with
// threads only async-signal-safe calls are allowed: no listing of /proc/self/fd.
void closeAllBut(const int *keep, int count) {
    auto closeRange = [](int low, int high) {
        if (low > high)
            return;
#ifdef SYS_close_range
        if (::syscall(SYS_close_range, static_cast<unsigned>(low), static_cast<unsigned>(high), 0u) == 0)
            return;
#endif
        rlimit limit{};
        int last = 65535;
        if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 65536)
            last = static_cast<int>(limit.rlim_cur) - 1;
        for (int fd = low; fd <= std::min(high, last); ++fd)
            ::close(fd);
    };
    int from = 0;
    for (int i = 0; i < count; ++i) {
        if (keep[i] < 0)
            continue;
        closeRange(from, keep[i] - 1);
        from = keep[i] + 1;
    }
    closeRange(from, INT_MAX);
}

void writeAll(int fd, const char *data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // a closed or broken output: the bytes are dropped
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// The last kOutputTail bytes written, without a heap: the waiter may not allocate.
struct Tail {
    char bytes[kOutputTail];
    std::size_t total = 0;

    void add(const char *data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            bytes[(total + i) % kOutputTail] = data[i];
        total += size;
    }
    // In order, into out (kOutputTail bytes); returns the length.
    std::size_t copyTo(char *out) const {
        const std::size_t length = total < kOutputTail ? total : kOutputTail;
        const std::size_t first = total < kOutputTail ? 0 : total % kOutputTail;
        for (std::size_t i = 0; i < length; ++i)
            out[i] = bytes[(first + i) % kOutputTail];
        return length;
    }
};

// Our lifeline: a pipe whose write end only this process holds (close-on-exec, and
// closed by every waiter), so its read end reports end of file once we are gone,
// however we end. A waiter passes a process's output on to our standard error only
// while we live: then it lets go of it, so that nothing holds a stream of our caller's
// after we have ended. Made once, before the first fork that needs it; -1 when no
// pipe can be had (a waiter then passes nothing on).
int lifelineReadEnd() {
    static const int readEnd = [] {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return -1;
        return fds[0]; // the write end, fds[1], stays open until we end
    }();
    return readEnd;
}

// The waiter's life after it started the process child: see spawn_posix.h. Never
// returns. output: the read end of the process's standard output and error, or -1;
// status: where the end is reported; lifeline: lifelineReadEnd() of the process that
// started us; live: where the output goes on as it comes, for the watch to take
// (non-blocking: what does not fit is dropped), or -1.
[[noreturn]] void waitAndReport(pid_t child, int status, int output, int lifeline, int live) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr); // we may have gone: writes just fail
    const bool outputKept = output >= 0;
    // Our standard error stays, where the process's output is passed on while the
    // program that started it lives (unless it had none and its number went to one of
    // the pipes, or it has no lifeline to tell its end).
    int passOn = status == STDERR_FILENO || output == STDERR_FILENO || lifeline == STDERR_FILENO ||
                         live == STDERR_FILENO || lifeline < 0 || output < 0
                     ? -1
                     : STDERR_FILENO;
    if (passOn < 0)
        lifeline = -1;
    int keep[] = {passOn, status, output, lifeline, live};
    std::sort(std::begin(keep), std::end(keep));
    closeAllBut(keep, static_cast<int>(std::size(keep)));
    // The starter has gone: its standard error is not ours to hold any longer.
    const auto letGo = [&] {
        ::close(passOn);
        passOn = -1;
        ::close(lifeline);
        lifeline = -1;
    };

    int childFd = -1;
#ifdef SYS_pidfd_open
    childFd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
#endif
    static Tail tail; // static: the waiter's stack is small enough without it
    char buffer[4096];
    int waitStatus = 0;
    bool ended = false;
    // Reads what is there (all of it when untilEmpty) and passes it on.
    auto drain = [&](bool untilEmpty) {
        for (;;) {
            const ssize_t n = ::read(output, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0) {
                ::close(output);
                output = -1;
                return;
            }
            if (n < 0)
                return; // nothing more for now
            if (passOn >= 0)
                writeAll(passOn, buffer, static_cast<std::size_t>(n));
            if (live >= 0 && ::write(live, buffer, static_cast<std::size_t>(n)) < 0 && errno == EPIPE) {
                ::close(live); // the watch has gone
                live = -1;
            }
            if (!ended)
                tail.add(buffer, static_cast<std::size_t>(n));
            if (!untilEmpty)
                return;
        }
    };
    while (!ended || output >= 0) {
        pollfd p[3] = {{output, POLLIN, 0}, {ended ? -1 : childFd, POLLIN, 0}, {lifeline, POLLIN, 0}};
        // Without a pidfd the end is looked for every 100 ms.
        const int ready = ::poll(p, 3, !ended && childFd < 0 ? 100 : -1);
        if (ready < 0 && errno != EINTR)
            break;
        if (lifeline >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            letGo();
        if (output >= 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0)
            drain(false);
        if (ended)
            continue;
        pid_t reaped = 0;
        if (childFd < 0 || (p[1].revents & POLLIN) != 0) {
            while ((reaped = ::waitpid(child, &waitStatus, childFd >= 0 ? 0 : WNOHANG)) < 0 && errno == EINTR) {
            }
        }
        if (reaped == 0)
            continue;
        // Ended: what it wrote before its end is in the pipe already.
        if (output >= 0) {
            ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) | O_NONBLOCK);
            drain(true);
        }
        ended = true;
        char message[sizeof(EndReport) + kOutputTail];
        EndReport header{static_cast<int>(ProcessEnd::Kind::Unknown), 0, outputKept, 0};
        if (reaped > 0 && WIFEXITED(waitStatus))
            header = {static_cast<int>(ProcessEnd::Kind::Exited), WEXITSTATUS(waitStatus), outputKept, 0};
        else if (reaped > 0 && WIFSIGNALED(waitStatus))
            header = {static_cast<int>(ProcessEnd::Kind::Signalled), WTERMSIG(waitStatus), outputKept, 0};
        header.length = static_cast<int>(tail.copyTo(message + sizeof header));
        std::memcpy(message, &header, sizeof header);
        writeAll(status, message, sizeof header + static_cast<std::size_t>(header.length));
        ::close(status);
        // Later writers (the process's own children) still find their output drained.
        if (output >= 0)
            ::fcntl(output, F_SETFL, ::fcntl(output, F_GETFL) & ~O_NONBLOCK);
    }
    ::_exit(0);
}

} // namespace

namespace {

// Everything the process child needs, made before the fork: between fork and exec only
// async-signal-safe calls are allowed. Neither copied nor moved, so that the pointers
// into its strings stay good.
struct ExecImage {
    explicit ExecImage(const Command &command) : words(command.argv) {
        argv.reserve(words.size() + 1);
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        file = command.file.c_str();
        folder = command.folder.empty() ? nullptr : command.folder.c_str();
        if (!command.environment.empty()) {
            variables = environmentWith(command.environment);
            for (std::string &variable : variables)
                environment.push_back(variable.data());
            environment.push_back(nullptr);
            envp = environment.data();
        }
        defaultAction.sa_handler = SIG_DFL;
        sigemptyset(&defaultAction.sa_mask);
        sigemptyset(&noSignals);
    }
    ExecImage(const ExecImage &) = delete;
    ExecImage &operator=(const ExecImage &) = delete;

    std::vector<std::string> words;
    std::vector<char *> argv;
    std::vector<std::string> variables;
    std::vector<char *> environment;
    const char *file = nullptr;
    const char *folder = nullptr;
    char **envp = environ;
    struct sigaction defaultAction = {};
    sigset_t noSignals;
};

// The descriptors of one start. Every one made here is closed on every way out.
// report: the children to us. hold: the process stays the child of one of ours (the
// middle child, or the waiter) until we close our end, so its id cannot be taken by
// another process until we hold a pidfd of it. status: the waiter's report. out: the
// process's standard output and error, for the waiter to drain.
struct Fds {
    int devNull = -1, report[2] = {-1, -1}, hold[2] = {-1, -1}, status[2] = {-1, -1};
    int out[2] = {-1, -1};
    int live[2] = {-1, -1}; // the output as it comes, from the waiter to the watch
    Fds() = default;
    Fds(const Fds &) = delete;
    Fds &operator=(const Fds &) = delete;
    ~Fds() {
        for (int fd : {devNull, report[0], report[1], hold[0], hold[1], status[0], status[1], out[0], out[1],
                       live[0], live[1]})
            closeFd(fd);
    }
    static void take(int &fd) {
        closeFd(fd);
        fd = -1;
    }
};

// One start: what it runs, its descriptors and where the process's output goes.
struct Start {
    const ExecImage &image;
    const Fds &fds;
    int output;   // the process's standard output, or -1
    bool capture; // its standard output and error go to fds.out for the waiter
    Follow follow;
    int lifeline; // lifelineReadEnd(), for the waiter of a captured process
};

// Opens /dev/null and the pipes of the start; the result code of what failed, if any.
std::optional<int> openFds(Fds &fds, const Command &command, Follow follow, bool capture) {
    fds.devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (fds.devNull < 0)
        return resultCode(errno, "/dev/null");
    if (::pipe2(fds.report, O_CLOEXEC) != 0 || ::pipe2(fds.hold, O_CLOEXEC) != 0 ||
        (follow != Follow::None && ::pipe2(fds.status, O_CLOEXEC) != 0) ||
        (capture && ::pipe2(fds.out, O_CLOEXEC) != 0) ||
        (capture && ::pipe2(fds.live, O_CLOEXEC | O_NONBLOCK) != 0))
        return resultCode(errno, command.file);
    return std::nullopt;
}

// The process child: its standard descriptors, signals and folder, then the exec.
// What fails is reported through the report pipe.
[[noreturn]] void execProcess(const Start &s) {
    ::close(s.fds.hold[0]);
    ::dup2(s.fds.devNull, STDIN_FILENO);
    if (s.output >= 0) {
        ::dup2(s.output, STDOUT_FILENO);
        ::dup2(s.fds.devNull, STDERR_FILENO);
    } else if (s.capture) {
        ::dup2(s.fds.out[1], STDOUT_FILENO);
        ::dup2(s.fds.out[1], STDERR_FILENO);
    } else {
        // A process that outlives us must not hold our caller's streams (a pipe of a
        // script that waits for its end): what it says shows in its own window.
        ::dup2(s.fds.devNull, STDOUT_FILENO);
        ::dup2(s.fds.devNull, STDERR_FILENO);
    }
    // An ignored SIGPIPE or a blocked signal of ours would survive exec.
    ::sigaction(SIGPIPE, &s.image.defaultAction, nullptr);
    ::sigprocmask(SIG_SETMASK, &s.image.noSignals, nullptr);
    if (s.image.folder && ::chdir(s.image.folder) != 0) {
        report(s.fds.report[1], Message::kFolderErrno, errno);
        ::_exit(127);
    }
    ::execve(s.image.file, s.image.argv.data(), s.image.envp);
    report(s.fds.report[1], Message::kErrno, errno);
    ::_exit(127);
}

// The process itself, in a child of the middle child or of the waiter; its id (or the
// fork's errno) goes to the report pipe.
pid_t startChild(const Start &s) {
    const pid_t child = ::fork();
    if (child == 0)
        execProcess(s);
    if (child < 0)
        report(s.fds.report[1], Message::kErrno, errno);
    else
        report(s.fds.report[1], Message::kPid, child);
    return child;
}

// Until we close our end of the hold pipe.
void waitForRelease(int hold) {
    char c;
    while (::read(hold, &c, 1) < 0 && errno == EINTR) {
    }
}

// The middle child: a new session, so the program is cut off from our terminal and
// process group; it leaves soon and the program goes to init (or to the waiter, which
// init has then).
[[noreturn]] void runMiddleChild(const Start &s) {
    ::setsid();
    ::close(s.fds.hold[1]);
    if (s.follow == Follow::None) {
        if (startChild(s) > 0)
            waitForRelease(s.fds.hold[0]);
        ::_exit(0);
    }
    const pid_t waiter = ::fork();
    if (waiter == 0) {
        ::close(s.fds.status[0]);
        const pid_t child = startChild(s);
        if (child < 0)
            ::_exit(0);
        ::close(s.fds.report[1]);
        ::close(s.fds.devNull);
        if (s.capture) {
            ::close(s.fds.out[1]);
            ::close(s.fds.live[0]);
        }
        waitForRelease(s.fds.hold[0]);
        ::close(s.fds.hold[0]);
        waitAndReport(child, s.fds.status[1], s.fds.out[0], s.lifeline, s.fds.live[1]);
    }
    if (waiter < 0)
        report(s.fds.report[1], Message::kErrno, errno);
    ::_exit(0);
}

// In us once the middle child runs (the children's ends of the pipes closed): reads
// what the children report, reaps the middle child and fills watch. Returns kStarted
// or the result code of what failed.
int finishStart(Fds &fds, pid_t middle, const Command &command, Follow follow, ProcessWatch &watch) {
    // The id comes first from whoever started the process; a failed exec's errno may
    // come before it.
    Message failure{Message::kErrno, 0};
    Message m{};
    pid_t child = -1;
    while (child < 0 && readMessage(fds.report[0], m)) {
        if (m.kind == Message::kPid)
            child = m.value;
        else
            failure = m;
    }
    const int pidfd = child > 0 ? openPidfd(child) : -1;
    Fds::take(fds.hold[1]); // the process's parent may go on

    // The middle child is ours to reap, so it leaves no zombie.
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file means the exec worked (the pipe closed with it); anything else is its errno.
    while (readMessage(fds.report[0], m))
        if (m.kind != Message::kPid)
            failure = m;
    if (failure.value != 0 || child < 0) {
        closeFd(pidfd);
        if (failure.kind == Message::kFolderErrno)
            return failure.value == ENOENT ? kPathNotFound : resultCode(failure.value, command.folder);
        return resultCode(failure.value != 0 ? failure.value : ECHILD, command.file);
    }
    int statusRead = -1;
    if (follow != Follow::None) {
        statusRead = fds.status[0];
        fds.status[0] = -1; // the watch's from now on
    }
    if (pidfd >= 0 || statusRead >= 0) {
        watch = detail::adoptWatch(pidfd, statusRead);
        if (fds.live[0] >= 0) {
            detail::keepLiveOutput(watch, fds.live[0]);
            fds.live[0] = -1; // the watch's from now on
        }
    }
    return kStarted;
}

} // namespace

int spawn(const Command &command, ProcessWatch &watch, int output, Follow follow) {
    watch.reset();
    const ExecImage image(command);
    Fds fds;
    const bool capture = follow == Follow::EndOutput && output < 0;
    if (const std::optional<int> failed = openFds(fds, command, follow, capture))
        return *failed;

    const Start start{image, fds, output, capture, follow, capture ? lifelineReadEnd() : -1};
    const pid_t middle = ::fork();
    if (middle == 0)
        runMiddleChild(start);
    const int forkErr = errno;
    Fds::take(fds.report[1]);
    Fds::take(fds.hold[0]);
    Fds::take(fds.devNull);
    Fds::take(fds.status[1]);
    Fds::take(fds.out[0]);
    Fds::take(fds.out[1]);
    Fds::take(fds.live[1]);
    if (middle < 0)
        return resultCode(forkErr, command.file);
    return finishStart(fds, middle, command, follow, watch);
}

} // namespace dg::proc::posix
