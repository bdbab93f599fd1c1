// Process start on Windows: CreateProcessW (the UTF-8 text made UTF-16) with the
// program path quoted, so blanks in a folder never split it, and the argument text
// passed on unchanged, since it is already a Windows command line. The show state
// goes in the start-up info, where WinExec puts it too.
#include "platform/process.h"

#include "platform/detail.h"

#include <windows.h>

#include "platform/win_text.h"

namespace dg::proc {

namespace {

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
    m_end = std::move(end);
    return m_end;
}

void ProcessWatch::reset() {
    if (m_handle != kNone)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
    m_handle = kNone;
    m_report = kNone;
    m_end.reset();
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

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(showCmd);
    PROCESS_INFORMATION started{};

    // No handles are inherited and nothing is waited for: the process runs on its own
    // in the current folder and outlives us. Its handle is kept only to see its end.
    // Started from a console (the command line), a console program gets one of its own,
    // as it does from the window, so that Ctrl+C in ours stops only our watching.
    const DWORD flags = ::GetConsoleWindow() ? CREATE_NEW_CONSOLE : 0;
    const std::wstring applicationW = win::wide(application);
    std::wstring commandW = win::wide(command); // CreateProcessW may write into it
    if (!::CreateProcessW(application.empty() ? nullptr : applicationW.c_str(), commandW.data(), nullptr,
                          nullptr, FALSE, flags, nullptr, nullptr, &startup, &started))
        return resultCodeFor(::GetLastError(), program);
    ::CloseHandle(started.hThread);
    watch = detail::adoptWatch(reinterpret_cast<std::intptr_t>(started.hProcess));
    return kStarted;
}

} // namespace dg::proc
