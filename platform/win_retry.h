#pragma once
// Virus scanners, indexers and sync tools open new files for a moment, often without
// sharing them. A file operation that meets such a lock is tried again for about half
// a second before it counts as failed; any other error (access denied above all) fails
// at once. Windows builds only.
#include <windows.h>

namespace dg::fs::detail {

inline bool isSharingError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Runs op (a call that returns true on success and sets the last error on failure)
// until it succeeds, fails for another reason than a lock, or about half a second has
// passed. The last error is that of the last try.
template <typename Op> bool retryWhileLocked(Op op) {
    constexpr DWORD kPatienceMs = 500, kPauseMs = 25;
    const ULONGLONG start = ::GetTickCount64();
    for (;;) {
        if (op())
            return true;
        const DWORD error = ::GetLastError();
        if (!isSharingError(error) || ::GetTickCount64() - start >= kPatienceMs)
            return false;
        ::Sleep(kPauseMs);
        ::SetLastError(error);
    }
}

} // namespace dg::fs::detail
