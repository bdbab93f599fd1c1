// append_file.h on Windows: LockFileEx on the lock file, FILE_APPEND_DATA writes.
// Wide functions: the paths are UTF-8 (win_text.h).
#include "platform/append_file.h"

#include <cstdint>
#include <system_error>

#include <windows.h>

#include "platform/win_handle.h"
#include "platform/win_text.h"

namespace dg::fs {

namespace {

using detail::Handle;

// On Windows the system category takes Win32 error codes, so GetLastError's value goes in
// unchanged.
std::string reason(DWORD code) { return std::system_category().message(static_cast<int>(code)); }

// Append-only: every write of this handle lands at the file's end, whoever else
// writes. Reading is only for the look at the last byte.
HANDLE openForAppend(const std::string &path) {
    // FILE_APPEND_DATA without FILE_WRITE_DATA is what makes the system place the writes at the
    // end. Sharing everything lets other programs write to, or replace, the file while this handle
    // is open.
    return ::CreateFileW(win::wide(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Cuts the file back to size, through a handle of its own that may change the file's
// length (the append-only one may not).
void truncateTo(const std::string &path, std::uint64_t size) {
    // GENERIC_WRITE brings the right to write data, which SetEndOfFile needs. OPEN_EXISTING keeps
    // a file that has gone meanwhile from being made anew.
    Handle file(::CreateFileW(win::wide(path).c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        return;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(size);
    // SetEndOfFile cuts at the handle's current position, so the position must be moved first; if
    // the move fails, nothing is cut.
    if (::SetFilePointerEx(file.get(), at, nullptr, FILE_BEGIN))
        ::SetEndOfFile(file.get());
}

} // namespace

ExclusiveLock::ExclusiveLock(const std::string &lockFile) {
    // The open shares everything, so each program can open the lock file at once; the exclusion
    // comes from LockFileEx alone.
    HANDLE file = ::CreateFileW(win::wide(lockFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_error = reason(::GetLastError());
        return;
    }
    // The zeroed structure names offset 0, and one byte is locked there. All writers must lock
    // this same byte to keep each other out; it may lie past the end, so the lock file can stay
    // empty. Without LOCKFILE_FAIL_IMMEDIATELY the call waits.
    OVERLAPPED at = {};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        // Read before CloseHandle, which may change the last error.
        m_error = reason(::GetLastError());
        ::CloseHandle(file);
        return;
    }
    // The handle is kept as a number so that the class needs no system header.
    // INVALID_HANDLE_VALUE, which would equal kNone, was turned away above.
    m_handle = reinterpret_cast<long long>(file);
}

ExclusiveLock::~ExclusiveLock() {
    if (m_handle != kNone)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle)); // releases the lock
}

AppendResult appendToFile(const std::string &path, std::string_view bytes, char startAfter) {
    AppendResult result;
    Handle file(openForAppend(path));
    if (!file.valid()) {
        result.error = reason(::GetLastError());
        return result;
    }
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.get(), &size)) {
        result.error = reason(::GetLastError());
        return result;
    }
    const auto oldEnd = static_cast<std::uint64_t>(size.QuadPart);
    std::string whole;
    if (startAfter != '\0' && oldEnd > 0) {
        char last = startAfter;
        DWORD got = 0;
        OVERLAPPED at = {};
        // The offset is split into two 32-bit halves: with an old end of 4294967297 the last byte
        // is at 4294967296, so Offset is 0 and OffsetHigh is 1.
        at.Offset = static_cast<DWORD>((oldEnd - 1) & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>((oldEnd - 1) >> 32);
        // The read may move the handle's position, which does not matter here: an append-only
        // handle writes at the end regardless.
        if (::ReadFile(file.get(), &last, 1, &got, &at) && got == 1 && last != startAfter) {
            whole.reserve(bytes.size() + 1);
            whole += startAfter;
            whole += bytes;
            bytes = whole;
        }
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t left = bytes.size() - done;
        // WriteFile takes a 32-bit count, so a larger rest goes in pieces of at most 1 GiB instead
        // of having its size cut off by the cast.
        const DWORD want = static_cast<DWORD>(left < (1u << 30) ? left : (1u << 30));
        DWORD written = 0;
        // Nothing written counts as a failure too, otherwise the loop would never get further.
        if (!::WriteFile(file.get(), bytes.data() + done, want, &written, nullptr) || written == 0) {
            // Kept before the close and the truncation, which may change the last error.
            const DWORD code = ::GetLastError();
            // A write of nothing may leave no error code; a full disk is then given as the reason.
            result.error = reason(code == ERROR_SUCCESS ? ERROR_DISK_FULL : code);
            file.close();
            if (done > 0)
                truncateTo(path, oldEnd);
            return result;
        }
        done += written;
    }
    if (!file.close()) {
        result.error = reason(::GetLastError());
        return result;
    }
    result.appended = true;
    return result;
}

std::string appendProblem(const std::string &path) {
    // Asks for the append right on an existing file only, so the check neither makes nor changes
    // it.
    Handle file(::CreateFileW(win::wide(path).c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.valid())
        return {};
    // Only a missing file goes on to the probe; a missing folder has another code
    // (ERROR_PATH_NOT_FOUND) and is reported here, as is a refused access.
    if (::GetLastError() != ERROR_FILE_NOT_FOUND)
        return reason(::GetLastError());
    // Missing: the folder must take a new file; a probe that goes when closed.
    Handle probe(::CreateFileW(win::wide(path + ".probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    // CREATE_NEW fails when a probe of that name is there already, say from another program
    // checking at the same moment; that is not counted as a problem.
    if (!probe.valid() && ::GetLastError() != ERROR_FILE_EXISTS)
        return reason(::GetLastError());
    return {};
}

} // namespace dg::fs
