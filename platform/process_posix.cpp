// Process start on POSIX: which way a program is started. Each way only builds the
// words of a command; spawn (spawn_posix.cpp) starts it, and no shell ever sees the
// argument text.
#include "platform/process.h"

#include "platform/detail.h"
#include "platform/paths.h"
#include "platform/spawn_posix.h"
#include "platform/terminal_posix.h"
#include "platform/wine.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace dg::proc {

bool ProcessWatch::ended() const {
    if (!watching())
        return false;
    pollfd p{static_cast<int>(m_handle), POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, 0)) < 0 && errno == EINTR) {
    }
    return n > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void ProcessWatch::reset() {
    if (watching())
        ::close(static_cast<int>(m_handle));
    m_handle = kNone;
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
    // is not watched there: the run's own rules see it.
    if (showCmd != kSwHide) {
        if (const std::optional<int> code = detail::startInTerminal(command, program, showCmd))
            return *code;
    }
    return posix::spawn(command, watch);
}

} // namespace dg::proc
