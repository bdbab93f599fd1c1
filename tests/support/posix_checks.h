#pragma once
// POSIX-only test helpers: file status, and running a check as an unprivileged user
// (so that permission denials are real even when the tests run as root, as in CI) or
// under a file size limit. For tests that Linux builds alone.
#include "tests/support/scratch_folder.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <grp.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dg::test {

inline struct stat statOf(const std::string &path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + path);
    return st;
}

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// The user and group "nobody" on Debian.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Result of the runners below when the check could not be run as asked.
inline constexpr int kCheckNotRun = 250;

// Runs check (which returns 0..249) in a child process after prepare has set the child
// up; kCheckNotRun when prepare fails. The check must not use GoogleTest assertions
// (they would not reach the parent).
inline int runInChild(const std::function<bool()> &prepare, const std::function<int()> &check) {
    pid_t child = ::fork();
    if (child < 0)
        return kCheckNotRun;
    if (child == 0)
        ::_exit(prepare() ? check() : kCheckNotRun);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return kCheckNotRun;
    return WIFEXITED(status) ? WEXITSTATUS(status) : kCheckNotRun;
}

// Runs check as the user nobody when the tests run as root, so that permission bits
// apply; otherwise runs it directly (as a user to whom they apply already).
inline int runUnprivileged(const std::function<int()> &check) {
    if (!runningAsRoot())
        return check();
    return runInChild(
        [] { return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0; },
        check);
}

// Runs check where no file may grow beyond maxSize bytes: writes past it fail with
// EFBIG, as they would on a full disk.
inline int runWithFileSizeLimit(rlim_t maxSize, const std::function<int()> &check) {
    return runInChild(
        [maxSize] {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {};
            limit.rlim_cur = maxSize;
            limit.rlim_max = maxSize;
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        check);
}

} // namespace dg::test
