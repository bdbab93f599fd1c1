/*
 * Converts between byte strings and UTF-16 so that bytes which are not valid UTF-8 survive the
 * trip there and back. Both isUtf8 and utf16FromBytes walk the input through decodeOne, whose
 * result of 0 means failure to the first and one escaped byte to the second. In the other
 * direction bytesFromUtf16 joins surrogate pairs, turns escapes back into single bytes and leaves
 * the rest to appendUtf8. The functions share no state.
 */
#include "text/byte_text.h"

namespace dg::text {

namespace {

// Length of the valid UTF-8 sequence at the start of s and its code point; 0 when
// the bytes there are no valid sequence (overlong forms and surrogates included).
std::size_t decodeOne(std::string_view s, char32_t &cp) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed. The caller must
    // pass a non-empty s, as b(0) is read before any length check.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    std::size_t len;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < len)
        return 0;
    for (std::size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    // Only the complete value shows these cases: E0 80 80 falls below min, ED A0 80 gives 0xD800,
    // and F4 90 80 80 gives 0x110000.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void appendUtf8(std::string &out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

bool isUtf8(std::string_view bytes) {
    // Most names and values are ASCII: those bytes need no decoding.
    std::size_t ascii = 0;
    while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
        ++ascii;
    bytes.remove_prefix(ascii);
    while (!bytes.empty()) {
        char32_t cp = 0;
        const std::size_t len = decodeOne(bytes, cp);
        if (len == 0)
            return false;
        bytes.remove_prefix(len);
    }
    return true;
}

std::u16string utf16FromBytes(std::string_view bytes) {
    std::u16string out;
    // Enough for any input: a unit takes at least one byte, and a surrogate pair takes four.
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        // A run of ASCII bytes is its own UTF-16.
        std::size_t ascii = 0;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80)
            ++ascii;
        if (ascii > 0) {
            out.append(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(ascii));
            bytes.remove_prefix(ascii);
            continue;
        }
        char32_t cp = 0;
        std::size_t len = decodeOne(bytes, cp);
        if (len == 0) {
            // The ASCII run above has taken everything below 0x80, so this gives U+DC80 to U+DCFF.
            // Just one byte is consumed: E2 41 becomes U+DCE2 and "A".
            out += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0]));
            len = 1;
        } else if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, giving D83D and DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        bytes.remove_prefix(len);
    }
    return out;
}

std::string bytesFromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // Pairs must be tested first, since a low half may itself lie in U+DC80 to U+DCFF.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += static_cast<char>(u - 0xDC00); // a byte that was no UTF-8
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += '?'; // any other lone surrogate has no bytes of its own
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace dg::text
