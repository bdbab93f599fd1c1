// Process start on POSIX: no shell ever sees the argument text. The child is
// detached through a double fork, and a close-on-exec pipe carries the errno of a
// failed exec back, so a program that cannot run is reported, not silently lost.
#include "platform/process.h"

#include "platform/detail.h"
#include "platform/paths.h"
#include "platform/wine.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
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

void reportErrno(int fd, int err) {
    while (::write(fd, &err, sizeof err) < 0 && errno == EINTR) {
    }
}

} // namespace

int startProcess(const std::string &program, const std::string &arguments, int showCmd) {
    (void)showCmd; // No windows here: every show state starts the process the same way.

    // A path starting with '-' would be taken for an option by the interpreter or as a
    // login-shell marker in argv[0]; "./" keeps its meaning and removes the doubt.
    const std::string path = (!program.empty() && program[0] == '-') ? "./" + program : program;
    // A Windows program is Wine's to run, in a window of Wine's own when shown.
    if (wine::isWindowsProgram(path))
        return wine::startWindowsProgram(path, arguments, showCmd);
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
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(devNull);
        return resultCodeFor(err, execPath);
    }

    const pid_t middle = ::fork();
    if (middle == 0) {
        // Middle child: a new session, so the program is cut off from our terminal
        // and process group; it leaves at once and the program goes to init.
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(devNull, STDIN_FILENO);
            // An ignored SIGPIPE or a blocked signal of ours would survive exec.
            ::sigaction(SIGPIPE, &defaultAction, nullptr);
            ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
            ::execve(execPath, argv.data(), envp);
            reportErrno(report[1], errno);
            ::_exit(127);
        }
        if (child < 0)
            reportErrno(report[1], errno);
        ::_exit(0);
    }
    const int forkErr = errno;
    ::close(report[1]);
    ::close(devNull);
    if (middle < 0) {
        ::close(report[0]);
        return resultCodeFor(forkErr, execPath);
    }

    // The middle child is ours to reap, so it leaves no zombie.
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file means the exec worked (the pipe closed with it); anything else is its errno.
    int childErr = 0;
    ssize_t got;
    while ((got = ::read(report[0], &childErr, sizeof childErr)) < 0 && errno == EINTR) {
    }
    closeFd(report[0]);
    if (got == static_cast<ssize_t>(sizeof childErr))
        return resultCodeFor(childErr, execPath);
    return kStarted;
}

} // namespace dg::proc
