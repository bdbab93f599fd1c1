// Rules of the number fields: the corrected text and the keys that pass.
#include "gui/numeric_field.h"

#include <gtest/gtest.h>

#include <string>

using namespace dg;

TEST(NumberFieldCorrection, BringsTheTextIntoRange) {
    struct Case {
        std::string text;
        int minimum;
        bool levels;
        std::string expected;
    };
    const Case cases[] = {
        // Horizontal cells: minimum 1, no upper bound.
        {"0", 1, false, "1"},
        {"00", 1, false, "1"},
        {"07", 1, false, "07"},
        {"", 1, false, "1"},
        {"-5", 1, false, "1"},
        {"1", 1, false, "1"},
        {"500", 1, false, "500"},
        {"1a", 1, false, "1a"},
        {" 5", 1, false, " 5"},
        {" 0", 1, false, "1"},
        {"5 ", 1, false, "5 "}, // a trailing blank makes it no integer
        {" ", 1, false, " "},
        {"-0", 1, false, "1"},
        // Decimal only: the hexadecimal forms of the settings file are no numbers here.
        {"0x0", 1, false, "0x0"},
        {"$0", 1, false, "$0"},
        {"$10", 1, false, "$10"},
        // Vertical levels: minimum 1, at most 1000.
        {"0001", 1, true, "0001"},
        {"", 1, true, "1"},
        {"0", 1, true, "1"},
        {"1000", 1, true, "1000"},
        {"1001", 1, true, "1000"},
        {"9999", 1, true, "1000"},
        {" 1001", 1, true, "1000"},
        {"+1001", 1, true, "1000"},
        {"$3E9", 1, true, "$3E9"},
        {"0x10000", 1, true, "0x10000"},
        {"-5", 1, true, "1"},
        {"99999999999", 1, true, "99999999999"}, // beyond 32 bits: no integer
        {"12x", 1, true, "12x"},
        // Start level: minimum 0, no upper bound.
        {"", 0, false, "0"},
        {"0", 0, false, "0"},
        {"-0", 0, false, "-0"},
        {"+0", 0, false, "+0"},
        {"9999", 0, false, "9999"},
        {"-5", 0, false, "0"},
        {"abc", 0, false, "abc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\", minimum " + std::to_string(c.minimum) + (c.levels ? ", levels" : ""));
        EXPECT_EQ(correctNumberText(c.text, c.minimum, c.levels), c.expected);
    }
}

TEST(NumberFieldKeys, OnlyDigitsAndBackspacePass) {
    for (char32_t k = U'0'; k <= U'9'; ++k)
        EXPECT_TRUE(numberKeyAllowed(k)) << static_cast<int>(k);
    EXPECT_TRUE(numberKeyAllowed(8));
    const char32_t refused[] = {U'/', U':', U' ', U'-', U'+', U'a', U'Z', U'.', 0, 3 /* Ctrl+C */,
                                0x16 /* Ctrl+V */, 0x18 /* Ctrl+X */, 9, 13, 27, 0x7f, 0x663 /* Arabic-Indic 3 */,
                                0xff13 /* full-width 3 */};
    for (char32_t k : refused)
        EXPECT_FALSE(numberKeyAllowed(k)) << static_cast<int>(k);
}
