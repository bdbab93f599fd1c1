// A timerfd on the monotonic clock, the clock of QDeadlineTimer here.
#include "platform/qt/precise_wake_up.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "platform/qt/handle_notifier.h"

namespace dg::events {

// Sets one timerfd to an absolute moment and lets a HandleNotifier wake the event loop when it
// expires. The first wakeAt makes both; later calls set the same timer anew.
struct PreciseWakeUp::Timer {
    ~Timer() {
        // The notifier goes first, so the event loop never watches a closed descriptor.
        notifier.reset();
        if (fd >= 0)
            ::close(fd);
    }
    int fd = -1;
    std::unique_ptr<HandleNotifier> notifier;
};

PreciseWakeUp::PreciseWakeUp() : m_timer(std::make_unique<Timer>()) {}

PreciseWakeUp::~PreciseWakeUp() = default;

void PreciseWakeUp::wakeAt(const QDeadlineTimer &due) {
    Timer &t = *m_timer;
    if (t.fd < 0) {
        t.fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (t.fd < 0)
            return;
        t.notifier = std::make_unique<HandleNotifier>(t.fd, [fd = t.fd] {
            std::uint64_t expirations = 0;
            // The read clears the expiry; unread, the descriptor would stay readable and wake the
            // loop over and over.
            [[maybe_unused]] const ssize_t n = ::read(fd, &expirations, sizeof expirations);
        });
    }
    itimerspec at{}; // all zero: disarmed
    if (!due.isForever()) {
        // A zero it_value would disarm the timer, so a due of 0 or less becomes 1 ns, long past,
        // and fires at once.
        const qint64 ns = std::max<qint64>(due.deadlineNSecs(), 1);
        at.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        at.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    }
    ::timerfd_settime(t.fd, TFD_TIMER_ABSTIME, &at, nullptr);
}

} // namespace dg::events
