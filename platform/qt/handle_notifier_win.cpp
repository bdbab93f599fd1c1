// A handle to wait on, through Qt's notifier of Windows events.
#include "platform/qt/handle_notifier.h"

#include <QWinEventNotifier>
#include <windows.h>

namespace dg::events {

// Wraps the handle in a QWinEventNotifier, whose activated signal runs the caller's callback from
// the event loop.
struct HandleNotifier::Watch {
    explicit Watch(std::intptr_t handle) : notifier(reinterpret_cast<HANDLE>(handle)) {}
    QWinEventNotifier notifier;
};

HandleNotifier::HandleNotifier(std::intptr_t handle, std::function<void()> signalled)
    : m_watch(std::make_unique<Watch>(handle)) {
    QObject::connect(&m_watch->notifier, &QWinEventNotifier::activated, [signalled = std::move(signalled)] {
        // Calling an empty std::function throws std::bad_function_call, so a notifier made without
        // a callback just wakes the loop.
        if (signalled)
            signalled();
    });
}

HandleNotifier::~HandleNotifier() = default;

void HandleNotifier::setEnabled(bool enabled) { m_watch->notifier.setEnabled(enabled); }

} // namespace dg::events
