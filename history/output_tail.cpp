/*
 * Keeps the last m_limit bytes of a stream, letting the buffer grow to twice that before cutting
 * it.
 */
#include "history/output_tail.h"

namespace dg::history {

void OutputTail::add(std::string_view bytes) {
    m_total += bytes.size();
    // A chunk this large replaces the buffer whole.
    if (bytes.size() >= m_limit) {
        m_bytes.assign(bytes.substr(bytes.size() - m_limit));
        return;
    }
    // Erasing from the front only now and then keeps adding cheap.
    m_bytes.append(bytes);
    if (m_bytes.size() > 2 * m_limit)
        m_bytes.erase(0, m_bytes.size() - m_limit);
}

std::string OutputTail::text() const {
    // After a cut, "€" may have left only 82 AC; both are skipped.
    std::size_t from = m_bytes.size() > m_limit ? m_bytes.size() - m_limit : 0;
    if (dropped() > 0 || from > 0)
        for (int i = 0; i < 3 && from < m_bytes.size() && (static_cast<unsigned char>(m_bytes[from]) & 0xC0) == 0x80;
             ++i)
            ++from;
    return m_bytes.substr(from);
}

} // namespace dg::history
