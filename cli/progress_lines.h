#pragma once
// The run's status texts as progress lines for a terminal: one line per change, a
// counter that changes fast at most every few hundred milliseconds, and the last count
// of a phase always shown before the next phase's line. Standard library only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dg::cli {

class ProgressLines {
public:
    static constexpr std::int64_t kSpacingMs = 250;

    // A new status text at nowMs; returns the lines to print now, in order.
    std::vector<std::string> feed(const std::string &text, std::int64_t nowMs);
    // A held-back count, if any, when it is due at nowMs (or at once with force).
    std::vector<std::string> flush(std::int64_t nowMs, bool force = false);
    // When a held-back count is due; nullopt when none is held back.
    std::optional<std::int64_t> dueAtMs() const;

private:
    std::vector<std::string> print(const std::string &text, std::int64_t nowMs);

    std::string m_last; // the last line printed
    std::optional<std::int64_t> m_lastAtMs;
    std::optional<std::string> m_held; // a count of m_last's kind not printed yet
};

} // namespace dg::cli
