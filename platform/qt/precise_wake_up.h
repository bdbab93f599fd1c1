#pragma once
// Wakes the event loop at the very moment a deadline is due. The event loop sleeps in
// whole milliseconds, rounded up, so a timer's wake-up may come up to a millisecond
// late (and a wait that blocks wakes late from it). On Linux a timer of the system's
// own, set to the very moment, wakes the loop then, and the Qt timer due by that time
// fires; elsewhere the event loop's own precision holds and this does nothing. Qt Core.
#include <QDeadlineTimer>

#include <memory>

namespace dg::events {

class PreciseWakeUp {
public:
    PreciseWakeUp();
    ~PreciseWakeUp();
    PreciseWakeUp(const PreciseWakeUp &) = delete;
    PreciseWakeUp &operator=(const PreciseWakeUp &) = delete;

    // Wakes the loop when due has come; a due that never comes (Forever) wakes it no
    // more. Each call replaces the one before.
    void wakeAt(const QDeadlineTimer &due);

private:
    struct Timer;
    std::unique_ptr<Timer> m_timer;
};

} // namespace dg::events
