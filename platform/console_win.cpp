// The command line's console on Windows: Ctrl+C and Ctrl+Break through an event, and
// the console of the command prompt for a windowed program.
#include "platform/console.h"

#include <windows.h>

#include <shellapi.h>

#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "platform/win_text.h"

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

// True when every surrogate of the text is half of a pair: the text is Unicode, and
// its UTF-8 says the same characters.
bool wholePairs(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= 0xDC00 && c <= 0xDFFF)
            return false; // a second half without a first
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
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

std::vector<Argument> programArguments(int, char **) {
    std::vector<Argument> arguments;
    int count = 0;
    LPWSTR *words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back({win::utf8(words[i]), wholePairs(words[i])});
    ::LocalFree(words);
    return arguments;
}

void writeText(Stream stream, std::string_view text) {
    std::FILE *const file = stream == Stream::Output ? stdout : stderr;
    std::ostream &out = stream == Stream::Output ? std::cout : std::cerr;
    out.flush();
    std::fflush(file);
    // The stream's own handle: attachParentConsole reopens it on the borrowed console.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        const std::wstring wide = win::wide(text);
        std::size_t done = 0;
        while (done < wide.size()) {
            const auto chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
            DWORD written = 0;
            if (!::WriteConsoleW(handle, wide.data() + done, chunk, &written, nullptr) || written == 0)
                break;
            done += written;
        }
        return;
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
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
