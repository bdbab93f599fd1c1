// Windows: no timer of the system's own; the event loop's own precision holds.
#include "platform/qt/precise_wake_up.h"

namespace dg::events {

struct PreciseWakeUp::Timer {};

PreciseWakeUp::PreciseWakeUp() = default;

PreciseWakeUp::~PreciseWakeUp() = default;

void PreciseWakeUp::wakeAt(const QDeadlineTimer &) {}

} // namespace dg::events
