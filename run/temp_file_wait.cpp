/*
 * Judges from successive counts and the caller's own clock whether the wait may end.
 */
#include "run/temp_file_wait.h"

namespace dg::run {

TempFileWait::TempFileWait(int startCount, std::int64_t nowMs, bool endVisible)
    : m_start(startCount), m_last(startCount), m_lastChangeMs(nowMs), m_endVisible(endVisible) {}

bool TempFileWait::over(int count, std::int64_t nowMs, bool ended) {
    if (m_endVisible)
        return ended;
    // A rise restarts the quiet time just as a fall does.
    if (count != m_last) {
        m_last = count;
        m_lastChangeMs = nowMs;
    }
    if (count <= 1)
        return true;
    const std::int64_t quiet = nowMs - m_lastChangeMs;
    // From 10 files down to 4, this ends 500 ms after the last change.
    if (count < m_start && quiet >= kSettledMs)
        return true;
    return quiet >= kIdleMs;
}

} // namespace dg::run
