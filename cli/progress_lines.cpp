#include "cli/progress_lines.h"

namespace dg::cli {

namespace {

// The text up to its counter: "Creating .TXT files...#" for every count of that phase.
std::string kindOf(const std::string &text) {
    const std::size_t hash = text.find('#');
    return hash == std::string::npos ? text : text.substr(0, hash + 1);
}

} // namespace

std::vector<std::string> ProgressLines::print(const std::string &text, std::int64_t nowMs) {
    m_last = text;
    m_lastAtMs = nowMs;
    m_held.reset();
    return {text};
}

std::vector<std::string> ProgressLines::feed(const std::string &text, std::int64_t nowMs) {
    if (text.empty())
        return {}; // the end of the run clears the status: nothing to say
    if (text == m_last) {
        m_held.reset();
        return {};
    }
    if (!m_lastAtMs || kindOf(text) != kindOf(m_last) || kindOf(text) == text) {
        std::vector<std::string> lines = flush(nowMs, true);
        for (std::string &l : print(text, nowMs))
            lines.push_back(std::move(l));
        return lines;
    }
    if (nowMs - *m_lastAtMs >= kSpacingMs)
        return print(text, nowMs);
    m_held = text;
    return {};
}

std::vector<std::string> ProgressLines::flush(std::int64_t nowMs, bool force) {
    if (!m_held || (!force && nowMs < *dueAtMs()))
        return {};
    const std::string held = *m_held;
    return print(held, nowMs);
}

std::optional<std::int64_t> ProgressLines::dueAtMs() const {
    if (!m_held)
        return std::nullopt;
    return *m_lastAtMs + kSpacingMs;
}

} // namespace dg::cli
