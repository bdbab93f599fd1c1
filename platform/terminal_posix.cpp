// Shown processes on POSIX: the terminal's command line, finding the terminal and
// starting a program in it through the program's own terminal mode (see
// terminal_posix.h for the protocol).
#include "platform/terminal_posix.h"

#include "platform/spawn_posix.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dg::proc {

namespace {

std::string g_helper;
std::chrono::milliseconds g_timeout{20000};

// A link (x-terminal-emulator through /etc/alternatives, say) takes the kind of the
// program it leads to, when that kind is known; otherwise the kind of its own name.
TerminalKind kindOf(const std::string &path) {
    if (char *real = ::realpath(path.c_str(), nullptr)) {
        const TerminalKind kind = terminalKindFor(real);
        std::free(real);
        if (kind != TerminalKind::Generic)
            return kind;
    }
    return terminalKindFor(path);
}

std::string helperPath() {
    if (!g_helper.empty())
        return g_helper;
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return std::string();
    return std::string(self, static_cast<std::size_t>(n));
}

std::string currentFolder() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
}

// True when the kernel may run file formats other than ELF and #! scripts
// (binfmt_misc handlers are registered), so only the exec itself can tell.
bool otherFormatsRegistered() {
    DIR *dir = ::opendir("/proc/sys/fs/binfmt_misc");
    if (!dir)
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && name != "register" && name != "status") {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// The result code the exec of path would give, found before any terminal opens;
// nothing when the start looks fine. The helper still reports what only the exec can
// tell (a #! line naming a missing interpreter, a program for another machine).
std::optional<int> checkProgram(const std::string &path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return posix::resultCode(errno, path);
    if (!S_ISREG(st.st_mode))
        return kAccessDenied; // a folder or a device: exec says EACCES
    if (::access(path.c_str(), X_OK) != 0)
        return posix::resultCode(errno, path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt; // execute-only: the exec will tell
    char head[4] = {};
    ssize_t got;
    while ((got = ::read(fd, head, sizeof head)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    const bool known = (got == 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0) ||
                       (got >= 2 && head[0] == '#' && head[1] == '!');
    if (known || otherFormatsRegistered())
        return std::nullopt;
    return kBadFormat;
}

// The private folder of one start: the request for the helper and the FIFO of its
// report. Removed with everything in it when the start is over.
class Session {
public:
    ~Session() {
        if (m_fifo >= 0)
            ::close(m_fifo);
        if (m_dirFd >= 0)
            ::close(m_dirFd);
        if (!m_dir.empty()) {
            ::unlink((m_dir + "/" + kHelperRequest).c_str());
            ::unlink((m_dir + "/" + kHelperFifo).c_str());
            ::rmdir(m_dir.c_str());
        }
    }

    const std::string &dir() const { return m_dir; }

    bool create(const std::vector<std::string> &fields) {
        std::string base;
        for (const char *var : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
            const char *value = std::getenv(var);
            if (value && *value && base.empty()) {
                struct stat st;
                if (::stat(value, &st) == 0 && S_ISDIR(st.st_mode) && ::access(value, W_OK | X_OK) == 0)
                    base = value;
            }
        }
        if (base.empty())
            base = "/tmp";
        std::string pattern = base + "/dg-show-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return false;
        m_dir = pattern;
        m_dirFd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_dirFd < 0)
            return false;

        std::string request;
        for (const std::string &field : fields) {
            request += field;
            request += '\0';
        }
        const int fd = ::openat(m_dirFd, kHelperRequest, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        std::size_t done = 0;
        while (done < request.size()) {
            const ssize_t n = ::write(fd, request.data() + done, request.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0 || done != request.size())
            return false;

        if (::mkfifoat(m_dirFd, kHelperFifo, 0600) != 0)
            return false;
        // Open now, so the helper finds a reader; a FIFO opened like this reports no
        // hang-up before a writer has come and gone.
        m_fifo = ::openat(m_dirFd, kHelperFifo, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        return m_fifo >= 0;
    }

    // After the terminal has started: the result code, or nothing when the helper did
    // not run the program (then it never will).
    std::optional<int> awaitReport(const std::string &execPath) {
        auto deadline = std::chrono::steady_clock::now() + g_timeout;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                if (m_pid > 0)
                    return kStarted; // the helper runs; its exec just takes long
                const ReadResult r = withdraw();
                if (r.err)
                    return posix::resultCode(*r.err, execPath);
                if (m_pid <= 0)
                    return std::nullopt;
                if (r.ended)
                    return kStarted;
                deadline = std::chrono::steady_clock::now() + g_timeout; // it had begun after all
                continue;
            }
            pollfd p{m_fifo, POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
            if (ready < 0 && errno != EINTR)
                return m_pid > 0 ? std::optional<int>(kStarted) : std::nullopt;
            if (ready <= 0)
                continue;
            const ReadResult r = readRecords();
            if (r.err)
                return posix::resultCode(*r.err, execPath);
            if (r.ended)
                return m_pid > 0 ? std::optional<int>(kStarted) : std::nullopt;
        }
    }

private:
    struct ReadResult {
        std::optional<int> err; // errno of a failed exec
        bool ended = false;     // the writer has gone
    };

    ReadResult readRecords() {
        ReadResult result;
        int record[2];
        for (;;) {
            const ssize_t n = ::read(m_fifo, m_partial.data() + m_have, sizeof record - m_have);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) // EAGAIN: all read for now
                return result;
            if (n == 0) {
                result.ended = true;
                return result;
            }
            m_have += static_cast<std::size_t>(n);
            if (m_have < sizeof record)
                continue;
            std::memcpy(record, m_partial.data(), sizeof record);
            m_have = 0;
            if (record[0] == kHelperPidRecord)
                m_pid = record[1];
            else if (record[0] == kHelperErrnoRecord) {
                result.err = record[1];
                return result;
            }
        }
    }

    // Gives up on the terminal: under the folder's lock, which the helper holds while it
    // reports its process id, the FIFO goes, so a helper that comes later finds none and
    // runs nothing. A process id read here means the helper had begun, so it does run.
    ReadResult withdraw() {
        ::flock(m_dirFd, LOCK_EX);
        ::unlinkat(m_dirFd, kHelperFifo, 0);
        const ReadResult r = readRecords();
        ::flock(m_dirFd, LOCK_UN);
        return r;
    }

    std::string m_dir;
    int m_dirFd = -1;
    int m_fifo = -1;
    int m_pid = 0;
    std::array<char, 2 * sizeof(int)> m_partial{};
    std::size_t m_have = 0;
};

} // namespace

TerminalKind terminalKindFor(std::string_view programName) {
    const std::string name = path::fileName(programName, path::Flavor::Posix);
    struct Entry {
        const char *name;
        TerminalKind kind;
    };
    static const Entry kKinds[] = {
        {"x-terminal-emulator", TerminalKind::Debian},
        {"gnome-terminal.wrapper", TerminalKind::Debian}, // Debian's x-terminal-emulator for GNOME
        {"xterm", TerminalKind::Xterm},
        {"uxterm", TerminalKind::Xterm},
        {"lxterm", TerminalKind::Xterm}, // Debian's xterm with the locale's encoding
        {"urxvt", TerminalKind::Xterm},
        {"rxvt-unicode", TerminalKind::Xterm},
        {"gnome-terminal", TerminalKind::GnomeTerminal},
        {"konsole", TerminalKind::Konsole},
        {"xfce4-terminal", TerminalKind::Xfce4Terminal},
        {"mate-terminal", TerminalKind::MateTerminal},
        {"alacritty", TerminalKind::Alacritty},
    };
    for (const Entry &e : kKinds) {
        if (name == e.name)
            return e.kind;
    }
    return TerminalKind::Generic;
}

bool isMinimisedShowState(int showCmd) {
    return showCmd == kSwShowMinimized || showCmd == kSwMinimize || showCmd == kSwShowMinNoActive;
}

std::vector<std::string> terminalCommand(const Terminal &terminal, int showCmd, const std::string &title,
                                         const std::vector<std::string> &command) {
    const bool minimised = isMinimisedShowState(showCmd);
    std::vector<std::string> words{terminal.path};
    auto add = [&words](std::initializer_list<std::string> more) { words.insert(words.end(), more); };
    switch (terminal.kind) {
    case TerminalKind::Generic:
        add({"-e"});
        break;
    case TerminalKind::Debian:
        add({"-T", title, "-e"});
        break;
    case TerminalKind::Xterm:
        add({"-T", title});
        if (minimised)
            add({"-iconic"});
        add({"-e"}); // everything after -e is the command, so it comes last
        break;
    case TerminalKind::GnomeTerminal:
        add({"--title=" + title, "--"});
        break;
    case TerminalKind::Konsole:
        add({"-p", "tabtitle=" + title, "-e"});
        break;
    case TerminalKind::Xfce4Terminal:
        add({"--title=" + title});
        if (minimised)
            add({"--minimize"});
        add({"-x"});
        break;
    case TerminalKind::MateTerminal:
        add({"--title=" + title, "-x"});
        break;
    case TerminalKind::Alacritty:
        add({"--title", title, "-e"});
        break;
    }
    words.insert(words.end(), command.begin(), command.end());
    return words;
}

void setTerminalHelper(std::string path) { g_helper = std::move(path); }

std::vector<std::string> terminalModeCommand(const std::string &helper, const std::string &folder) {
    return {helper, kTerminalModeArgument, folder};
}

void setTerminalTimeout(std::chrono::milliseconds timeout) { g_timeout = timeout; }

std::optional<Terminal> findTerminal(std::string_view terminalVar, std::string_view searchPath) {
    static const char *const kCommon[] = {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal",
                                          "mate-terminal",       "alacritty",      "urxvt",   "xterm"};
    if (std::optional<std::string> path = posix::findProgram(terminalVar, searchPath))
        return Terminal{*path, kindOf(*path)};
    for (const char *name : kCommon) {
        if (std::optional<std::string> path = posix::findProgram(name, searchPath))
            return Terminal{*path, kindOf(*path)};
    }
    return std::nullopt;
}

namespace detail {

std::optional<int> startInTerminal(const posix::Command &command, const std::string &title, int showCmd) {
    // A start that is bound to fail is reported before any terminal opens.
    if (const std::optional<int> code = checkProgram(command.file))
        return code;

    const char *display = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland))
        return std::nullopt;
    const std::string helper = helperPath();
    if (helper.empty() || !posix::isExecutableFile(helper))
        return std::nullopt;
    const char *terminalVar = std::getenv("TERMINAL");
    const std::optional<Terminal> terminal = findTerminal(terminalVar ? terminalVar : "", posix::searchPath());
    if (!terminal)
        return std::nullopt;
    const std::string folder = command.folder.empty() ? currentFolder() : command.folder;
    if (folder.empty())
        return std::nullopt;

    std::vector<std::string> request{folder, title, command.file};
    request.insert(request.end(), command.argv.begin(), command.argv.end());
    Session session;
    if (!session.create(request))
        return std::nullopt;
    // The terminal itself starts detached, like any hidden process; one that cannot be
    // started is as good as none.
    ProcessWatch unwatched;
    const posix::Command terminalStart{terminal->path,
                                       terminalCommand(*terminal, showCmd, title, terminalModeCommand(helper, session.dir())), {},
                                       command.environment};
    if (!started(posix::spawn(terminalStart, unwatched)))
        return std::nullopt;
    return session.awaitReport(command.file);
}

} // namespace detail

} // namespace dg::proc
