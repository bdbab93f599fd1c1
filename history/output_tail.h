#pragma once
// The last bytes of a process's output, bounded: what comes is added, the oldest bytes
// go once there are more than the limit. Standard library only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dg::history {

// How much of each process's output a run keeps.
inline constexpr std::size_t kKeptOutput = 64 * 1024;

class OutputTail {
public:
    explicit OutputTail(std::size_t limit = kKeptOutput) : m_limit(limit) {}
    void add(std::string_view bytes);
    // The kept bytes, starting at a character's first byte (a UTF-8 sequence that the
    // cut split loses its remains).
    std::string text() const;
    // How many bytes came in all, and how many of them were dropped at the start.
    std::uint64_t total() const { return m_total; }
    std::uint64_t dropped() const { return m_total - (m_bytes.size() < m_limit ? m_bytes.size() : m_limit); }
    bool empty() const { return m_total == 0; }

private:
    std::size_t m_limit;
    std::string m_bytes;
    std::uint64_t m_total = 0;
};

} // namespace dg::history
