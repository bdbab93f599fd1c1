#pragma once
// Wakes the event loop when a handle of the system is signalled: on Windows a handle
// to wait on (a process, an event), elsewhere a descriptor that turns readable (a
// pidfd, a pipe), as proc::ProcessWatch::waitHandle() and
// console::StopRequests::waitHandle() give them. Qt Core.
#include <cstdint>
#include <functional>
#include <memory>

namespace dg::events {

class HandleNotifier {
public:
    // Watches handle, enabled, from now on; the event loop calls signalled (when not
    // empty) each time it finds the handle signalled, as long as it stays so. The
    // handle stays the caller's, open for as long as the notifier lives.
    explicit HandleNotifier(std::intptr_t handle, std::function<void()> signalled = {});
    ~HandleNotifier();
    HandleNotifier(const HandleNotifier &) = delete;
    HandleNotifier &operator=(const HandleNotifier &) = delete;

    // A disabled notifier neither wakes the loop nor calls back.
    void setEnabled(bool enabled);

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace dg::events
