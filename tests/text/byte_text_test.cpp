#include "text/byte_text.h"

#include <gtest/gtest.h>

#include <utility>

using dg::text::bytesFromUtf16;
using dg::text::utf16FromBytes;

TEST(ByteText, EveryByteStringComesBackUnchanged) {
    const std::string cases[] = {
        "",
        "Cave",
        "H\xc3\xb6hle",             // UTF-8
        "H\xf6hle",                 // a Windows code page
        "\xc3",                     // a cut sequence
        "\xe0\x80\x80",             // overlong
        "\xed\xa0\x80",             // an encoded surrogate
        "\xf0\x9f\x90\x89 dragon",  // outside the basic plane
        std::string("a\0b", 3),
        "\xff\xfe\x80\xbf",
    };
    for (const std::string &bytes : cases)
        EXPECT_EQ(bytesFromUtf16(utf16FromBytes(bytes)), bytes);
}

TEST(ByteText, ValidUtf8ShowsAsItsCharacters) {
    EXPECT_EQ(utf16FromBytes("H\xc3\xb6hle"), u"H\u00f6hle");
    EXPECT_EQ(utf16FromBytes("H\xf6hle"), u"H\xdcf6hle");
    EXPECT_EQ(bytesFromUtf16(u"\u00e9t\u00e9"), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(bytesFromUtf16(u"\xd800"), "?");
}

TEST(ByteText, Utf8IsRecognisedWhereverTheFirstNonAsciiByteLies) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"Style 0001", true},
        {std::string("a\0b", 3), true},
        {"H\xc3\xb6hle", true},
        {"\xc3\xb6", true},
        {"Cave \xf0\x9f\x90\x89", true},
        {"H\xf6hle", false},           // a Windows code page after ASCII
        {"\xf6", false},               // at the first byte
        {"Cave \xc3", false},          // cut at the end
        {"abc\xe0\x80\x80", false},    // overlong after ASCII
        {"abc\xed\xa0\x80", false},    // an encoded surrogate after ASCII
        {"abc\x80", false},            // a lone continuation byte
        {"\xc3\xb6 and H\xf6hle", false}, // valid, then not
    };
    for (const auto &[bytes, utf8] : cases)
        EXPECT_EQ(dg::text::isUtf8(bytes), utf8) << bytes;
}
