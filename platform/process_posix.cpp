// Process start on POSIX: which way a program is started. Each way only builds the
// words of a command; spawn (spawn_posix.cpp) starts it, and no shell ever sees the
// argument text.
#include "platform/process.h"

#include "platform/detail.h"
#include "platform/paths.h"
#include "platform/spawn_posix.h"
#include "platform/terminal_posix.h"
#include "platform/wine.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace dg::proc {

namespace {

bool readable(std::intptr_t fd, int timeoutMs) {
    pollfd p{static_cast<int>(fd), POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// The header of the waiter's report (spawn_posix.cpp), then the output's bytes.
struct EndReport {
    int kind;
    int value;
    int outputKept;
    int length;
};

} // namespace

bool ProcessWatch::knowsEnd() const { return m_report != kNone; }

bool ProcessWatch::ended() const {
    if (!watching())
        return false;
    return readable(waitHandle(), 0);
}

std::optional<ProcessEnd> ProcessWatch::end() const {
    if (m_end)
        return m_end;
    if (!ended())
        return std::nullopt;
    ProcessEnd end;
    if (m_report != kNone) {
        // The report comes in one piece; the waiter closes its end right after it.
        std::string bytes;
        char buffer[4096];
        while (bytes.size() < sizeof(EndReport) + kOutputTail && readable(m_report, 2000)) {
            const ssize_t n = ::read(static_cast<int>(m_report), buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        EndReport header{};
        if (bytes.size() >= sizeof header) {
            std::memcpy(&header, bytes.data(), sizeof header);
            if (header.kind == int(ProcessEnd::Kind::Exited) || header.kind == int(ProcessEnd::Kind::Signalled))
                end.kind = static_cast<ProcessEnd::Kind>(header.kind);
            end.value = header.value;
            end.outputKept = header.outputKept != 0;
            const std::size_t length =
                std::min<std::size_t>(std::max(header.length, 0), bytes.size() - sizeof header);
            end.output = bytes.substr(sizeof header, length);
        }
    }
    m_end = std::move(end);
    return m_end;
}

std::string ProcessWatch::takeOutput() {
    std::string bytes;
    if (m_live == kNone)
        return bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(m_live), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0) { // the waiter and everything that wrote through it have gone
            ::close(static_cast<int>(m_live));
            m_live = kNone;
        }
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void ProcessWatch::reset() {
    if (m_handle != kNone)
        ::close(static_cast<int>(m_handle));
    if (m_report != kNone)
        ::close(static_cast<int>(m_report));
    if (m_live != kNone)
        ::close(static_cast<int>(m_live));
    m_handle = kNone;
    m_report = kNone;
    m_live = kNone;
    m_end.reset();
    m_output.reset();
}

int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch) {
    return startProcess(program, arguments, showCmd, watch, std::string());
}

int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch,
                 const std::string &searchFirst) {
    watch.reset();
    const std::string path = posix::notAnOption(program);
    std::vector<std::string> words = splitCommandLine(arguments);
    // A Windows program is Wine's to run, in a window of Wine's own when shown.
    if (wine::isWindowsProgram(path))
        return wine::startWindowsProgram(path, words, showCmd, watch);

    posix::Command command{path, {path}, {}};
    if (detail::isBatchFile(path, path::Flavor::Posix)) {
        if (const std::optional<int> code = posix::checkReadable(path))
            return *code;
        command = {"/bin/sh", {"sh", path}, {}};
    }
    command.argv.insert(command.argv.end(), std::make_move_iterator(words.begin()),
                        std::make_move_iterator(words.end()));
    if (!searchFirst.empty())
        command.environment.push_back("PATH=" + searchFirst + ":" + posix::searchPath());

    // A shown process runs in a terminal window; without one it runs hidden. Its end
    // is not watched there: the run's own rules see it. A hidden one's output is kept
    // for its end.
    if (showCmd != kSwHide) {
        if (const std::optional<int> code = detail::startInTerminal(command, program, showCmd))
            return *code;
    }
    return posix::spawn(command, watch, -1, posix::Follow::EndOutput);
}

} // namespace dg::proc
