// Process start on POSIX: no shell ever sees the argument text. The child is
// detached through a double fork, and a close-on-exec pipe carries the errno of a
// failed exec back, so a program that cannot run is reported, not silently lost.
// The same pipe carries the started process's id, so that its end can be watched
// through a pidfd although init, not we, reaps it.
#include "platform/process.h"

#include "platform/detail.h"
#include "platform/paths.h"
#include "platform/terminal.h"
#include "platform/wine.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace dg::proc {

namespace {

bool isFolder(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The start function's result code for the errno of a start that failed.
int resultCodeFor(int err, const std::string &path) {
    switch (err) {
    case ENOENT: {
        // Windows tells a missing file in an existing folder from a missing folder.
        const std::string folder = dg::path::folderPart(path, dg::path::Flavor::Posix);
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

// 0 when the script can be read by the interpreter, else its result code. The
// interpreter itself would start fine and only then fail, which the caller could
// not see any more.
int checkScript(const std::string &script) {
    const int fd = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return resultCodeFor(errno, script);
    struct stat st;
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return folder ? kAccessDenied : 0;
}

void closeFd(int fd) {
    if (fd >= 0)
        ::close(fd);
}

// What the children tell the parent through the report pipe. A message is smaller
// than PIPE_BUF, so messages from the two children never mix.
struct Message {
    enum Kind : int { kPid = 1, kErrno = 2 } kind;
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

int detail::startResultCode(int err, const std::string &path) { return resultCodeFor(err, path); }

bool ProcessWatch::ended() const {
    if (!watching())
        return false;
    pollfd p{static_cast<int>(m_handle), POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, 0)) < 0 && errno == EINTR) {
    }
    return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void ProcessWatch::reset() {
    if (watching())
        ::close(static_cast<int>(m_handle));
    m_handle = kNone;
}

int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch) {
    watch.reset();
    // A path starting with '-' would be taken for an option by the interpreter or as a
    // login-shell marker in argv[0]; "./" keeps its meaning and removes the doubt.
    const std::string path = (!program.empty() && program[0] == '-') ? "./" + program : program;
    // A Windows program is Wine's to run, in a window of Wine's own when shown.
    if (wine::isWindowsProgram(path))
        return wine::startWindowsProgram(path, arguments, showCmd, &watch);

    // A shown process runs in a terminal window; without one it runs hidden. Its end
    // is not watched there: the run's own rules see it.
    if (showCmd != kSwHide) {
        if (const std::optional<int> code = detail::startInTerminal(program, arguments, showCmd))
            return *code;
    }
    const bool script = detail::isBatchFile(path, dg::path::Flavor::Posix);
    if (script) {
        if (const int code = checkScript(path))
            return code;
    }

    // Everything the child needs is made now: between fork and exec only
    // async-signal-safe calls are allowed.
    std::vector<std::string> words;
    if (script)
        words.push_back("sh");
    words.push_back(path);
    for (std::string &argument : splitCommandLine(arguments))
        words.push_back(std::move(argument));
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const char *const execPath = script ? "/bin/sh" : path.c_str();
    char **const envp = environ;

    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigset_t noSignals;
    sigemptyset(&noSignals);

    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (devNull < 0)
        return resultCodeFor(errno, "/dev/null");
    // report: both children to us. hold: the middle child stays until we close our end,
    // so the started process stays its child, and its id cannot be taken by another
    // process, until we hold a pidfd of it.
    int reportPipe[2];
    int hold[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(devNull);
        return resultCodeFor(err, execPath);
    }
    if (::pipe2(hold, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(devNull);
        ::close(reportPipe[0]);
        ::close(reportPipe[1]);
        return resultCodeFor(err, execPath);
    }

    const pid_t middle = ::fork();
    if (middle == 0) {
        // Middle child: a new session, so the program is cut off from our terminal
        // and process group; it leaves soon and the program goes to init.
        ::setsid();
        ::close(hold[1]);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(hold[0]);
            ::dup2(devNull, STDIN_FILENO);
            // An ignored SIGPIPE or a blocked signal of ours would survive exec.
            ::sigaction(SIGPIPE, &defaultAction, nullptr);
            ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
            ::execve(execPath, argv.data(), envp);
            report(reportPipe[1], Message::kErrno, errno);
            ::_exit(127);
        }
        if (child < 0) {
            report(reportPipe[1], Message::kErrno, errno);
        } else {
            report(reportPipe[1], Message::kPid, child);
            char c;
            while (::read(hold[0], &c, 1) < 0 && errno == EINTR) {
            }
        }
        ::_exit(0);
    }
    const int forkErr = errno;
    ::close(reportPipe[1]);
    ::close(hold[0]);
    ::close(devNull);
    if (middle < 0) {
        ::close(hold[1]);
        ::close(reportPipe[0]);
        return resultCodeFor(forkErr, execPath);
    }

    // Until the middle child leaves, only it and the started process write: the id
    // comes first from the middle child, a failed exec's errno may come before it.
    int childErr = 0;
    Message m{};
    pid_t child = -1;
    while (child < 0 && readMessage(reportPipe[0], m)) {
        if (m.kind == Message::kPid)
            child = m.value;
        else
            childErr = m.value;
    }
    int pidfd = child > 0 ? openPidfd(child) : -1;
    ::close(hold[1]); // the middle child may go

    // The middle child is ours to reap, so it leaves no zombie.
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file means the exec worked (the pipe closed with it); anything else is its errno.
    while (readMessage(reportPipe[0], m))
        if (m.kind == Message::kErrno)
            childErr = m.value;
    closeFd(reportPipe[0]);
    if (childErr != 0 || child < 0) {
        closeFd(pidfd);
        return resultCodeFor(childErr != 0 ? childErr : ECHILD, execPath);
    }
    if (pidfd >= 0)
        watch = ProcessWatch(pidfd);
    return kStarted;
}

} // namespace dg::proc
