#pragma once
// Waiting in a test for what another process or thread does: a condition checked again
// and again, with a short sleep between the checks, up to a generous limit. Standard
// library only; the Qt Test programs wait with QTRY_* and QTest::qWaitFor.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace dg::test {

// Time enough for a slow machine and for Wine's first start of a program.
inline constexpr std::chrono::seconds kWaitLimit{90};

// True as soon as condition holds; false when it still did not at the limit. The checks
// come quickly at first and then every 50 ms, so a condition that is costly to check
// (a process listing, a command run) does not keep the machine busy.
inline bool waitFor(const std::function<bool()> &condition,
                    std::chrono::steady_clock::duration limit = kWaitLimit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    std::chrono::milliseconds pause(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace dg::test
