// Starting Windows programs through Wine on POSIX. Wine is started like any other
// program (spawn: detached, never through a shell); only the words it is given are
// made here. The Windows form of a folder comes from the Wine prefix's drive links
// where they make it certain, and from Wine's winepath tool otherwise.
#include "platform/wine.h"

#include "platform/paths.h"
#include "platform/process.h"
#include "platform/spawn_posix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace dg::wine {

namespace {

// The command that runs Wine with words; nothing when there is no Wine to run. A WINE
// that is itself a Windows program would only lead back here.
std::optional<proc::posix::Command> wineCommand(std::vector<std::string> words) {
    const std::string wine = proc::posix::notAnOption(findWine());
    if (wine.empty() || isWindowsProgram(wine))
        return std::nullopt;
    words.insert(words.begin(), wine);
    return proc::posix::Command{wine, std::move(words), {}};
}

// Starts Wine with words to run file. Wine shows its own windows for the shown states;
// the process itself is started as a hidden one, so no terminal opens around Wine.
// A hidden start keeps Wine's output for the end of its process, which is the Windows
// program's end; a shown one runs in Wine's console window program, whose end need
// not be the program's. environment: variables the started Wine has besides ours.
int startWine(const std::string &file, std::vector<std::string> words, int showCmd, proc::ProcessWatch &watch,
              std::vector<std::string> environment = {}) {
    watch.reset();
    std::optional<proc::posix::Command> command = wineCommand(std::move(words));
    if (!command)
        return kNoWine;
    command->environment = std::move(environment);
    if (const std::optional<int> code = proc::posix::checkReadable(file))
        return *code;
    return proc::posix::spawn(*command, watch, -1,
                              showCmd == proc::kSwHide ? proc::posix::Follow::EndOutput : proc::posix::Follow::None);
}

void closeFd(int &fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A drive of the Wine prefix: the folder its dosdevices link leads to, by device and
// inode, as Wine itself tells folders apart.
struct Drive {
    char letter;
    dev_t device;
    ino_t inode;
};

// The prefix Wine uses: WINEPREFIX, else ~/.wine. Empty when Wine would refuse it or
// its drives are not there yet (Wine makes a prefix on first use).
std::string winePrefix() {
    const char *env = std::getenv("WINEPREFIX");
    std::string prefix;
    if (env && *env)
        prefix = env;
    else if (const char *home = std::getenv("HOME"); home && *home == '/')
        prefix = std::string(home) + "/.wine";
    return prefix.empty() || prefix.front() != '/' ? std::string() : prefix;
}

// The drives a to z of the prefix, in Wine's order. Empty when it has none.
std::vector<Drive> prefixDrives(const std::string &prefix) {
    std::vector<Drive> drives;
    std::string link = prefix + "/dosdevices/a:";
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        link[link.size() - 2] = letter;
        struct stat st;
        if (::stat(link.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            drives.push_back({letter, st.st_dev, st.st_ino});
    }
    return drives;
}

bool isUtf8Locale() {
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string v = path::asciiLower(value);
        return v.find("utf-8") != std::string::npos || v.find("utf8") != std::string::npos;
    }
    return false;
}

// The Windows form of an absolute Linux path as Wine makes it: the deepest folder on
// the path that is the folder of a drive (the first drive when several are the same
// folder) becomes that drive, the rest follows with "\" for "/". nullopt wherever
// Wine could answer otherwise: a relative path, "." or ".." or "//" in it, a character
// that Wine maps to one of its own in a Windows name, text outside ASCII when Wine
// would not read the path as UTF-8, or no drive on the way up.
std::optional<std::string> windowsPathFromDrives(const std::string &linuxPath, const std::vector<Drive> &drives,
                                                 bool utf8) {
    if (linuxPath.empty() || linuxPath.front() != '/' || linuxPath.find("//") != std::string::npos)
        return std::nullopt;
    for (const char c : linuxPath) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::string_view("\\:*?\"<>|").find(c) != std::string_view::npos || byte < 0x20 || byte == 0x7f ||
            (byte >= 0x80 && !utf8))
            return std::nullopt;
    }
    if (linuxPath.find("/./") != std::string::npos || linuxPath.find("/../") != std::string::npos ||
        linuxPath.ends_with("/.") || linuxPath.ends_with("/.."))
        return std::nullopt;

    // From the whole path up to the root, as Wine looks.
    std::size_t end = linuxPath.size();
    while (end > 1 && linuxPath[end - 1] == '/')
        --end;
    for (;;) {
        const std::string folder = linuxPath.substr(0, end == 0 ? 1 : end);
        struct stat st;
        if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            for (const Drive &drive : drives) {
                if (drive.device != st.st_dev || drive.inode != st.st_ino)
                    continue;
                std::string rest = linuxPath.substr(std::min(end <= 1 ? 1 : end + 1, linuxPath.size()));
                for (char &c : rest)
                    if (c == '/')
                        c = '\\';
                return std::string(1, static_cast<char>(drive.letter - 'a' + 'A')) + ":\\" + rest;
            }
        }
        if (end <= 1)
            return std::nullopt;
        end = linuxPath.rfind('/', end - 1);
    }
}

} // namespace

