#include "text/byte_text.h"

#include <gtest/gtest.h>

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
