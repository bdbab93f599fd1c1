// The command line's stop requests on POSIX: SIGINT and SIGTERM through a pipe.
#include "platform/console.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <iostream>

namespace dg::console {

namespace {

// Turns each caught signal into one byte in a pipe, whose read end is the wait handle and whose
// bytes take() drains and counts. A signal handler gets no object, so the write end is global; 0
// or more also marks that an instance is catching.
int g_writeEnd = -1;
struct sigaction g_oldInt {};
struct sigaction g_oldTerm {};

extern "C" void onStopSignal(int) {
    // The signal may land between a failed call and its check of errno, which write could change.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_writeEnd, &byte, 1); // a full pipe has enough to wake
    errno = saved;
}

} // namespace

StopRequests::StopRequests() {
    int ends[2];
    if (g_writeEnd >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // Set before the handlers are installed, so the first signal already finds an open pipe.
    g_writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &g_oldInt);
    ::sigaction(SIGTERM, &action, &g_oldTerm);
    m_handle = ends[0];
}

// The old actions come back before the pipe closes, so the handler does not write to a closed
// descriptor.
StopRequests::~StopRequests() {
    if (m_handle == kNone)
        return;
    ::sigaction(SIGINT, &g_oldInt, nullptr);
    ::sigaction(SIGTERM, &g_oldTerm, nullptr);
    ::close(g_writeEnd);
    g_writeEnd = -1;
    ::close(static_cast<int>(m_handle));
}

int StopRequests::take() {
    if (m_handle == kNone)
        return 0;
    int count = 0;
    char buffer[64];
    ssize_t n;
    // The read end is non-blocking, so an empty pipe gives -1 and ends the loop: 70 waiting bytes
    // read as 64, 6, -1 and count 70.
    while ((n = ::read(static_cast<int>(m_handle), buffer, sizeof buffer)) > 0)
        count += static_cast<int>(n);
    return count;
}

std::vector<Argument> programArguments(int argc, char **argv) {
    std::vector<Argument> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back({argv[i], true});
    return arguments;
}

void writeText(Stream stream, std::string_view text) {
    std::ostream &out = stream == Stream::Output ? std::cout : std::cerr;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
}

bool attachParentConsole() {
    return true;
}

} // namespace dg::console