bool isWindowsProgram(std::string_view program) {
    const std::string ext = path::extension(program, path::Flavor::Posix);
    return path::asciiEqualNoCase(ext, ".exe") || path::asciiEqualNoCase(ext, ".com");
}

std::string findWine() {
    const char *env = std::getenv("WINE");
    return proc::posix::findProgram(env && *env ? env : "wine", proc::posix::searchPath()).value_or(std::string());
}

int startWindowsProgram(const std::string &program, const std::vector<std::string> &arguments, int showCmd,
                        proc::ProcessWatch &watch) {
    return startWine(program, wineWords(proc::posix::notAnOption(program), arguments, showCmd), showCmd, watch);
}

int startWindowsBatch(const std::string &batchFile, int showCmd, proc::ProcessWatch *watch,
                      const std::string &searchFirst) {
    proc::ProcessWatch unwatched;
    // Wine puts WINEPATH ahead of the search path of the Windows processes it starts. A
    // folder holding ';' goes in quotes, as cmd reads such an entry.
    std::vector<std::string> environment;
    if (!searchFirst.empty()) {
        std::string entry = searchFirst.find(';') == std::string::npos ? searchFirst : '"' + searchFirst + '"';
        const char *more = std::getenv("WINEPATH");
        environment.push_back("WINEPATH=" + entry + (more && *more ? ";" + std::string(more) : std::string()));
    }
    // /d: no AutoRun command of the registry runs first; /e:on: extensions, which the
    // wrapped lines' "cd /d" and "exit /b" need; /v:off: a ! in a line is literal.
    return startWine(batchFile,
                     wineWords("cmd", {"/d", "/e:on", "/v:off", "/c", path::fileName(batchFile, path::Flavor::Posix)},
                               showCmd),
                     showCmd, watch ? *watch : unwatched, std::move(environment));
}

std::optional<std::vector<std::string>> windowsPaths(const std::vector<std::string> &paths,
                                                     const std::function<void()> &whileWaiting,
                                                     int timeoutMs) {
    // Without a process where the prefix's drive links make every answer certain.
    if (!findWine().empty()) {
        const std::string prefix = winePrefix();
        const std::vector<Drive> drives = prefix.empty() ? std::vector<Drive>() : prefixDrives(prefix);
        if (!drives.empty()) {
            const bool utf8 = isUtf8Locale();
            std::vector<std::string> mapped;
            for (const std::string &p : paths) {
                std::optional<std::string> windows = windowsPathFromDrives(p, drives, utf8);
                if (!windows)
                    break;
                mapped.push_back(std::move(*windows));
            }
            if (mapped.size() == paths.size())
                return mapped;
        }
    }

    std::vector<std::string> words = {"winepath", "-w"};
    for (const std::string &p : paths)
        words.push_back(proc::posix::notAnOption(p));
    const std::optional<proc::posix::Command> command = wineCommand(std::move(words));
    if (!command)
        return std::nullopt;

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    proc::ProcessWatch winepath;
    const int code = proc::posix::spawn(*command, winepath, out[1]);
    ::close(out[1]);
    int readEnd = out[0];
    if (!proc::started(code)) {
        closeFd(readEnd);
        return std::nullopt;
    }
    ::fcntl(readEnd, F_SETFL, ::fcntl(readEnd, F_GETFL) | O_NONBLOCK);

    // The answer is complete when winepath has ended. Its end of file is waited for
    // only where the end cannot be watched: a Wine server that winepath starts may keep
    // the pipe open long after.
    std::string answer;
    bool endOfFile = false;
    auto drain = [&] {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(readEnd, buffer, sizeof buffer)) > 0)
            answer.append(buffer, static_cast<std::size_t>(got));
        endOfFile = endOfFile || got == 0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pollfd p[2] = {{endOfFile ? -1 : readEnd, POLLIN, 0}, {winepath.watching() ? int(winepath.waitHandle()) : -1, POLLIN, 0}};
        ::poll(p, 2, 20);
        drain();
        if (winepath.watching() ? winepath.ended() : endOfFile)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
#ifdef SYS_pidfd_send_signal
            if (winepath.watching())
                ::syscall(SYS_pidfd_send_signal, int(winepath.processHandle()), SIGKILL, nullptr, 0);
#endif
            closeFd(readEnd);
            return std::nullopt;
        }
        if (whileWaiting)
            whileWaiting();
    }
    drain();
    closeFd(readEnd);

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
    // A line for each path, none empty: an empty line is a path Wine could not map, and
    // a Wine that failed gives fewer lines or none.
    if (result.size() != paths.size())
        return std::nullopt;
    for (const std::string &line : result) {
        if (line.empty())
            return std::nullopt;
    }
    return result;
}

} // namespace dg::wine
