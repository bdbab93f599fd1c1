#pragma once
// Kills a writer process at a chosen step of its write to a file: the state a crash in
// the middle of a write in place leaves behind, made on purpose and every time the
// same. The writer runs under ptrace and is killed when it is about to make the given
// system call on that file (for instance pwrite64 after the room for a longer text was
// reserved, or ftruncate after a shorter text was written over the old one). Linux.
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dg::test {

// Runs write in a child process (after prepare, when given, has set the child up)
// and kills it (SIGKILL) on its way into the first system call number syscall whose
// first argument is a descriptor open on file. True when the child was killed there;
// false when it ended without making that call.
inline bool killWriterAtCall(const std::string &file, long syscall, const std::function<void()> &write,
                             const std::function<bool()> &prepare = {}) {
    char resolvedFile[PATH_MAX];
    if (!::realpath(file.c_str(), resolvedFile))
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(251);
        ::raise(SIGSTOP);
        if (prepare && !prepare())
            ::_exit(250);
        write();
        ::_exit(0);
    }
    const auto reap = [child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    };
    int status = reap();
    if (!WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD)) != 0) {
        ::kill(child, SIGKILL);
        reap();
        return false;
    }
    int pass = 0; // a signal to hand on to the child
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void *>(static_cast<long>(pass))) != 0)
            break;
        status = reap();
        if (WIFEXITED(status) || WIFSIGNALED(status))
            return false;
        pass = 0;
        if (!WIFSTOPPED(status))
            continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void *>(sizeof info), &info) <= 0 ||
            info.op != PTRACE_SYSCALL_INFO_ENTRY || static_cast<long>(info.entry.nr) != syscall)
            continue;
        const std::string link = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(info.entry.args[0]);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == resolvedFile) {
            ::kill(child, SIGKILL);
            status = reap();
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        }
    }
    ::kill(child, SIGKILL);
    reap();
    return false;
}

} // namespace dg::test
