/*
 * Decides which keys a number field accepts and corrects its text, without touching any widget.
 */
#include "gui/numeric_field.h"

#include "settings/value_codec.h"

namespace dg {

bool numberKeyAllowed(char32_t key) { return key == 8 || (key >= U'0' && key <= U'9'); }

std::string correctNumberText(std::string text, int minimum, bool isLevelsField) {
    if (text.empty())
        text = std::to_string(minimum);
    if (const auto value = ini::parseDecimalInteger(text); value && *value < minimum)
        text = std::to_string(minimum);
    // The cap runs last, so "1500" becomes "1000" even if the minimum were higher.
    if (isLevelsField)
        if (const auto value = ini::parseDecimalInteger(text); value && *value > 1000)
            text = "1000";
    return text;
}

} // namespace dg
