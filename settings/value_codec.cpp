// The value encodings of the settings file: integers and Booleans as text.
#include "settings/value_codec.h"

#include <string>

namespace dg::ini {

namespace {

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

std::optional<std::int32_t> parse(std::string_view text, bool hexAllowed) {
    std::size_t i = 0;
    // Leading blanks: spaces and tabs (a stored value has none left anyway).
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (hexAllowed && i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (hexAllowed && i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size())
        return std::nullopt;

    // The magnitude is checked digit by digit, so any number of digits is safe.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
    return parse(text, true);
}

std::optional<std::int32_t> parseDecimalInteger(std::string_view text) {
    return parse(text, false);
}

void writeInteger(IniFile &file, std::string_view section, std::string_view key, std::int32_t value) {
    file.writeString(section, key, std::to_string(value));
}

void writeBool(IniFile &file, std::string_view section, std::string_view key, bool value) {
    file.writeString(section, key, value ? "1" : "0");
}

} // namespace dg::ini
