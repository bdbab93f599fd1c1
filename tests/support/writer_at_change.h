#pragma once
// Kills a writer process at the first change of the file it writes: the state a crash
// in the middle of a write in place leaves behind, made on purpose. Linux (inotify).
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

// Runs write in a child process (after prepare, when given, has set the child up)
// and sends it SIGKILL as soon as file is changed (written, grown or cut). True when
// the child was killed that way; false when the file did not change within 20 s or
// the child ended on its own first (the write was over before the kill arrived).
inline bool killWriterAtFirstChange(const std::string &file, const std::function<void()> &write,
                                    const std::function<bool()> &prepare = {}) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0)
        return false;
    if (::inotify_add_watch(watch, file.c_str(), IN_MODIFY) < 0) {
        ::close(watch);
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        if (prepare && !prepare())
            ::_exit(250);
        write();
        ::_exit(0);
    }
    pollfd p{watch, POLLIN, 0};
    const bool changed = ::poll(&p, 1, 20000) > 0;
    ::kill(child, SIGKILL);
    ::close(watch);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return changed && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace dg::test
