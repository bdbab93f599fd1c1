// Process start on Windows: CreateProcessW (the UTF-8 text made UTF-16) with the
// program path quoted, so blanks in a folder never split it, and the argument text
// passed on unchanged, since it is already a Windows command line. The show state
// goes in the start-up info, where WinExec puts it too. A batch file is run by the
// system's cmd.exe, which is given its path through its environment: cmd expands
// %NAME% on its command line even inside quotes, never in a variable's value. A hidden
// process's standard output and error go into a pipe that a thread of ours drains at
// once, keeping the last of it for the watch.
#include "platform/process.h"

#include "platform/detail.h"
#include "platform/process_win.h"

#include <vector>

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/win_handle.h"
#include "platform/win_retry.h"
#include "platform/win_text.h"

namespace dg::proc {

namespace detail {

struct OutputTail {
    std::mutex lock;
    std::condition_variable over;
    std::string bytes; // the last kOutputTail bytes
    std::string fresh; // what came since the last takeOutput, at most kLiveOutputHeld bytes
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
        tail->fresh.append(buffer, got);
        if (tail->fresh.size() > kLiveOutputHeld)
            tail->fresh.erase(0, tail->fresh.size() - kLiveOutputHeld);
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
    const DWORD attributes = ::GetFileAttributesW(dg::win::wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// 0 when the batch file is there to be read, else its result code. The interpreter
// itself would start fine and only then fail, which the caller could not see any more.
// The file is opened as cmd opens it, so a lock of another program shows here (after
// the short wait that every file operation gives a lock).
int checkScript(const std::string &script) {
    const std::wstring name = dg::win::wide(script);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return win::resultCodeFor(::GetLastError(), script);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return kAccessDenied;
    const bool readable = fs::detail::retryWhileLocked([&] {
        fs::detail::Handle file(::CreateFileW(name.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.valid();
    });
    return readable ? 0 : win::resultCodeFor(::GetLastError(), script);
}

// The system's own cmd.exe, by its full path, so that no cmd.exe in the current
// folder or on the search path is taken instead.
std::wstring commandInterpreter() {
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return {};
    return std::wstring(folder, n) + L"\\cmd.exe";
}

// The name part of an environment entry "NAME=value". Windows keeps entries such as
// "=C:=C:\folder" (a drive's current folder), whose name starts with the '='.
std::wstring_view entryName(std::wstring_view entry) {
    const std::size_t eq = entry.find(L'=', 1);
    return entry.substr(0, eq == std::wstring_view::npos ? entry.size() : eq);
}

int compareNames(std::wstring_view a, std::wstring_view b) {
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                  TRUE) -
           CSTR_EQUAL;
}

// Our environment block with the given entries ("NAME=value") in place of those of the
// same names, in the order Windows keeps a block: sorted by name without regard to case.
std::wstring environmentWith(std::vector<std::wstring> changes) {
    std::vector<std::wstring> entries;
    if (wchar_t *block = ::GetEnvironmentStringsW()) {
        for (const wchar_t *p = block; *p; p += wcslen(p) + 1) {
            const std::wstring_view entry(p);
            bool replaced = false;
            for (const std::wstring &change : changes)
                replaced = replaced || compareNames(entryName(change), entryName(entry)) == 0;
            if (!replaced)
                entries.emplace_back(entry);
        }
        ::FreeEnvironmentStringsW(block);
    }
    for (std::wstring &change : changes) {
        auto at = entries.begin();
        while (at != entries.end() && compareNames(entryName(*at), entryName(change)) < 0)
            ++at;
        entries.insert(at, std::move(change));
    }
    std::wstring out;
    for (const std::wstring &entry : entries) {
        out += entry;
        out += L'\0';
    }
    out += L'\0';
    if (entries.empty())
        out += L'\0';
    return out;
}

std::wstring variable(const wchar_t *name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    const DWORD n = ::GetEnvironmentVariableW(name, value.data(), size);
    value.resize(n < size ? n : 0);
    return value;
}

// The search path with folder first. A ';' inside an entry would split it: such an
// entry goes in quotes, which cmd reads as one entry.
std::wstring searchPathWith(const std::string &folder) {
    std::wstring entry = dg::win::wide(folder);
    if (entry.find(L';') != std::wstring::npos)
        entry = L'"' + entry + L'"';
    const std::wstring inherited = variable(L"PATH");
    return inherited.empty() ? entry : entry + L";" + inherited;
}

// How cmd is to name the batch file: relative to the current folder (".\name") when it
// lies there, so that no folder text is handed on at all, else its path.
std::string batchName(const std::string &script) {
    const std::string folder = path::folderPart(script, path::Flavor::Windows);
    const std::string name = path::fileName(script, path::Flavor::Windows);
    if (folder.empty() || (folder.back() != ':' && fs::sameFile(folder, fs::currentDir())))
        return ".\\" + name;
    return script;
}

} // namespace

namespace win {

int resultCodeFor(DWORD error, const std::string &path) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME: {
        // A missing folder is "path not found", however the search for the program
        // ended, as on POSIX.
        const std::string folder = path::folderPart(path, path::Flavor::Windows);
        return folder.empty() || isFolder(folder) ? kFileNotFound : kPathNotFound;
    }
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
        return kPathNotFound;
    case ERROR_ACCESS_DENIED:
    case win::kErrorElevationRequired:
    case ERROR_ACCESS_DISABLED_BY_POLICY:
    case win::kErrorVirusInfected:
    case win::kErrorVirusDeleted:
        return kAccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return kSharingViolation;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT:
        return kOutOfMemory;
    case ERROR_NO_SYSTEM_RESOURCES:
        return kNoResources;
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_BAD_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: // a program for another processor
    case ERROR_EXE_MARKED_INVALID:
    case ERROR_INVALID_EXE_SIGNATURE:
        return kBadFormat;
    default:
        // WinExec hands an error below 32 on as it is and makes any other one 11.
        return error > 0 && error < 32 ? static_cast<int>(error) : kBadFormat;
    }
}

std::wstring batchCommandLine(const std::wstring &interpreter, bool withArguments) {
    // /s: cmd takes away the first and the last quote of what follows /c, whatever
    // lies between, so the quotes around the path stay.
    return L"\"" + interpreter + L"\" /d /e:on /v:off /s /c \"\"%DG_RUN_BAT%\"" +
           (withArguments ? L" %DG_RUN_ARGS%\"" : L"\"");
}

} // namespace win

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

std::string ProcessWatch::takeOutput() {
    std::string bytes;
    if (m_output) {
        const std::lock_guard<std::mutex> hold(m_output->lock);
        bytes.swap(m_output->fresh);
    }
    return bytes;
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
    return startProcess(program, arguments, showCmd, watch, std::string());
}

int startProcess(const std::string &program, const std::string &arguments, int showCmd, ProcessWatch &watch,
                 const std::string &searchFirst) {
    watch.reset();
    // A file name cannot hold a double quote, so the quotes need no escaping.
    std::wstring command = dg::win::wide("\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments));
    std::wstring application; // empty: CreateProcessW finds the program as WinExec does
    std::vector<std::wstring> variables;
    if (!searchFirst.empty())
        variables.push_back(L"PATH=" + searchPathWith(searchFirst));
    if (detail::isBatchFile(program, path::Flavor::Windows)) {
        if (const int code = checkScript(program))
            return code;
        application = commandInterpreter();
        if (application.empty())
            return kNoResources;
        command = win::batchCommandLine(application, !arguments.empty());
        variables.push_back(L"DG_RUN_BAT=" + dg::win::wide(batchName(program)));
        if (!arguments.empty())
            variables.push_back(L"DG_RUN_ARGS=" + dg::win::wide(arguments));
    }
    // An empty list: our own environment, as it is.
    const std::wstring environment = variables.empty() ? std::wstring() : environmentWith(std::move(variables));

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
    if (!environment.empty())
        flags |= CREATE_UNICODE_ENVIRONMENT;
    if (captured) {
        flags |= EXTENDED_STARTUPINFO_PRESENT;
        startupEx.lpAttributeList = redirection.list();
    } else {
        startup.cb = sizeof startup;
    }
    if (!::CreateProcessW(application.empty() ? nullptr : application.c_str(), command.data(), nullptr, nullptr,
                          captured ? TRUE : FALSE, flags,
                          environment.empty() ? nullptr : const_cast<wchar_t *>(environment.data()), nullptr,
                          &startup, &started))
        return win::resultCodeFor(::GetLastError(), program);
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
