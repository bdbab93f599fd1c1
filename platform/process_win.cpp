// Process start on Windows: CreateProcessW (the UTF-8 text made UTF-16) with the
// program path quoted, so blanks in a folder never split it, and the argument text
// passed on unchanged, since it is already a Windows command line. The show state
// goes in the start-up info, where WinExec puts it too. A hidden process's standard
// output and error go into a pipe that a thread of ours drains at once, keeping the
// last of it for the watch.
#include "platform/process.h"

#include "platform/detail.h"

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/win_text.h"

namespace dg::proc {

namespace detail {

struct OutputTail {
    std::mutex lock;
    std::condition_variable over;
    std::string bytes; // the last kOutputTail bytes
    bool done = false; // the pipe's last writer has gone
};

} // namespace detail

namespace {

// Reads the pipe until its last writer has gone, keeping the last bytes. The thread
// owns the read end; it outlives the watch when a process of the process's own keeps
// writing.
void drainOutput(HANDLE readEnd, std::shared_ptr<detail::OutputTail> tail) {
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        const std::lock_guard<std::mutex> hold(tail->lock);
        tail->bytes.append(buffer, got);
        if (tail->bytes.size() > kOutputTail)
            tail->bytes.erase(0, tail->bytes.size() - kOutputTail);
    }
    ::CloseHandle(readEnd);
    {
        const std::lock_guard<std::mutex> hold(tail->lock);
        tail->done = true;
    }
    tail->over.notify_all();
}

// Handles that a hidden process gets as its standard ones: NUL in, the pipe out. Only
// these are inherited.
struct Redirection {
    HANDLE nul = INVALID_HANDLE_VALUE;
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    std::vector<char> attributes;

    ~Redirection() {
        if (nul != INVALID_HANDLE_VALUE)
            ::CloseHandle(nul);
        if (readEnd)
            ::CloseHandle(readEnd);
        if (writeEnd)
            ::CloseHandle(writeEnd);
        if (!attributes.empty())
            ::DeleteProcThreadAttributeList(list());
    }
    LPPROC_THREAD_ATTRIBUTE_LIST list() { return reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data()); }

    // False when no pipe can be made: the process then starts without one.
    bool make(STARTUPINFOW &startup) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        if (!::CreatePipe(&readEnd, &writeEnd, &inherited, 0))
            return false;
        ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        nul = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                            nullptr);
        if (nul == INVALID_HANDLE_VALUE)
            return false;
        SIZE_T size = 0;
        ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributes.resize(size);
        if (!::InitializeProcThreadAttributeList(list(), 1, 0, &size)) {
            attributes.clear();
            return false;
        }
        handles[0] = writeEnd;
        handles[1] = nul;
        if (!::UpdateProcThreadAttribute(list(), 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, sizeof handles,
                                         nullptr, nullptr))
            return false;
        startup.dwFlags |= STARTF_USESTDHANDLES;
        startup.hStdInput = nul;
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
        return true;
    }

    HANDLE handles[2] = {};
};

bool isFolder(const std::string &path) {
    const DWORD attributes = ::GetFileAttributesW(win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The start function's result code for the error of a start of path that failed.
int resultCodeFor(DWORD error, const std::string &path) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: {
        // A missing folder is "path not found", however the search for the program
        // ended, as on POSIX.
        const std::string folder = path::folderPart(path, path::Flavor::Windows);
        return folder.empty() || isFolder(folder) ? kFileNotFound : kPathNotFound;
    }
    case ERROR_PATH_NOT_FOUND:
        return kPathNotFound;
    case ERROR_ACCESS_DENIED:
        return kAccessDenied;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return kOutOfMemory;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_BAD_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: // a program for another processor
        return kBadFormat;
    default:
        return kNoResources;
    }
}

// 0 when the batch file is there to be run, else its result code. The interpreter
// itself would start fine and only then fail, which the caller could not see any more.
int checkScript(const std::string &script) {
    const DWORD attributes = ::GetFileAttributesW(win::wide(script).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return resultCodeFor(::GetLastError(), script);
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? kAccessDenied : 0;
}

// The system's own cmd.exe, by its full path, so that no cmd.exe in the current
// folder or on the search path is taken instead.
std::string commandInterpreter() {
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return {};
    return win::utf8(std::wstring_view(folder, n)) + "\\cmd.exe";
}

} // namespace

