#pragma once
// A Windows handle closed on every path out of a function. Windows builds only.
#include <windows.h>

namespace dg::fs::detail {

class Handle {
public:
    explicit Handle(HANDLE h) : m_handle(h) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle() { close(); }
    HANDLE get() const { return m_handle; }
    bool valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
    // Closes now and reports whether the close succeeded.
    bool close() {
        HANDLE h = m_handle;
        m_handle = INVALID_HANDLE_VALUE;
        return h == INVALID_HANDLE_VALUE || h == nullptr || ::CloseHandle(h) != 0;
    }

private:
    HANDLE m_handle;
};

} // namespace dg::fs::detail
