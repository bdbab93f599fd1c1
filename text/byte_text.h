#pragma once
// The program's files are bytes: a settings file written on Windows holds names in
// the system's code page, one written here holds UTF-8. Texts shown in the windows
// are UTF-16. Valid UTF-8 converts as such; every other byte is kept as a lone
// surrogate (U+DC80 to U+DCFF) and converts back to the same byte, so a name that
// is no UTF-8 still finds its section again.
#include <string>
#include <string_view>

namespace dg::text {

std::u16string utf16FromBytes(std::string_view bytes);
// True when the bytes are valid UTF-8 throughout (ASCII included).
bool isUtf8(std::string_view bytes);
std::string bytesFromUtf16(std::u16string_view text);

} // namespace dg::text
