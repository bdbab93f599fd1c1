// The encodings of the settings file and the style inifiles: telling them from the
// bytes (with a mark or from the NUL bytes of UTF-16 without one), and writing a text
// back in the encoding its file had.
#include "text/text_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using dg::text::FileEncoding;
using namespace std::string_literals;

namespace {

// ASCII text as UTF-16 code units, without a mark.
std::string units(std::string_view ascii, bool bigEndian) {
    std::string out;
    for (char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}
std::string le(std::string_view ascii) { return units(ascii, false); }
std::string be(std::string_view ascii) { return units(ascii, true); }

// ASCII text as UTF-32 little endian, without a mark.
std::string le32(std::string_view ascii) {
    std::string out;
    for (char c : ascii)
        out += std::string{c, '\0', '\0', '\0'};
    return out;
}

const std::string kSettings = "[settings]\r\nflagT=1\r\n[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\n";

struct DetectCase {
    const char *name;
    std::string bytes;
    FileEncoding expected;
};

void PrintTo(const DetectCase &c, std::ostream *os) { *os << c.name; }

class TextEncodingTest : public testing::TestWithParam<DetectCase> {};

TEST_P(TextEncodingTest, ToldFromTheBytes) { EXPECT_EQ(dg::text::detectEncoding(GetParam().bytes), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Files, TextEncodingTest,
    testing::Values(
        DetectCase{"empty", "", FileEncoding::Plain},
        DetectCase{"ascii", kSettings, FileEncoding::Plain},
        DetectCase{"utf8_mark", "\xEF\xBB\xBF" + kSettings, FileEncoding::Utf8Bom},
        DetectCase{"utf16le_mark", "\xFF\xFE" + le(kSettings), FileEncoding::Utf16Le},
        DetectCase{"utf16be_mark", "\xFE\xFF" + be(kSettings), FileEncoding::Utf16Be},
        // UTF-16 without a mark: the NUL bytes at every other position tell the order.
        DetectCase{"utf16le_unmarked", le(kSettings), FileEncoding::Utf16LeUnmarked},
        DetectCase{"utf16be_unmarked", be(kSettings), FileEncoding::Utf16BeUnmarked},
        DetectCase{"utf16le_unmarked_odd_last_byte", le(kSettings) + "x", FileEncoding::Utf16LeUnmarked},
        DetectCase{"utf16le_unmarked_short", le("[s]\r\n"), FileEncoding::Utf16LeUnmarked},
        // Names in Cyrillic and Chinese beside the ASCII of the lines
        DetectCase{"utf16le_unmarked_non_ascii",
                   le("[") + "\x1F\x04\x35\x04\x49\x04"s + le("]\r\nprogram=") + "\x1E\x6D\x0F\x7A"s + le(".exe\r\n"),
                   FileEncoding::Utf16LeUnmarked},
        DetectCase{"utf16be_unmarked_non_ascii",
                   be("[") + "\x04\x1F\x04\x35\x04\x49"s + be("]\r\nprogram=") + "\x6D\x1E\x7A\x0F"s + be(".exe\r\n"),
                   FileEncoding::Utf16BeUnmarked},
        // A stray NUL byte or two in one-byte text: plain, as the Windows functions
        // read it (the NUL ends a line's content).
        DetectCase{"stray_nul", "[s]\r\nk=ab\0cd\r\nm=2\r\n"s, FileEncoding::Plain},
        DetectCase{"two_stray_nuls_in_a_short_file", "\0\r\xFE\xFF\0k\r\n[s]"s, FileEncoding::Plain},
        DetectCase{"nul_runs_and_line_ends", std::string(1000, '\0') + std::string(1000, '\r'), FileEncoding::Plain},
        DetectCase{"few_nuls_in_a_long_file", std::string(200, 'a') + "\0b\0c\0d"s + std::string(200, 'e'),
                   FileEncoding::Plain},
        // NUL bytes everywhere, but in no pattern of UTF-16: nothing the program can read.
        DetectCase{"utf32le", le32(kSettings), FileEncoding::Unknown},
        DetectCase{"utf16_shifted_by_a_byte", le(kSettings) + "x" + le(kSettings), FileEncoding::Unknown},
        DetectCase{"utf16_with_nul_units", le(kSettings) + std::string(40, '\0'), FileEncoding::Unknown},
        DetectCase{"nuls_of_both_orders", "[s]\r\nk=a\0\0b\0c\0\0d\0e\r\n"s, FileEncoding::Unknown}),
    [](const testing::TestParamInfo<DetectCase> &info) { return std::string(info.param.name); });

TEST(TextEncodingRoundTripTest, UnmarkedUtf16ComesBackAsItWas) {
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        // "é" and "✓" beside the ASCII.
        const std::string bytes = bigEndian ? be("[s]\r\nk=") + "\x00\xE9\x27\x13"s + be("\r\n")
                                            : le("[s]\r\nk=") + "\xE9\x00\x13\x27"s + le("\r\n");
        const dg::text::FileText decoded = dg::text::decodeFile(bytes);
        EXPECT_EQ(decoded.encoding, bigEndian ? FileEncoding::Utf16BeUnmarked : FileEncoding::Utf16LeUnmarked);
        EXPECT_EQ(decoded.text, "[s]\r\nk=\xC3\xA9\xE2\x9C\x93\r\n");
        EXPECT_EQ(dg::text::encodeFile(decoded.text, decoded.encoding), bytes);
        EXPECT_EQ(dg::text::encodeForWriting(decoded.text, decoded.encoding), bytes);
    }
}

// Where its bytes alone would not tell the order again, the text gets the mark of its
// order: it is still read as the same text in UTF-16.
TEST(TextEncodingRoundTripTest, UnmarkedUtf16GetsItsMarkWhereTheTextCannotTellItsOrder) {
    struct Case {
        const char *name;
        std::string text;
        FileEncoding encoding;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", "", FileEncoding::Utf16LeUnmarked, "\xFF\xFE"},
        {"empty_be", "", FileEncoding::Utf16BeUnmarked, "\xFE\xFF"},
        {"begins_with_u_feff", "\xEF\xBB\xBF[s]\r\n", FileEncoding::Utf16LeUnmarked,
         "\xFF\xFE\xFF\xFE" + le("[s]\r\n")},
        {"hardly_any_ascii", "\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5=", FileEncoding::Utf16BeUnmarked,
         "\xFE\xFF\x65\xE5\x65\xE5\x65\xE5\x65\xE5\x65\xE5\x00="s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dg::text::encodeFile(c.text, c.encoding), c.bytes);
        EXPECT_EQ(dg::text::decodeFile(c.bytes).text, c.text);
    }
}

TEST(TextEncodingRoundTripTest, NothingIsWrittenThatWouldNotReadBack) {
    // Unknown: read as its bytes, never written.
    const std::string utf32 = le32(kSettings);
    const dg::text::FileText decoded = dg::text::decodeFile(utf32);
    EXPECT_EQ(decoded.encoding, FileEncoding::Unknown);
    EXPECT_EQ(decoded.text, utf32);
    EXPECT_FALSE(dg::text::canRewrite(FileEncoding::Unknown));
    EXPECT_EQ(dg::text::encodeForWriting(decoded.text, decoded.encoding), std::nullopt);
    // A plain text whose NUL bytes would be read as UTF-16 next time.
    EXPECT_EQ(dg::text::encodeForWriting(le(kSettings), FileEncoding::Plain), std::nullopt);
    // The others are written as encodeFile makes them.
    for (const FileEncoding encoding : {FileEncoding::Plain, FileEncoding::Utf8Bom, FileEncoding::Utf16Le,
                                        FileEncoding::Utf16Be, FileEncoding::Utf16LeUnmarked,
                                        FileEncoding::Utf16BeUnmarked})
        EXPECT_EQ(dg::text::encodeForWriting(kSettings, encoding), dg::text::encodeFile(kSettings, encoding));
}

} // namespace
