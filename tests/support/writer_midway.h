#pragma once
// Stops or kills a writer process at the moment its temporary file appears: the state
// a crash (or a stopped program) leaves behind, made on purpose. Linux (inotify).
#include <cerrno>
#include <csignal>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dg::test {

// Runs write in a child process and sends it signal (SIGKILL or SIGSTOP) as soon as a
// file whose name contains nameMark is created in folder. Returns the child's pid
// (already reaped after SIGKILL), or -1 when no such file appeared within 20 s or the
// child ended first.
inline pid_t signalWriterMidway(const std::string &folder, const std::string &nameMark, int signal,
                                const std::function<void()> &write) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        write();
        ::_exit(0);
    }
    bool seen = false;
    alignas(inotify_event) char buffer[4096];
    while (!seen) {
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 20000) <= 0)
            break;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; n > 0 && at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0 && std::string(event->name).find(nameMark) != std::string::npos)
                seen = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    ::kill(child, seen ? signal : SIGKILL);
    if (seen && signal == SIGSTOP) {
        int status = 0;
        while (::waitpid(child, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        return WIFSTOPPED(status) ? child : -1;
    }
    if (!seen || signal == SIGKILL) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!seen || !WIFSIGNALED(status))
            return -1;
    }
    return child;
}

} // namespace dg::test
