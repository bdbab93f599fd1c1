#pragma once
// Test helpers for real files: a throw-away folder, whole-file reads and writes, and a
// way to run a check as an unprivileged user so that permission denials are real even
// when the tests run as root (CI).
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dg::test {

// A new empty folder under the system's temporary folder, removed with everything in
// it at the end. It is open for everyone to read and enter (0755), so that a check run
// as another user can reach the files in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = "/tmp/dg-test-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_folder = pattern;
        ::chmod(m_folder.c_str(), 0755);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // Folders made read-only by a test must be writable again to be emptied.
        for (auto it = std::filesystem::recursive_directory_iterator(m_folder, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                ::chmod(it->path().c_str(), 0755);
        std::filesystem::remove_all(m_folder, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::string &folder() const { return m_folder; }
    std::string path(std::string_view name) const { return m_folder + "/" + std::string(name); }

    // Names of everything in the folder (to see that no temporary file was left).
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto &entry : std::filesystem::directory_iterator(m_folder))
            result.insert(entry.path().filename().string());
        return result;
    }

private:
    std::string m_folder;
};

inline void writeBytes(const std::string &path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

inline std::optional<std::string> readBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
