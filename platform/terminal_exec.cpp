// dungeon-generator-exec FOLDER: what a terminal window runs for a shown process.
// FOLDER, made by the program for this one start, holds "request" (NUL-ended fields:
// the folder to run in, the file to execute, then argv) and the FIFO "report". Under
// the folder's lock the helper reports its process id, which the program it becomes
// keeps; a failed exec is reported with its errno. When the FIFO is gone, the program
// has given up on this terminal and started the process itself, so nothing runs here.
#include "platform/terminal_posix.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

extern char **environ;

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

} // namespace

int main(int argc, char **argv) {
    if (argc != 2)
        return 127;
    const int dirFd = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 127;
    ::flock(dirFd, LOCK_EX);
    const int report = ::openat(dirFd, dg::proc::kHelperFifo, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (report < 0)
        return 127; // given up on, or no one reads
    // A reader that has gone must show as a failed write, not end us unseen.
    ::signal(SIGPIPE, SIG_IGN);
    std::string request;
    const bool haveRequest = readFile(dirFd, dg::proc::kHelperRequest, request);
    const int requestErr = errno;
    if (!sendRecord(report, dg::proc::kHelperPidRecord, static_cast<int>(::getpid())))
        return 127;
    ::flock(dirFd, LOCK_UN);
    ::close(dirFd);
    if (!haveRequest) {
        sendRecord(report, dg::proc::kHelperErrnoRecord, requestErr ? requestErr : EINVAL);
        return 127;
    }

    std::vector<std::string> fields;
    for (std::size_t start = 0, end; (end = request.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(request.substr(start, end - start));
    if (fields.size() < 3) {
        sendRecord(report, dg::proc::kHelperErrnoRecord, EINVAL);
        return 127;
    }
    if (::chdir(fields[0].c_str()) != 0) {
        sendRecord(report, dg::proc::kHelperErrnoRecord, errno);
        return 127;
    }
    // The process runs as a hidden one would: standard input from /dev/null, default
    // signal handling; its output goes to the terminal window.
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0 && devNull != STDIN_FILENO) {
        ::dup2(devNull, STDIN_FILENO);
        ::close(devNull);
    }
    ::signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    int flags = ::fcntl(report, F_GETFL);
    if (flags >= 0)
        ::fcntl(report, F_SETFL, flags & ~O_NONBLOCK);

    std::vector<char *> args;
    for (std::size_t i = 2; i < fields.size(); ++i)
        args.push_back(fields[i].data());
    args.push_back(nullptr);
    ::execve(fields[1].c_str(), args.data(), environ);
    sendRecord(report, dg::proc::kHelperErrnoRecord, errno);
    return 127;
}
