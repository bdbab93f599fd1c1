// code_page.h on POSIX: not here. Text files hold UTF-8, and bytes that are no UTF-8
// stay bytes (text/byte_text.h keeps them through the windows).
#include "platform/code_page.h"

namespace dg::ansi {

std::optional<std::string> toUtf8(std::string_view) { return std::nullopt; }

std::optional<std::string> fromUtf8(std::string_view) { return std::nullopt; }

} // namespace dg::ansi
