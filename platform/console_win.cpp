// The command line's console on Windows: Ctrl+C and Ctrl+Break through an event, and
// the console of the command prompt for a windowed program.
#include "platform/console.h"

#include <windows.h>

#include <cstdio>

namespace dg::console {

namespace {

HANDLE g_event = nullptr;
volatile LONG g_requests = 0;

// Runs on a thread of its own that the system starts for the event.
BOOL WINAPI onConsoleEvent(DWORD type) {
    if (type != CTRL_C_EVENT && type != CTRL_BREAK_EVENT)
        return FALSE; // closing the console or logging off ends the program as usual
    ::InterlockedIncrement(&g_requests);
    ::SetEvent(g_event);
    return TRUE;
}

bool leadsSomewhere(DWORD which) {
    const HANDLE h = ::GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_UNKNOWN;
}

} // namespace

StopRequests::StopRequests() {
    if (g_event)
        return;
    g_event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!g_event)
        return;
    if (!::SetConsoleCtrlHandler(onConsoleEvent, TRUE)) {
        ::CloseHandle(g_event);
        g_event = nullptr;
        return;
    }
    m_handle = reinterpret_cast<std::intptr_t>(g_event);
}

StopRequests::~StopRequests() {
    if (m_handle == kNone)
        return;
    ::SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    ::CloseHandle(g_event);
    g_event = nullptr;
}

int StopRequests::take() {
    if (m_handle == kNone)
        return 0;
    ::ResetEvent(g_event);
    return static_cast<int>(::InterlockedExchange(&g_requests, 0));
}

bool attachParentConsole() {
    const bool outThere = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errThere = leadsSomewhere(STD_ERROR_HANDLE);
    if (errThere && outThere)
        return true; // redirected by the caller, or a console program: keep them
    if (!::GetConsoleWindow() && !::AttachConsole(ATTACH_PARENT_PROCESS))
        return errThere;
    // The borrowed console becomes the target of what is not redirected.
    if (!outThere)
        std::freopen("CONOUT$", "w", stdout);
    if (!errThere) {
        std::freopen("CONOUT$", "w", stderr);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
    return true;
}

} // namespace dg::console
