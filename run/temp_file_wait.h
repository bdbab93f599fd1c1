#pragma once
// When the wait for the generator's batch file to delete its temporary files is over.
//
// The batch file runs in a process of its own: once that process has ended, and the
// folder was counted after its end, the deletion is over, whatever the count says.
// Where the end of the process cannot be seen (it was not started, or the system
// cannot watch it), the count decides. It holds the files named like the output file
// (its base name, any text, then ".txt" or ".esp"); the output file itself always
// matches, and a batch file may keep some files or delete none, so the wait ends
//  - at once when no more than the output file is left,
//  - when the count has fallen below its starting number and then stayed the same for
//    a short quiet time (the deletion ran and has stopped),
//  - when the count has not changed at all for a longer quiet time (the batch file
//    deletes nothing, or keeps what is left).
#include <cstdint>

namespace dg::run {

class TempFileWait {
public:
    static constexpr std::int64_t kSettledMs = 500;
    static constexpr std::int64_t kIdleMs = 3000;

    // endVisible: the end of the batch process can be seen.
    TempFileWait(int startCount, std::int64_t nowMs, bool endVisible = false);
    // Feeds the current count; ended: the batch process had ended before the count was
    // taken. True when the wait is over.
    bool over(int count, std::int64_t nowMs, bool ended = false);

private:
    int m_start;
    int m_last;
    std::int64_t m_lastChangeMs;
    bool m_endVisible;
};

} // namespace dg::run
