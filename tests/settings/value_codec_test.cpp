// The value encodings of the settings file: Booleans, integers (decimal and hex) and text.
#include "settings/value_codec.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using dg::ini::IniFile;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;
using namespace std::string_literals;

namespace {

// Checks how settings values are parsed, read and written, first against a table of texts and then
// against real files. The table cases hand each text straight to parseInteger and compare the
// optional it returns. The fixture cases work on settings.ini in a scratch folder: they fill it
// with setFile before constructing the IniFile, or leave it absent, and then go through the read
// and write functions.
struct ParseCase {
    std::string text;
    // Empty means that the text must be refused, which keeps a refusal apart from a parsed zero:
    // "0" expects 0, "" expects nullopt.
    std::optional<std::int32_t> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ParseCase &c, std::ostream *os) {
    *os << '"' << c.text << '"';
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Blanks are accepted before the number but not after it, and one sign may stand before the
// prefix, not behind it. The range applies to the signed result: $80000000 is 2147483648 and is
// refused, while -$80000000 is exactly kMin. Hexadecimal does not wrap either, so 0xFFFFFFFF is
// refused instead of giving -1. Leading zeros never count as overflow. The s suffix on "1\0" keeps
// the NUL in the string; a plain literal would end there and test "1".
const std::vector<ParseCase> kParseCases = {
    // Decimal
    {"0", 0},
    {"42", 42},
    {"-42", -42},
    {"+7", 7},
    {"007", 7},
    {"-0", 0},
    {"0000000000000000000000000000001", 1},
    {"  7", 7},
    {"\t-7", -7},
    {"2147483647", kMax},
    {"-2147483648", kMin},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999999999", std::nullopt},
    // Hexadecimal
    {"0x10", 16},
    {"0X1f", 31},
    {"$ff", 255},
    {"$FF", 255},
    {"0x0", 0},
    {"-$10", -16},
    {"-0x10", -16},
    {"+$10", 16},
    {"  $10", 16},
    {"$7FFFFFFF", kMax},
    {"-$80000000", kMin},
    {"$80000000", std::nullopt},
    {"0xFFFFFFFF", std::nullopt},
    {"$000000000000000000000000001", 1},
    // Not a number
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"- 1", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"-0x", std::nullopt},
    {"$-1", std::nullopt},
    {"0x-1", std::nullopt},
    {"x10", std::nullopt},
    {"0b1", std::nullopt},
    {"0x1g", std::nullopt},
    {"$g", std::nullopt},
    {"abc", std::nullopt},
    {"yes", std::nullopt},
    {"12abc", std::nullopt},
    {"12 ", std::nullopt},
    {"1 2", std::nullopt},
    {"1.0", std::nullopt},
    {"1e3", std::nullopt},
    {"1\0"s, std::nullopt},
    {"\xd9\xa1", std::nullopt}, // an Arabic-Indic digit one
};

class ParseIntegerTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntegerTest, ReadsDecimalAndHexadecimal) {
    EXPECT_EQ(dg::ini::parseInteger(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerTest, ::testing::ValuesIn(kParseCases));

class ValueCodecTest : public ::testing::Test {
protected:
    std::string path() const { return m_scratch.path("settings.ini"); }
    // The bytes are written in binary mode, so the tests spell out \r\n themselves and get the
    // same file on each system.
    void setFile(std::string_view bytes) { writeBytes(path(), bytes); }

private:
    // GoogleTest constructs a new fixture for each test, so every test starts with an empty folder
    // and no settings.ini.
    ScratchFolder m_scratch;
};

TEST_F(ValueCodecTest, ReadIntegerGivesValueOrDefault) {
    setFile("[settings]\r\n"
            "NumberOfCells=0x10\r\n"
            "NumberOfLevels=abc\r\n"
            "StartLevel=250\r\n"
            "Negative=-3\r\n"
            "Empty=\r\n"
            "Quoted=\"12\"\r\n"
            "Dollar=$1A\r\n"
            "Huge=4294967296\r\n"
            "NoValue\r\n");
    IniFile ini(path());
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "NumberOfCells", 1), 16);
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "NumberOfLevels", 1), 1);
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "StartLevel", 0), 250);
    // Section and key are both spelled in another case than in the file and must still be found.
    EXPECT_EQ(dg::ini::readInteger(ini, "SETTINGS", "negative", 0), -3);
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "Empty", 5), 5);
    // The quotes must be gone before the text is parsed, as a quote is no part of a number.
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "Quoted", 5), 12);
    // 1 * 16 + 10 = 26.
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "Dollar", 5), 26);
    // 4294967296 is 2^32, which would become 0 if cut to 32 bits; the default shows that it was
    // refused.
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "Huge", 5), 5);
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "NoValue", 5), 5);
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "Absent", 7), 7);
    // StartLevel exists, but under [settings]; a key must not be found through another section.
    EXPECT_EQ(dg::ini::readInteger(ini, "other", "StartLevel", 7), 7);
}

