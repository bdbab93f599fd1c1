// The one process start on POSIX. The child is detached through a double fork, and a
// close-on-exec pipe carries the errno of a failed exec back, so a program that cannot
// run is reported, not silently lost. The same pipe carries the started process's id,
// so that its end can be watched through a pidfd although init, not we, reaps it.
#include "platform/spawn_posix.h"

#include "platform/paths.h"

#include <cerrno>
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

int spawn(const Command &command, ProcessWatch &watch, int output) {
    watch.reset();
    // Everything the child needs is made now: between fork and exec only
    // async-signal-safe calls are allowed.
    std::vector<std::string> words = command.argv;
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const char *const execPath = command.file.c_str();
    const char *const folder = command.folder.empty() ? nullptr : command.folder.c_str();
    std::vector<std::string> variables;
    std::vector<char *> environment;
    char **envp = environ;
    if (!command.environment.empty()) {
        variables = environmentWith(command.environment);
        for (std::string &variable : variables)
            environment.push_back(variable.data());
        environment.push_back(nullptr);
        envp = environment.data();
    }

    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigset_t noSignals;
    sigemptyset(&noSignals);

    const int devNull = ::open("/dev/null", (output >= 0 ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (devNull < 0)
        return resultCode(errno, "/dev/null");
    // report: both children to us. hold: the middle child stays until we close our end,
    // so the started process stays its child, and its id cannot be taken by another
    // process, until we hold a pidfd of it.
    int reportPipe[2];
    int hold[2];
    if (::pipe2(reportPipe, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(devNull);
        return resultCode(err, command.file);
    }
    if (::pipe2(hold, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(devNull);
        ::close(reportPipe[0]);
        ::close(reportPipe[1]);
        return resultCode(err, command.file);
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
            if (output >= 0) {
                ::dup2(output, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            // An ignored SIGPIPE or a blocked signal of ours would survive exec.
            ::sigaction(SIGPIPE, &defaultAction, nullptr);
            ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
            if (folder && ::chdir(folder) != 0) {
                report(reportPipe[1], Message::kFolderErrno, errno);
                ::_exit(127);
            }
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
        return resultCode(forkErr, command.file);
    }

    // Until the middle child leaves, only it and the started process write: the id
    // comes first from the middle child, a failed exec's errno may come before it.
    Message failure{Message::kErrno, 0};
    Message m{};
    pid_t child = -1;
    while (child < 0 && readMessage(reportPipe[0], m)) {
        if (m.kind == Message::kPid)
            child = m.value;
        else
            failure = m;
    }
    const int pidfd = child > 0 ? openPidfd(child) : -1;
    ::close(hold[1]); // the middle child may go

    // The middle child is ours to reap, so it leaves no zombie.
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file means the exec worked (the pipe closed with it); anything else is its errno.
    while (readMessage(reportPipe[0], m))
        if (m.kind != Message::kPid)
            failure = m;
    closeFd(reportPipe[0]);
    if (failure.value != 0 || child < 0) {
        closeFd(pidfd);
        if (failure.kind == Message::kFolderErrno)
            return failure.value == ENOENT ? kPathNotFound : resultCode(failure.value, command.folder);
        return resultCode(failure.value != 0 ? failure.value : ECHILD, command.file);
    }
    if (pidfd >= 0)
        watch = detail::adoptWatch(pidfd);
    return kStarted;
}

} // namespace dg::proc::posix
