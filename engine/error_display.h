#pragma once
// Texts of the program's default error display.
#include <exception>
#include <string>
#include <string_view>

#include "platform/translation.h"

namespace dg {

// The program's title: the program file's name up to its first ".", every character
// after the first in lower case (A to Z only). RezEva.exe gives Rezeva.
std::string programTitle(std::string_view programFile);

// The error text as the box shows it: a full stop is added when the text's last
// character comes after "." in character order.
std::string errorBoxText(std::string_view message);

// The text of the box for an error: its message as above and, for an error that knows
// its reason in plain words (a folder that does not exist), that reason on the line
// under it, separated by a lone CR. The program's own errors come in the language of t.
std::string errorBoxText(const std::exception &error, const Translator &t = englishTexts());

} // namespace dg
