#pragma once
// The system's ANSI code page, in which Windows programs of old write their text files
// (the private-profile functions among them). Linux has none: its text is UTF-8.
// code_page_win.cpp and code_page_posix.cpp hold the two systems' answers.
#include <optional>
#include <string>
#include <string_view>

namespace dg::ansi {

// The UTF-8 text of bytes written in the ANSI code page; nullopt when the bytes are no
// text of that code page, or the system has no such code page (Linux).
std::optional<std::string> toUtf8(std::string_view bytes);

// The bytes of a UTF-8 text in the ANSI code page; nullopt when a character has no byte
// there (none stands in for it: no best fit), or the system has no such code page.
std::optional<std::string> fromUtf8(std::string_view text);

} // namespace dg::ansi
