// The program's terminal mode, PROGRAM kTerminalModeArgument FOLDER: what a terminal
// window runs for a shown process. FOLDER, made by the program for this one start,
// holds "request" (NUL-ended fields: the folder to run in, the name to show, the file
// to execute, then argv) and the FIFO "report". Under the folder's lock the mode
// reports its process id, which stays the parent of the process it starts; a failed
// exec is reported with its errno. When the FIFO is gone, the program has given up on
// this terminal and started the process itself, so nothing runs here.
//
// A process that ends well closes its window with it. One that fails (a status other
// than 0, a signal, or no start at all) leaves a line saying so in the window, which
// stays until a key is pressed or the window is closed, so that its output can be read.
#include "platform/process.h"
#include "platform/terminal_posix.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace dg::proc {

namespace {

bool sendRecord(int fd, int kind, int value) {
    const int record[2] = {kind, value};
    ssize_t n;
    while ((n = ::write(fd, record, sizeof record)) < 0 && errno == EINTR) {
    }
    return n == static_cast<ssize_t>(sizeof record);
}

bool readFile(int dirFd, const char *name, std::string &text) {
    const int fd = ::openat(dirFd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

void say(const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

// Says why the process failed and keeps the window until a key is pressed (any key,
// Ctrl+C too) or the window is closed: then standard input ends or the hang-up ends us.
void holdWindow(const std::string &line) {
    say("\n" + line + "\nPress any key to close this window.\n");
    termios saved{};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    }
    char c;
    while (::read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
    }
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
}

std::string signalText(int signal) {
    const char *name = ::strsignal(signal);
    return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
}

} // namespace

std::string terminalFailureLine(const std::string &name, int waitStatus, int execErrno) {
    if (execErrno != 0)
        return name + " could not be started: " + std::strerror(execErrno) + ".";
    if (WIFSIGNALED(waitStatus))
        return name + " was ended by " + signalText(WTERMSIG(waitStatus)) + ".";
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) != 0)
        return name + " failed: it exited with status " + std::to_string(WEXITSTATUS(waitStatus)) + ".";
    return {};
}

namespace {

int runInTerminal(const char *folderArg) {
    const int dirFd = ::open(folderArg, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 127;
    ::flock(dirFd, LOCK_EX);
    const int report = ::openat(dirFd, kHelperFifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (report < 0)
        return 127; // given up on, or no one reads
    // A reader that has gone must show as a failed write, not end us unseen.
    ::signal(SIGPIPE, SIG_IGN);
    std::string request;
    const bool haveRequest = readFile(dirFd, kHelperRequest, request);
    const int requestErr = errno;
    if (!sendRecord(report, kHelperPidRecord, static_cast<int>(::getpid())))
        return 127;
    ::flock(dirFd, LOCK_UN);
    ::close(dirFd);
    if (!haveRequest) {
        sendRecord(report, kHelperErrnoRecord, requestErr ? requestErr : EINVAL);
        return 127;
    }

    std::vector<std::string> fields;
    for (std::size_t start = 0, end; (end = request.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(request.substr(start, end - start));
    if (fields.size() < 4) {
        sendRecord(report, kHelperErrnoRecord, EINVAL);
        return 127;
    }
    const std::string &name = fields[1];
    const auto failedStart = [&](int err) {
        sendRecord(report, kHelperErrnoRecord, err);
        ::close(report);
        holdWindow(terminalFailureLine(name, 0, err));
        return 127;
    };
    if (::chdir(fields[0].c_str()) != 0)
        return failedStart(errno);

    std::vector<char *> args;
    for (std::size_t i = 3; i < fields.size(); ++i)
        args.push_back(fields[i].data());
    args.push_back(nullptr);

    // The process's exec reports a failure here; a successful exec closes the pipe.
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0)
        return failedStart(errno);
    const pid_t child = ::fork();
    if (child < 0)
        return failedStart(errno);
    if (child == 0) {
        // The process runs as a hidden one would: standard input from /dev/null,
        // default signal handling; its output goes to the terminal window.
        ::close(execPipe[0]);
        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0 && devNull != STDIN_FILENO) {
            ::dup2(devNull, STDIN_FILENO);
            ::close(devNull);
        }
        ::signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(fields[2].c_str(), args.data(), environ);
        const int err = errno;
        while (::write(execPipe[1], &err, sizeof err) < 0 && errno == EINTR) {
        }
        ::_exit(127);
    }
    ::close(execPipe[1]);
    // Ctrl+C in the window is the process's to handle; we only wait for its end.
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGQUIT, SIG_IGN);
    int execErr = 0;
    ssize_t got;
    while ((got = ::read(execPipe[0], &execErr, sizeof execErr)) < 0 && errno == EINTR) {
    }
    ::close(execPipe[0]);
    if (got != static_cast<ssize_t>(sizeof execErr))
        execErr = 0;
    if (execErr != 0)
        sendRecord(report, kHelperErrnoRecord, execErr);
    ::close(report); // the program has its answer: started, or why not

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string line = terminalFailureLine(name, status, execErr);
    if (!line.empty())
        holdWindow(line);
    if (execErr != 0)
        return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

std::optional<int> runPlatformMode(int argc, char **argv) {
    if (argc < 2 || std::strcmp(argv[1], kTerminalModeArgument) != 0)
        return std::nullopt;
    if (argc != 3)
        return 127;
    return runInTerminal(argv[2]);
}

} // namespace dg::proc
