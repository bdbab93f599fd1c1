#pragma once
// When the wait for the generator's batch file to delete its temporary files is over.
//
// The run counts the files named like the output file (its base name, any text, then
// ".txt" or ".esp"). The output file itself always matches, and a batch file may keep
// some files or delete none, so the count alone cannot say when the deletion is over.
// The wait ends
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

    TempFileWait(int startCount, std::int64_t nowMs);
    // Feeds the current count; true when the wait is over.
    bool over(int count, std::int64_t nowMs);

private:
    int m_start;
    int m_last;
    std::int64_t m_lastChangeMs;
};

} // namespace dg::run
