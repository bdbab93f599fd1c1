// Starting Windows programs through Wine on POSIX. Wine is started like any other
// program (proc::startProcess: detached, never through a shell); only the words it is
// given are made here. Asking Wine for Windows paths runs its winepath tool and reads
// the answer.
#include "platform/wine.h"

#include "platform/paths.h"
#include "platform/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace dg::wine {

namespace {

bool isExecutableFile(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool isFolder(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// 0 when Wine will be able to read the file, else the start result for it: Wine itself
// would start fine and only then fail, too late for the caller to see.
int checkReadable(const std::string &file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        switch (errno) {
        case ENOENT: {
            const std::string folder = path::folderPart(file, path::Flavor::Posix);
            return isFolder(folder.empty() ? "." : folder) ? proc::kFileNotFound : proc::kPathNotFound;
        }
        case ENOTDIR:
            return proc::kPathNotFound;
        case ENOMEM:
            return proc::kOutOfMemory;
        default:
            return proc::kAccessDenied;
        }
    }
    struct stat st;
    const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    ::close(fd);
    return folder ? proc::kAccessDenied : 0;
}

std::string joinQuoted(const std::vector<std::string> &words) {
    std::string text;
    for (const std::string &word : words) {
        if (!text.empty())
            text += ' ';
        text += quoteArgument(word);
    }
    return text;
}

// A path Wine's tools would take for an option gets "./" in front.
std::string notAnOption(const std::string &path) {
    if (path.empty() || path[0] != '-')
        return path;
    return std::string("./").append(path);
}

int startWine(const std::vector<std::string> &words, proc::ProcessWatch *watch) {
    const std::string wine = findWine();
    // A WINE that is itself a Windows program would only lead back here.
    if (wine.empty() || isWindowsProgram(wine))
        return kNoWine;
    // Wine shows its own windows for the shown states; the process itself is started
    // as a hidden one, so no terminal opens around Wine.
    proc::ProcessWatch unwatched;
    return proc::startProcess(wine, joinQuoted(words), proc::kSwHide, watch ? *watch : unwatched);
}

void closeFd(int &fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

std::string findWine() {
    const char *env = std::getenv("WINE");
    const std::string name = env && *env ? env : "wine";
    if (name.find('/') != std::string::npos)
        return isExecutableFile(name) ? name : std::string();
    const char *searchPath = std::getenv("PATH");
    const std::string folders = searchPath ? searchPath : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry is the current folder.
        const std::string folder = end > start ? folders.substr(start, end - start) : std::string(".");
        const std::string candidate = folder + "/" + name;
        if (isExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

int startWindowsProgram(const std::string &program, const std::string &arguments, int showCmd,
                        proc::ProcessWatch *watch) {
    if (findWine().empty())
        return kNoWine;
    if (const int code = checkReadable(program))
        return code;
    return startWine(wineWords(notAnOption(program), proc::splitCommandLine(arguments), showCmd), watch);
}

int startWindowsBatch(const std::string &batchFile, int showCmd, proc::ProcessWatch *watch) {
    if (findWine().empty())
        return kNoWine;
    if (const int code = checkReadable(batchFile))
        return code;
    // /v:off: a ! in a line is literal, as the wrapped batch file's lines expect.
    return startWine(
        wineWords("cmd", {"/v:off", "/c", path::fileName(batchFile, path::Flavor::Posix)}, showCmd), watch);
}

std::optional<std::vector<std::string>> windowsPaths(const std::vector<std::string> &paths,
                                                     const std::function<void()> &whileWaiting,
                                                     int timeoutMs) {
    const std::string wine = findWine();
    if (wine.empty() || isWindowsProgram(wine))
        return std::nullopt;

    std::vector<std::string> words = {wine, "winepath", "-w"};
    for (const std::string &p : paths)
        words.push_back(notAnOption(p));
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0)
        return std::nullopt;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(devNull);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execve(argv[0], argv.data(), environ);
        ::_exit(127);
    }
    ::close(devNull);
    ::close(out[1]);
    int readEnd = out[0];
    if (child < 0) {
        closeFd(readEnd);
        return std::nullopt;
    }
    ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);

    // The answer is complete when winepath has ended. Its end of file is not waited
    // for: a Wine server that winepath starts may keep the pipe open long after.
    std::string answer;
    auto drain = [&] {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(readEnd, buffer, sizeof buffer)) > 0)
            answer.append(buffer, static_cast<std::size_t>(got));
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    bool ended = false;
    while (!ended) {
        pollfd p = {readEnd, POLLIN, 0};
        ::poll(&p, 1, 20);
        drain();
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        ended = done == child || (done < 0 && errno != EINTR);
        if (!ended && std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            closeFd(readEnd);
            return std::nullopt;
        }
        if (!ended && whileWaiting)
            whileWaiting();
    }
    drain();
    closeFd(readEnd);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find('\n', start);
        if (end == std::string::npos)
            end = answer.size();
        std::string line = answer.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        result.push_back(std::move(line));
        start = end + 1;
    }
    // An empty line is a path Wine could not map.
    if (result.size() != paths.size())
        return std::nullopt;
    for (const std::string &line : result) {
        if (line.empty())
            return std::nullopt;
    }
    return result;
}

} // namespace dg::wine
