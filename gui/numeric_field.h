#pragma once
// Rules of the three number fields.
#include <string>

namespace dg {

// Only Backspace (8) and the digits pass the key filter.
bool numberKeyAllowed(char32_t key);

// The correction when the focus leaves a number field: empty gives the minimum;
// below the minimum gives the minimum; the vertical-levels field is capped at 1000.
// The text is read as signed decimal (leading blanks and a sign allowed); text that
// is no such integer, "0x10" or "$3E9" among them, stays as it is; leading zeros stay.
std::string correctNumberText(std::string text, int minimum, bool isLevelsField);

} // namespace dg
