#pragma once
// The value encodings of the settings file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_file.h"

namespace dg::ini {

// Decimal text with an optional sign (leading blanks skipped), or hexadecimal after
// "0x", "0X" or "$"; nullopt for any other text, an empty text or a number outside
// the signed 32-bit range.
std::optional<std::int32_t> parseInteger(std::string_view text);
// The same for decimal text only: "0x10" and "$10" are no integers here.
std::optional<std::int32_t> parseDecimalInteger(std::string_view text);

// Reads through any of the store's readers: IniFile, IniSnapshot, IniText.
template <typename Store>
std::int32_t readInteger(const Store &file, std::string_view section, std::string_view key, std::int32_t def) {
    return parseInteger(file.readString(section, key, "")).value_or(def);
}
// Read as an integer with the default 0: true when not zero.
template <typename Store>
bool readBool(const Store &file, std::string_view section, std::string_view key, bool def) {
    return readInteger(file, section, key, def ? 1 : 0) != 0;
}

// Decimal, with a minus sign when negative, no leading zeros.
void writeInteger(IniFile &file, std::string_view section, std::string_view key, std::int32_t value);
// "1" or "0".
void writeBool(IniFile &file, std::string_view section, std::string_view key, bool value);

} // namespace dg::ini