bool ProcessWatch::ended() const {
    return watching() && ::WaitForSingleObject(reinterpret_cast<HANDLE>(m_handle), 0) == WAIT_OBJECT_0;
}

std::optional<int> runPlatformMode(int, char **) { return std::nullopt; }

bool ProcessWatch::knowsEnd() const { return watching(); }

std::optional<ProcessEnd> ProcessWatch::end() const {
    if (m_end)
        return m_end;
    if (!ended())
        return std::nullopt;
    ProcessEnd end;
    DWORD code = 0;
    if (::GetExitCodeProcess(reinterpret_cast<HANDLE>(m_handle), &code)) {
        end.kind = ProcessEnd::Kind::Exited;
        end.value = static_cast<int>(code);
    }
    if (m_output) {
        // What it wrote before its end is in the pipe: read once the pipe's writers
        // have gone, or after a moment when a process of its own still holds it.
        std::unique_lock<std::mutex> hold(m_output->lock);
        m_output->over.wait_for(hold, std::chrono::seconds(1), [this] { return m_output->done; });
        end.output = m_output->bytes;
        end.outputKept = true;
    }
    m_end = std::move(end);
    return m_end;
}

void ProcessWatch::reset() {
    if (m_handle != kNone)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = kNone;
    m_report = kNone;
    m_end.reset();
    m_output.reset();
}

int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch) {
    watch.reset();
    // A file name cannot hold a double quote, so the quotes need no escaping.
    std::string command = "\"" + program + "\"";
    if (!arguments.empty())
        command += " " + arguments;

    std::string application; // empty: CreateProcessW finds the program as WinExec does
    if (detail::isBatchFile(program, path::Flavor::Windows)) {
        if (const int code = checkScript(program))
            return code;
        application = commandInterpreter();
        if (application.empty())
            return kNoResources;
        // cmd.exe strips the first and the last quote of what follows /c when that holds
        // more than one pair, so an outer pair keeps the quotes around the path. /v:off:
        // a ! in a line is literal, whatever the system's default for cmd.
        command = "\"" + application + "\" /v:off /c \"" + command + "\"";
    }

    STARTUPINFOEXW startupEx{};
    STARTUPINFOW &startup = startupEx.StartupInfo;
    startup.cb = sizeof startupEx;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCmd);
    PROCESS_INFORMATION started{};

    // Nothing is waited for: the process runs on its own in the current folder and
    // outlives us. Its handle is kept only to see its end. A hidden one inherits its
    // standard handles alone; a shown one inherits nothing and writes to its window.
    // Started from a console (the command line), a console program gets one of its own,
    // as it does from the window, so that Ctrl+C in ours stops only our watching.
    Redirection redirection;
    const bool captured = showCmd == kSwHide && redirection.make(startup);
    DWORD flags = ::GetConsoleWindow() ? CREATE_NEW_CONSOLE : 0;
    if (captured)
        flags |= EXTENDED_STARTUPINFO_PRESENT;
    else
        startup.cb = sizeof startup;
    const std::wstring applicationW = win::wide(application);
    std::wstring commandW = win::wide(command); // CreateProcessW may write into it
    if (captured)
        startupEx.lpAttributeList = redirection.list();
    if (!::CreateProcessW(application.empty() ? nullptr : applicationW.c_str(), commandW.data(), nullptr,
                          nullptr, captured ? TRUE : FALSE, flags, nullptr, nullptr, &startup, &started))
        return resultCodeFor(::GetLastError(), program);
    ::CloseHandle(started.hThread);
    watch = detail::adoptWatch(reinterpret_cast<std::intptr_t>(started.hProcess));
    if (captured) {
        // Our write end goes, so the pipe ends with the process's own ones.
        ::CloseHandle(redirection.writeEnd);
        redirection.writeEnd = nullptr;
        auto tail = std::make_shared<detail::OutputTail>();
        try {
            std::thread(drainOutput, redirection.readEnd, tail).detach();
            redirection.readEnd = nullptr; // the thread's from now on
            detail::keepOutput(watch, std::move(tail));
        } catch (const std::system_error &) {
            // No thread: the output is not kept, and the pipe closes with the read end.
        }
    }
    return kStarted;
}

} // namespace dg::proc
