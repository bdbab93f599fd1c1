// A descriptor that turns readable, through Qt's socket notifier.
#include "platform/qt/handle_notifier.h"

#include <QSocketNotifier>

namespace dg::events {

// Holds a QSocketNotifier in read mode, enabled from its construction; its activated signal runs
// the caller's callback from the event loop.
struct HandleNotifier::Watch {
    explicit Watch(std::intptr_t handle) : notifier(static_cast<qintptr>(handle), QSocketNotifier::Read) {}
    QSocketNotifier notifier;
};

HandleNotifier::HandleNotifier(std::intptr_t handle, std::function<void()> signalled)
    : m_watch(std::make_unique<Watch>(handle)) {
    // No receiver object is named, so the connection and the callback moved into it last until the
    // notifier in m_watch is destroyed.
    QObject::connect(&m_watch->notifier, &QSocketNotifier::activated, [signalled = std::move(signalled)] {
        if (signalled)
            signalled();
    });
}

HandleNotifier::~HandleNotifier() = default;

void HandleNotifier::setEnabled(bool enabled) { m_watch->notifier.setEnabled(enabled); }

} // namespace dg::events