TEST_F(ValueCodecTest, ReadIntegerFromMissingFileGivesDefault) {
    // No setFile here: constructing an IniFile on a missing path must not throw.
    IniFile ini(path());
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "NumberOfCells", 1), 1);
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "flagT", false));
}

TEST_F(ValueCodecTest, ReadBoolIsIntegerNotZero) {
    setFile("[settings]\r\nflagT=2\r\nflagM=yes\r\nflagC=\r\nflagNT=0\r\nDeleteTempFiles=1\r\n"
            "hex=0x0\r\nneg=-1\r\ntrue=true\r\n");
    IniFile ini(path());
    EXPECT_TRUE(dg::ini::readBool(ini, "settings", "flagT", false));
    // "yes" is not an integer, so the result is the default and not a reading of the word.
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "flagM", false));
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "flagC", false));
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "flagNT", false));
    EXPECT_TRUE(dg::ini::readBool(ini, "settings", "DeleteTempFiles", false));
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "hex", false));
    EXPECT_TRUE(dg::ini::readBool(ini, "settings", "neg", false));
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "true", false));
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "absent", false));
    // The default counts only where no integer can be read.
    EXPECT_TRUE(dg::ini::readBool(ini, "settings", "absent", true));
    EXPECT_TRUE(dg::ini::readBool(ini, "settings", "flagM", true));
    // The counterpart of the line above: 0 is a readable integer, so it wins over a default of
    // true, whereas "yes" leaves the default standing.
    EXPECT_FALSE(dg::ini::readBool(ini, "settings", "flagNT", true));
}

TEST_F(ValueCodecTest, WritesDecimalAndBooleans) {
    IniFile ini(path());
    dg::ini::writeBool(ini, "settings", "flagT", true);
    dg::ini::writeBool(ini, "settings", "flagM", false);
    dg::ini::writeInteger(ini, "settings", "ShowBatchProcesses", -1);
    dg::ini::writeInteger(ini, "settings", "NumberOfCells", 7);
    dg::ini::writeInteger(ini, "settings", "Zero", 0);
    dg::ini::writeInteger(ini, "settings", "Max", kMax);
    dg::ini::writeInteger(ini, "settings", "Min", kMin);
    // Read while ini is still alive, so each write must have reached the disk by the time it
    // returns. The section appears once, with the keys in the order they were written.
    EXPECT_EQ(readBytes(path()), "[settings]\r\n"
                                 "flagT=1\r\n"
                                 "flagM=0\r\n"
                                 "ShowBatchProcesses=-1\r\n"
                                 "NumberOfCells=7\r\n"
                                 "Zero=0\r\n"
                                 "Max=2147483647\r\n"
                                 "Min=-2147483648\r\n");
    // Reading back through the same object covers both ends of the range, where a sign or overflow
    // slip would show.
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "Min", 0), kMin);
    EXPECT_EQ(dg::ini::readInteger(ini, "settings", "Max", 0), kMax);
    EXPECT_TRUE(dg::ini::readBool(ini, "settings", "flagT", false));
}

TEST_F(ValueCodecTest, WriteFailureThrows) {
    setFile("[settings]\r\nflagT=1\r\n");
    // An assertion that ends the test, since the expectations below mean nothing if the file could
    // not be marked.
    ASSERT_TRUE(dg::test::setReadOnly(path()));
    IniFile ini(path());
    // The file already holds flagT=1, so even a write that changes nothing has to report the
    // failure.
    EXPECT_THROW(dg::ini::writeBool(ini, "settings", "flagT", true), dg::ini::IniWriteError);
    EXPECT_THROW(dg::ini::writeInteger(ini, "settings", "n", 1), dg::ini::IniWriteError);
}

} // namespace
