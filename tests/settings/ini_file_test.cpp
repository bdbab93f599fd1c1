// The INI store against the facts of shared/ini-facts.md, on real files.
#include "settings/ini_file.h"
#include "text/text_encoding.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using dg::ini::IniFile;
using dg::ini::IniWriteError;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;
using namespace std::string_literals;

namespace {

// ---------------------------------------------------------------------------
// Reading one value

struct ReadCase {
    // Becomes the last part of the test's name through the generator in INSTANTIATE_TEST_SUITE_P.
    // GoogleTest takes only ASCII letters, digits and underscores there and stops on a duplicate,
    // so a new row needs a name of its own within this table.
    const char *name;
    // The exact bytes of the file. It is a std::string so that NUL bytes count; a row that holds
    // them needs the s suffix on its literal, since a plain literal would end at the first NUL.
    std::string file;
    std::string section;
    std::string key;
    std::string def;
    // The size of the caller's buffer, counted with the NUL that ends the value: a size of 4
    // leaves room for three bytes, so "abcdef" comes back as "abc". Sizes 1 and 0 both give an
    // empty string, not the default.
    std::size_t buffer;
    // The bytes the value has in the file. For a file in plain bytes the test converts them to the
    // program's text before it compares.
    std::string expected;
};

// GoogleTest finds this overload by the argument's namespace, so it must stay in the same
// namespace as ReadCase. Without it a failing row would be printed as a dump of the struct's
// bytes.
void PrintTo(const ReadCase &c, std::ostream *os) {
    *os << c.name;
}

// The bytes of ASCII text in UTF-16 with its byte order mark, as a Windows editor
// saves it ("Unicode" is little endian, "Unicode big endian" the other order).
std::string le16(std::string_view ascii) {
    // This literal holds no NUL, so it can do without the s suffix.
    std::string out = "\xFF\xFE";
    // Each character becomes one two-byte unit, low byte first: 'k' gives 6B 00. This holds for
    // ASCII; the rows spell other characters out as bytes. The braces matter, as parentheses would
    // choose the constructor that takes a count and a character.
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}
std::string be16(std::string_view ascii) {
    std::string out = "\xFE\xFF";
    // The high byte comes first here, so 'k' gives 00 6B. With parentheses in place of the braces,
    // the '\0' would be taken as a count of zero and nothing would be added.
    for (char c : ascii)
        out += std::string{'\0', c};
    return out;
}

// The same without the mark, as programs that write UTF-16 without one leave it: the
// NUL bytes at every other position tell the order.
std::string le16bare(std::string_view ascii) { return le16(ascii).substr(2); }
// The mark is two bytes in either order, so substr(2) leaves the bare units. The tables use the
// same cut to join a further piece of UTF-16 to a file without a second mark in its middle.
std::string be16bare(std::string_view ascii) { return be16(ascii).substr(2); }

// Longer than the usual buffer of 1024, so a value made of it must come back cut to 1023 bytes.
const std::string k1500(1500, 'x');

// One row for each rule of reading, in the field order of ReadCase. Where a row expects "def" the
// lookup must miss; where it expects "" the key must be found with an empty value, or the buffer
// must have no room. A row that passes "" as the default cannot tell a miss from an empty value,
// so a new row about finding a key should pass "def".
std::vector<ReadCase> readCases() {
    // Worked rows: in utf16le_non_ascii_to_utf8 the units E9 00, 13 27 and the surrogate pair 3D
    // D8 00 DE are U+00E9, U+2713 and U+1F600, which read as two, three and four bytes of UTF-8.
    // In quoted_value_short_buffer the quotes go before the cut: "abc" in quotes with a buffer of
    // 3 gives ab, where cutting first would have left a quote and an a. In
    // entry_without_eq_hides_later the search ends at the first entry of that name, though it has
    // no value.
    return {
        // Matching
        {"upper_case_names", "[Sec]\r\nKey=v1", "SEC", "KEY", "def", 1024, "v1"},
        {"names_trimmed", "[Sec]\r\nKey=v1", " Sec ", "\tKey ", "def", 1024, "v1"},
        {"empty_value_is_present", "[s]\r\nempty=\r\n", "s", "empty", "def", 1024, ""},
        {"blank_value_is_present", "[s]\r\nblank=   \r\n", "s", "blank", "def", 1024, ""},
        {"entry_without_eq_gives_default", "[s]\r\nnoeq\r\n", "s", "noeq", "def", 1024, "def"},
        {"entry_without_eq_hides_later", "[s]\r\nnoeq\r\nnoeq=v\r\n", "s", "noeq", "def", 1024, "def"},
        {"first_key_wins", "[s]\r\na=1\r\na=2\r\n", "s", "a", "def", 1024, "1"},
        {"first_key_wins_any_case", "[s]\r\nA=1\r\na=2\r\n", "s", "a", "def", 1024, "1"},
        {"only_first_section_searched", "[s]\r\na=1\r\n[t]\r\nb=2\r\n[S]\r\nb=4\r\n", "s", "b", "def", 1024,
         "def"},
        {"first_section_found_later_in_file", "[t]\r\nb=2\r\n[S]\r\nb=4\r\n", "s", "b", "def", 1024, "4"},
        {"absent_key", "[s]\r\na=1\r\n", "s", "b", "def", 1024, "def"},
        {"absent_section", "[s]\r\na=1\r\n", "t", "a", "def", 1024, "def"},
        {"empty_file", "", "s", "a", "def", 1024, "def"},
        // UTF-16 files: their text is read
        {"utf16le", le16("[s]\r\nk=v\r\n"), "s", "k", "def", 1024, "v"},
        {"utf16le_trimmed_and_quoted", le16(" [ s ] \n k = \"v w\" \r"), "S", "K", "def", 1024, "v w"},
        {"utf16le_non_ascii_to_utf8", "\xFF\xFE[\0s\0]\0\n\0k\0=\0\xE9\0\x13\x27\x3D\xD8\x00\xDE"s, "s", "k", "def",
         1024, "\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80"},
        {"utf16le_non_ascii_section", "\xFF\xFE[\0\xE9\0]\0\n\0k\0=\0v\0"s, "\xC3\xA9", "k", "def", 1024, "v"},
        {"utf16le_zero_unit_ends_line", le16("[s]\nk=ab") + "\0\0"s + le16("cd\nm=1").substr(2), "s", "m", "def",
         1024, "1"},
        {"utf16le_value_cut_by_buffer", le16("[s]\nk=abcdef"), "s", "k", "def", 4, "abc"},
        {"utf16be", be16("[s]\r\nk=v\r\n"), "s", "k", "def", 1024, "v"},
        {"utf16le_unmarked", le16bare("[s]\r\nk=v\r\n"), "s", "k", "def", 1024, "v"},
        {"utf16le_unmarked_non_ascii", "[\0s\0]\0\n\0k\0=\0\xE9\0\x13\x27\x3D\xD8\x00\xDE\r\0"s, "s", "k", "def",
         1024, "\xC3\xA9\xE2\x9C\x93\xF0\x9F\x98\x80"},
        {"utf16be_unmarked", be16bare("[s]\r\nk=v\r\n"), "s", "k", "def", 1024, "v"},
        {"utf16_mark_not_at_start_is_bytes", "[s]\r\nk=\xFF\xFEv", "s", "k", "def", 1024, "\xFF\xFEv"},
        // Quotes
        {"double_quotes", "[s]\r\nk=\"dq\"", "s", "k", "", 1024, "dq"},
        {"single_quotes", "[s]\r\nk='sq'", "s", "k", "", 1024, "sq"},
        {"quotes_keep_inner_blanks", "[s]\r\nk=\" pad \"", "s", "k", "", 1024, " pad "},
        {"empty_quotes", "[s]\r\nk=\"\"", "s", "k", "def", 1024, ""},
        {"one_pair_only", "[s]\r\nk=\"\"x\"\"", "s", "k", "", 1024, "\"x\""},
        {"quotes_after_trim", "[s]\r\nk=  \"sp\"  ", "s", "k", "", 1024, "sp"},
        {"mixed_quotes", "[s]\r\nk=\"mixed'", "s", "k", "", 1024, "\"mixed'"},
        {"open_quote", "[s]\r\nk=\"open", "s", "k", "", 1024, "\"open"},
        {"close_quote", "[s]\r\nk=close\"", "s", "k", "", 1024, "close\""},
        {"lone_quote", "[s]\r\nk=\"", "s", "k", "", 1024, "\""},
        {"inner_quotes", "[s]\r\nk=a\"b\"", "s", "k", "", 1024, "a\"b\""},
        {"keys_keep_quotes", "[s]\r\n\"k\"=v", "s", "\"k\"", "def", 1024, "v"},
        {"keys_keep_quotes_unquoted_misses", "[s]\r\n\"k\"=v", "s", "k", "def", 1024, "def"},
        // The default
        {"default_trailing_spaces_removed", "", "s", "k", "def  ", 1024, "def"},
        {"default_leading_spaces_kept", "", "s", "k", "  def", 1024, "  def"},
        {"default_trailing_tab_kept", "", "s", "k", "def\t", 1024, "def\t"},
        {"default_quotes_stripped", "", "s", "k", "\"q\"  ", 1024, "q"},
        {"default_leading_blank_blocks_quotes", "", "s", "k", " \"q\"", 1024, " \"q\""},
        {"default_all_spaces_keeps_first", "", "s", "k", "   ", 1024, " "},
        {"default_cut_at_zero", "", "s", "k", "ab\0cd"s, 1024, "ab"},
        {"default_through_buffer", "", "s", "k", "abcdef", 4, "abc"},
        // The buffer
        {"long_value_cut", "[s]\r\nk=" + k1500, "s", "k", "", 1024, std::string(1023, 'x')},
        {"value_of_1023", "[s]\r\nk=" + std::string(1023, 'y'), "s", "k", "", 1024, std::string(1023, 'y')},
        {"value_of_1024", "[s]\r\nk=" + std::string(1024, 'y'), "s", "k", "", 1024, std::string(1023, 'y')},
        {"small_buffer", "[s]\r\nk=abcdef", "s", "k", "", 5, "abcd"},
        {"buffer_of_one", "[s]\r\nk=abcdef", "s", "k", "def", 1, ""},
        {"buffer_of_zero", "[s]\r\nk=abcdef", "s", "k", "def", 0, ""},
        {"quoted_value_exact_buffer", "[s]\r\nk=\"abc\"", "s", "k", "", 4, "abc"},
        {"quoted_value_short_buffer", "[s]\r\nk=\"abc\"", "s", "k", "", 3, "ab"},
        // Lines
        {"crlf", "[s]\r\nk=1\r\n", "s", "k", "", 1024, "1"},
        {"lf", "[s]\nk=1\n", "s", "k", "", 1024, "1"},
        {"cr", "[s]\rk=1\r", "s", "k", "", 1024, "1"},
        {"lf_cr", "[s]\n\rk=1\n\r", "s", "k", "", 1024, "1"},
        {"cr_cr_lf", "[s]\r\r\nk=1\r\r\n", "s", "k", "", 1024, "1"},
        {"no_final_line_end", "[s]\r\nk=1", "s", "k", "", 1024, "1"},
        {"empty_lines_vanish", "\n\n[s]\r\n\r\n\r\nk=1\n\n", "s", "k", "", 1024, "1"},
        {"zero_ends_line_content", "[s]\r\nk=ab\0cd\r\nm=2\r\n"s, "s", "k", "", 1024, "ab"},
        {"zero_keeps_next_line", "[s]\r\nk=ab\0cd\r\nm=2\r\n"s, "s", "m", "", 1024, "2"},
        {"zero_in_header_breaks_it", "[s\0]\r\nk=1\r\n"s, "s", "k", "def", 1024, "def"},
        {"zero_cuts_key_name", "[s]\r\nk\0=1\r\n"s, "s", "k", "def", 1024, "def"},
        {"zero_in_query_ends_it", "[s]\r\nk=1\r\n", "s\0x"s, "k\0y"s, "def", 1024, "1"},
        // Trimming
        {"trim_set", " \t[ b ] \t\r\n\v k \t= \tv4  x \f\r\n", "b", "k", "", 1024, "v4  x"},
        {"inner_blanks_stay", "[s]\r\nin ner=v4  x", "s", "in ner", "", 1024, "v4  x"},
        {"nbsp_not_trimmed", "[s]\r\nk=\xa0v\xa0\r\n", "s", "k", "", 1024, "\xa0v\xa0"},
        {"nbsp_key_not_trimmed", "[s]\r\n\xa0k=1\r\n", "s", "k", "def", 1024, "def"},
        // Headers
        {"header_trailing_text", "[a] trailing\r\nk=1", "a", "k", "", 1024, "1"},
        {"header_last_bracket", "[c]junk]\r\nk=1", "c]junk", "k", "", 1024, "1"},
        {"header_last_bracket_short_misses", "[c]junk]\r\nk=1", "c", "k", "def", 1024, "def"},
        {"header_trimmed", "[ b ]\r\nk=1", "b", "k", "", 1024, "1"},
        {"unclosed_header_is_key", "[d\r\nk=1", "", "k", "", 1024, "1"},
        {"unclosed_header_is_entry", "[d\r\nk=1", "", "[d", "def", 1024, "def"},
        {"unclosed_header_with_value", "[d=x\r\n", "", "[d", "def", 1024, "x"},
        // Key lines
        {"first_eq_splits", "[s]\r\neq=a=b", "s", "eq", "", 1024, "a=b"},
        {"comment_is_key", "[s]\r\n; a = b", "s", "; a", "", 1024, "b"},
        {"hash_is_text", "[s]\r\n#k=v", "s", "#k", "", 1024, "v"},
        {"semicolon_in_value", "[s]\r\nk=v ;c", "s", "k", "", 1024, "v ;c"},
        {"empty_key_name", "[s]\r\n=a\r\n=b", "s", "", "def", 1024, "a"},
        // Before the first header, and []
        {"before_first_header", "k=0\r\n[s]\r\nk=1", "", "k", "", 1024, "0"},
        {"blank_section_is_first", "k=0\r\n[s]\r\nk=1", "  ", "k", "", 1024, "0"},
        {"empty_header_unreachable", "[s]\r\n[]\r\nk=1", "", "k", "def", 1024, "def"},
        {"empty_header_ends_section", "[s]\r\n[]\r\nk=1", "s", "k", "def", 1024, "def"},
        // Case and bytes
        {"ascii_case_only", "[\xc9t]\r\nk=1", "\xe9T", "k", "def", 1024, "def"},
        {"high_bytes_exact", "[\xc9t]\r\nk=1", "\xc9T", "K", "def", 1024, "1"},
        {"utf8_passes",
         "[Gr\xc3\xbc\xc3\x9f"
         "e]\r\nSchl\xc3\xbcssel=Wert \xe2\x9c\x93",
         "GR\xc3\xbc\xc3\x9f"
         "E",
         "schl\xc3\xbcssel", "", 1024, "Wert \xe2\x9c\x93"},
        {"bom_skipped", "\xEF\xBB\xBF[s]\r\nk=1", "s", "k", "", 1024, "1"},
        {"bom_only_at_start", "k=0\r\n\xEF\xBB\xBF[s]\r\nk=1", "s", "k", "def", 1024, "def"},
    };
}

// Holds no state: each row makes its own scratch folder in the test body, so rows can run alone or
// in any order.
class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

// Puts the same question to the file and to a snapshot of it and wants one answer from both, so a
// change to the matching, trimming or cutting in one of the two readers shows up here.
TEST_P(IniReadTest, GivesTheWindowsResult) {
    const ReadCase &c = GetParam();
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    // The bytes are written as they stand, with no line end added, since several rows are about a
    // missing last line end or a NUL inside a line.
    writeBytes(path, c.file);
    IniFile ini(path);
    // The Windows function's bytes, as the program's text: on Windows a value of a file
    // without a mark that is no UTF-8 reads in the ANSI code page, as GetPrivateProfileStringA's
    // caller sees it; elsewhere as the bytes.
    std::string expected = c.expected;
    // The encoding is detected from the row's own bytes. A value from a file recognised as UTF-16
    // is expected as UTF-8 already and must not be converted a second time.
    if (dg::text::detectEncoding(c.file) == dg::text::FileEncoding::Plain)
        expected = dg::text::plainValueText(expected);
    EXPECT_EQ(ini.readString(c.section, c.key, c.def, c.buffer), expected);
    EXPECT_EQ(dg::ini::IniSnapshot(ini).readString(c.section, c.key, c.def, c.buffer), expected)
        << "the file read once answers the same";
    EXPECT_EQ(readBytes(path), c.file) << "a read never changes the file";
}

// Each row becomes a test of its own, such as Facts/IniReadTest.GivesTheWindowsResult/crlf, so a
// single rule can be run with a filter. readCases() is called when the tests are registered,
// before any of them runs.
INSTANTIATE_TEST_SUITE_P(Facts, IniReadTest, ::testing::ValuesIn(readCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(IniReadFile, MissingFileGivesDefault) {
    ScratchFolder scratch;
    IniFile ini(scratch.path("none.ini"));
    EXPECT_EQ(ini.readString("s", "k", "def"), "def");
    // The default is treated as in the table even when there is no file: the two trailing spaces
    // go first, which leaves the quotes as a pair at both ends, and then the pair goes.
    EXPECT_EQ(ini.readString("s", "k", "\"def\"  "), "def");
    EXPECT_TRUE(ini.sectionNames().empty());
    // Asking for a value must not create the file as a side effect.
    EXPECT_FALSE(dg::test::exists(ini.path()));
}

// Neither parent folder exists here. Reading treats that as a missing file and does not throw,
// while a write to such a path must fail, as IniFailure.MissingFolderFails checks.
TEST(IniReadFile, MissingFolderGivesDefault) {
    ScratchFolder scratch;
    IniFile ini(scratch.path("no/such/folder.ini"));
    EXPECT_EQ(ini.readString("s", "k", "def"), "def");
    EXPECT_TRUE(ini.sectionNames().empty());
}

TEST(IniReadFile, FolderInsteadOfFileGivesDefault) {
    ScratchFolder scratch;
    // The path names the scratch folder itself, which exists but cannot be read as a file. Reading
    // must still end in the default; the writing side of the same case is
    // FolderInsteadOfFileFails.
    IniFile ini(scratch.folder());
    EXPECT_EQ(ini.readString("s", "k", "def"), "def");
    EXPECT_TRUE(ini.sectionNames().empty());
}

// One IniFile object is kept while the file changes under it. The first read comes before the file
// exists, so that remembering the file's absence would be caught as well as remembering its
// content.
TEST(IniReadFile, NothingIsCached) {
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("s", "k", "def"), "def");
    writeBytes(path, "[s]\r\nk=1\r\n");
    EXPECT_EQ(ini.readString("s", "k", "def"), "1");
    writeBytes(path, "[s]\r\nk=2\r\n");
    EXPECT_EQ(ini.readString("s", "k", "def"), "2");
    // The name k is now a section and no longer a key, so the name list has to come from the
    // latest bytes too.
    writeBytes(path, "[s]\r\n[k]\r\n");
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"s", "k"}));
}

// A snapshot answers from the file as it was read: a missing file gives defaults, and
// later changes are the next snapshot's.
TEST(IniSnapshot, AnswersFromTheMomentOfItsReading) {
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    IniFile ini(path);
    // Must be made before the file is written: it stands for a reading that found no file and has
    // to keep giving defaults once there is one.
    const dg::ini::IniSnapshot none(ini);
    writeBytes(path, "[s]\r\nk=1\r\n");
    const dg::ini::IniSnapshot first(ini);
    // Written after the snapshot first was made. If a snapshot kept just the path and read on
    // demand, first would now answer "2" and list t as well.
    writeBytes(path, "[s]\r\nk=2\r\n[t]\r\n");
    EXPECT_EQ(none.readString("s", "k", "def"), "def");
    EXPECT_TRUE(none.sectionNames().empty());
    EXPECT_EQ(first.readString("s", "k", "def"), "1");
    EXPECT_EQ(first.sectionNames(), (std::vector<std::string>{"s"}));
    EXPECT_EQ(dg::ini::IniSnapshot(ini).readString("s", "k", "def"), "2");
}

// ---------------------------------------------------------------------------
// The section name list

struct NamesCase {
    const char *name;
    std::string file;
    // The size of a block in which a NUL follows each name and one more NUL ends the list. The
    // names and the NULs between them get the first buffer - 2 bytes, and two NULs close the
    // block. For abc and de, size 7 leaves five bytes, "abc\0d", so the last name is cut to d;
    // size 6 leaves "abc\0", so de is missing; size 2 leaves nothing.
    std::size_t buffer;
    // In file order and with duplicates kept. A cut name is listed as far as it fitted, so a
    // caller cannot tell it from a whole one.
    std::vector<std::string> expected;
};

void PrintTo(const NamesCase &c, std::ostream *os) {
    *os << c.name;
}

// Builds the large files of the table. A count of zero or less gives an empty text.
std::string repeated(std::string_view part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

std::vector<NamesCase> namesCases() {
    // The expected list for 3000 sections named abc in a buffer of 8192. 8190 bytes are left for
    // names, and each abc takes four with its NUL: 2047 of them fill 8188, and the last two bytes
    // hold the "ab" of the next name.
    std::vector<std::string> abc2047(2047, "abc");
    abc2047.push_back("ab");
    // In the row on duplicates, [] is left out as it has no name, "[d" is no header as it lacks
    // its bracket, and "; [e]" is none as the line does not begin with a bracket. The row of
    // 100000 sections follows the buffer rule: "s" and its NUL take two bytes, and 8190 / 2 gives
    // 4095 names.
    return {
        {"empty_file", "", 8192, {}},
        {"no_headers", "k=1\r\nm=2\r\n", 8192, {}},
        {"file_order_duplicates_no_empty_names",
         "k=1\r\n[a]\r\n[B]\r\nx=1\r\n[]\r\n[a]\r\n[ c ] tail\r\n[d\r\n; [e]\r\n",
         8192,
         {"a", "B", "a", "c"}},
        {"names_keep_bytes", "[\xc3\xa9t\xc3\xa9]\r\n[c]junk]", 8192, {"\xc3\xa9t\xc3\xa9", "c]junk"}},
        {"bom_skipped", "\xEF\xBB\xBF[s]\r\n", 8192, {"s"}},
        {"utf16le", le16("[settings]\r\nk=1\r\n[Demo]\r\nprogram=d\r\n"), 8192, {"settings", "Demo"}},
        {"utf16be", be16("[a]\n[b]"), 8192, {"a", "b"}},
        {"utf16le_unmarked", le16bare("[settings]\r\nk=1\r\n[Demo]\r\nprogram=d\r\n"), 8192, {"settings", "Demo"}},
        {"utf16be_unmarked", be16bare("[a]\r\n[b]\r\n"), 8192, {"a", "b"}},
        {"100000_sections", repeated("[s]\n", 100000), 8192, std::vector<std::string>(4095, "s")},
        {"3000_sections_cut", repeated("[abc]\r\n", 3000), 8192, abc2047},
        // "abc\0de\0\0" is 8 bytes: with 9 or 8 every name comes back whole.
        {"fits_with_room", "[abc]\r\n[de]", 9, {"abc", "de"}},
        {"fits_exactly", "[abc]\r\n[de]", 8, {"abc", "de"}},
        {"last_name_cut", "[abc]\r\n[de]", 7, {"abc", "d"}},
        {"last_name_missing", "[abc]\r\n[de]", 6, {"abc"}},
        {"first_name_cut", "[abc]\r\n[de]", 5, {"abc"}},
        {"first_name_cut_more", "[abc]\r\n[de]", 4, {"ab"}},
        {"buffer_of_three", "[abc]\r\n[de]", 3, {"a"}},
        {"buffer_of_two", "[abc]\r\n[de]", 2, {}},
        {"buffer_of_one", "[abc]\r\n[de]", 1, {}},
        {"buffer_of_zero", "[abc]\r\n[de]", 0, {}},
    };
}

class IniSectionNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(IniSectionNamesTest, ComeThroughTheBuffer) {
    const NamesCase &c = GetParam();
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    writeBytes(path, c.file);
    EXPECT_EQ(IniFile(path).sectionNames(c.buffer), c.expected);
    // The unnamed IniFile lives until the end of the whole expression, so the snapshot may be
    // asked here whether or not it still refers to it.
    EXPECT_EQ(dg::ini::IniSnapshot(IniFile(path)).sectionNames(c.buffer), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Facts, IniSectionNamesTest, ::testing::ValuesIn(namesCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Writing

enum class Op { Write, EraseKey, EraseSection };

struct WriteCase {
    const char *name;
    // No file and an empty file are different starts: erasing from a missing file must leave it
    // missing, while writing a value creates it.
    std::optional<std::string> before; // nullopt: no file
    // Decides which of the next fields count: EraseKey ignores value, and EraseSection ignores key
    // and value, which such rows leave empty.
    Op op;
    std::string section;
    std::string key;
    std::string value;
    // The whole file after the call, byte for byte, with line ends and any mark. Where nothing was
    // to change, it repeats the bytes of before, even if they are far from normal form.
    std::optional<std::string> after; // nullopt: still no file
};

void PrintTo(const WriteCase &c, std::ostream *os) {
    *os << c.name;
}

// Nearly every line here differs from normal form: blanks around the header, text after its
// bracket, empty lines, blanks around "=". Any rewrite would therefore change the bytes, so a row
// that expects kMessy back proves that the file was not rewritten. The rewritten form stands in
// the row rewrite_in_normal_form.
const std::string kMessy = " [ a ] junk \r\n\r\n k = v \r\n; c = d \r\n#x\r\n\r\nnoeq \r\n";

// One row for each rule of writing. A real change rewrites the whole file in normal form: CR LF
// line ends, no empty lines, names and values trimmed. Writing and erasing search differently: a
// write trims the names it is given and looks in the first section of that name, while an erase
// takes the names as they are and finds the key in a later section of the same name too.
std::vector<WriteCase> writeCases() {
    // The row plain_rewrite_never_starts_with_a_mark in steps: the first line is cut at its NUL to
    // nothing and would vanish, the next is cut to FE FF. Written first, those two bytes would
    // make the file read as big endian UTF-16 next time, so an empty line is kept in front of
    // them. In value_with_crlf_two_lines the value is stored as given, so l2 becomes an entry of
    // its own without "=".
    return {
        // Replacing a value
        {"replace_keeps_spelling", "[Sec]\r\nKey=1", Op::Write, "SEC", "KEY", "2", "[Sec]\r\nKey=2\r\n"},
        {"replace_keeps_position", "[s]\r\na=1\r\nk=1\r\nb=1\r\n", Op::Write, "s", "k", "2",
         "[s]\r\na=1\r\nk=2\r\nb=1\r\n"},
        {"rewrite_in_normal_form", kMessy, Op::Write, "a", "k", "w", "[a]\r\nk=w\r\n; c=d\r\n#x\r\nnoeq\r\n"},
        {"case_of_value_counts", "[s]\r\nk=abc\r\n", Op::Write, "s", "k", "ABC", "[s]\r\nk=ABC\r\n"},
        {"value_for_entry_without_eq", "[s]\r\nnoeq\r\n", Op::Write, "s", "noeq", "1", "[s]\r\nnoeq=1\r\n"},
        {"empty_value_for_entry_without_eq", "[s]\r\nnoeq\r\n", Op::Write, "s", "noeq", "",
         "[s]\r\nnoeq=\r\n"},
        {"first_of_duplicate_keys", "[s]\r\nk=1\r\nk=2", Op::Write, "s", "K", "3", "[s]\r\nk=3\r\nk=2\r\n"},
        {"first_of_duplicate_sections", "[s]\r\na=1\r\n[s]\r\nb=2", Op::Write, "s", "a", "3",
         "[s]\r\na=3\r\n[s]\r\nb=2\r\n"},
        {"names_trimmed", "[s]\r\nk=1", Op::Write, " s\t", " k ", "v", "[s]\r\nk=v\r\n"},
        {"bytes_pass", "[\xc3\xa9]\r\nk=\xc3\xbc", Op::Write, "\xc3\xa9", "k", "\xe2\x9c\x93",
         "[\xc3\xa9]\r\nk=\xe2\x9c\x93\r\n"},
        {"bom_kept", "\xEF\xBB\xBF[s]\r\nk=1", Op::Write, "s", "k", "2", "\xEF\xBB\xBF[s]\r\nk=2\r\n"},
        {"mixed_line_ends_normalised", "[s]\rk=1\nm=2", Op::Write, "s", "m", "3", "[s]\r\nk=1\r\nm=3\r\n"},
        // Nothing changes: the bytes stay, even in a file far from normal form
        {"equal_value_keeps_bytes", kMessy, Op::Write, "A", "K", "v", kMessy},
        {"equal_value_after_trim_keeps_bytes", kMessy, Op::Write, "a", "k", "  v  ", kMessy},
        {"equal_value_no_final_end", "[s]\r\nk=v", Op::Write, "s", "k", "v", "[s]\r\nk=v"},
        {"equal_quoted_value", "[s]\nk=\"q\"", Op::Write, "s", "k", "\"q\"", "[s]\nk=\"q\""},
        {"unquoted_is_a_change", "[s]\nk=\"q\"", Op::Write, "s", "k", "q", "[s]\r\nk=q\r\n"},
        // New keys and sections
        {"new_key_after_comments", "[a]\r\nk=1\r\n; note\r\n[b]\r\nx=1\r\n", Op::Write, "a", "n", "2",
         "[a]\r\nk=1\r\n; note\r\nn=2\r\n[b]\r\nx=1\r\n"},
        {"new_key_in_first_section", "[a]\r\nk=1\r\n[b]\r\n[A]\r\nm=1", Op::Write, "a", "n", "2",
         "[a]\r\nk=1\r\nn=2\r\n[b]\r\n[A]\r\nm=1\r\n"},
        {"key_of_later_duplicate_section_is_new", "[a]\r\nk=1\r\n[A]\r\nm=1", Op::Write, "a", "m", "3",
         "[a]\r\nk=1\r\nm=3\r\n[A]\r\nm=1\r\n"},
        {"new_key_in_empty_section", "[a]\r\n[b]\r\n", Op::Write, "a", "k", "1", "[a]\r\nk=1\r\n[b]\r\n"},
        {"new_section_at_end", "[a]\r\nk=1", Op::Write, "b", "x", "y", "[a]\r\nk=1\r\n[b]\r\nx=y\r\n"},
        {"new_section_name_trimmed", "[a]\r\n", Op::Write, " b ", " x ", " y ", "[a]\r\n[b]\r\nx=y\r\n"},
        {"new_key_before_first_header", "[s]\r\nk=1", Op::Write, "", "top", "1", "top=1\r\n[s]\r\nk=1\r\n"},
        {"new_key_in_bom_file", "\xEF\xBB\xBF", Op::Write, "s", "k", "1", "\xEF\xBB\xBF[s]\r\nk=1\r\n"},
        {"missing_file_created", std::nullopt, Op::Write, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"missing_file_empty_value", std::nullopt, Op::Write, "s", "k", "", "[s]\r\nk=\r\n"},
        {"empty_file", "", Op::Write, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"garbage_only_file", "\r\n\r\n  \t\r\n", Op::Write, "s", "k", "v", "[s]\r\nk=v\r\n"},
        // The written value
        {"value_leading_blanks_removed", "[s]\r\nk=1", Op::Write, "s", "k", " \t v", "[s]\r\nk=v\r\n"},
        {"value_trailing_blanks_removed", "[s]\r\nk=1", Op::Write, "s", "k", "v \t ", "[s]\r\nk=v\r\n"},
        {"value_quotes_stored", "[s]\r\nk=1", Op::Write, "s", "k", "\"q\"", "[s]\r\nk=\"q\"\r\n"},
        {"value_with_crlf_two_lines", "[s]\r\nk=1", Op::Write, "s", "k", "l1\r\nl2", "[s]\r\nk=l1\r\nl2\r\n"},
        {"value_cut_at_zero", "[s]\r\nk=1", Op::Write, "s", "k", "ab\0cd"s, "[s]\r\nk=ab\r\n"},
        {"value_inner_blanks_kept", "", Op::Write, "s", "k", "a  b", "[s]\r\nk=a  b\r\n"},
        // Cases where the store keeps more than a rewrite strictly needs
        {"two_empty_keys_kept", "=a\r\n=b\r\n[s]", Op::Write, "s", "k", "v", "=a\r\n=b\r\n[s]\r\nk=v\r\n"},
        {"empty_header_kept", "[a]\r\nk=1\r\n[]\r\nm=2\r\n", Op::Write, "a", "n", "3",
         "[a]\r\nk=1\r\nn=3\r\n[]\r\nm=2\r\n"},
        // Erasing a key
        {"erase_key", "[s]\r\nk=1\r\nm=2\r\n", Op::EraseKey, "s", "k", "", "[s]\r\nm=2\r\n"},
        {"erase_last_key_section_stays", "[s]\r\nk=1\r\n[t]\r\n", Op::EraseKey, "S", "K", "",
         "[s]\r\n[t]\r\n"},
        {"erase_key_first_match_only", "[s]\r\nk=1\r\nK=2", Op::EraseKey, "s", "k", "", "[s]\r\nK=2\r\n"},
        {"erase_key_in_any_section_of_name", "[s]\r\na=1\r\n[S]\r\nk=2\r\n", Op::EraseKey, "s", "k", "",
         "[s]\r\na=1\r\n[S]\r\n"},
        {"erase_key_section_not_trimmed", "[s]\r\nk=1", Op::EraseKey, " s", "k", "", "[s]\r\nk=1"},
        {"erase_key_key_not_trimmed", "[s]\r\nk=1", Op::EraseKey, "s", "k ", "", "[s]\r\nk=1"},
        {"erase_entry_without_eq", "[s]\r\nnoeq\r\nk=1", Op::EraseKey, "s", "noeq", "", "[s]\r\nk=1\r\n"},
        {"erase_comment_by_literal_key", "[s]\r\n; a = b\r\nk=1", Op::EraseKey, "s", "; a", "",
         "[s]\r\nk=1\r\n"},
        {"erase_absent_key_keeps_bytes", kMessy, Op::EraseKey, "a", "zz", "", kMessy},
        {"erase_key_absent_section_keeps_bytes", kMessy, Op::EraseKey, "zz", "k", "", kMessy},
        {"erase_key_missing_file", std::nullopt, Op::EraseKey, "s", "k", "", std::nullopt},
        // Erasing a section
        {"erase_section", "[a]\r\nk=1\r\n; about b\r\n[b]\r\nx=1\r\ny\r\n[c]\r\nz=1\r\n", Op::EraseSection,
         "B", "", "", "[a]\r\nk=1\r\n; about b\r\n[c]\r\nz=1\r\n"},
        {"erase_section_first_only", "[b]\r\nx=1\r\n[a]\r\n[b]\r\ny=2", Op::EraseSection, "b", "", "",
         "[a]\r\n[b]\r\ny=2\r\n"},
        {"erase_empty_section", "[a]\r\n[b]\r\n[c]", Op::EraseSection, "b", "", "", "[a]\r\n[c]\r\n"},
        {"erase_last_section", "k=1\r\n[a]\r\nx=1", Op::EraseSection, "a", "", "", "k=1\r\n"},
        {"erase_section_not_trimmed", "[b]\r\nx=1", Op::EraseSection, " b", "", "", "[b]\r\nx=1"},
        {"erase_absent_section_keeps_bytes", kMessy, Op::EraseSection, "zz", "", "", kMessy},
        {"erase_section_missing_file", std::nullopt, Op::EraseSection, "s", "", "", std::nullopt},
        {"erase_lines_before_first_header", "k=1\r\n[s]\r\nm=2", Op::EraseSection, "", "", "",
         "[s]\r\nm=2\r\n"},
        {"erase_nothing_before_first_header", "[s]\nm=2", Op::EraseSection, "", "", "", "[s]\nm=2"},
        {"erase_section_keeps_bom", "\xEF\xBB\xBF[a]\r\n[b]\r\n", Op::EraseSection, "a", "", "",
         "\xEF\xBB\xBF[b]\r\n"},
        // UTF-16 files stay UTF-16 with their mark at every rewrite
        {"utf16le_new_key", le16("[s]\r\nk=v\r\n"), Op::Write, "s", "k2", "w", le16("[s]\r\nk=v\r\nk2=w\r\n")},
        {"utf16le_replace_in_normal_form", le16(" [s] \r\n k = v \n\n"), Op::Write, "S", "K", "x",
         le16("[s]\r\nk=x\r\n")},
        {"utf16le_new_section", le16("[s]\r\nk=v"), Op::Write, "t", "a", "b", le16("[s]\r\nk=v\r\n[t]\r\na=b\r\n")},
        {"utf16le_mark_only", le16(""), Op::Write, "s", "k", "v", le16("[s]\r\nk=v\r\n")},
        {"utf16le_equal_value_keeps_bytes", le16(" [s] \n k = v "), Op::Write, "s", "k", "v",
         le16(" [s] \n k = v ")},
        {"utf16le_non_ascii_value", le16("[s]\r\n"), Op::Write, "s", "k", "\xC3\xA9\xE2\x9C\x93",
         le16("[s]\r\nk=") + "\xE9\x00\x13\x27"s + le16("\r\n").substr(2)},
        {"utf16le_astral_value", le16("[s]\r\n"), Op::Write, "s", "k", "\xF0\x9F\x98\x80",
         le16("[s]\r\nk=") + "\x3D\xD8\x00\xDE"s + le16("\r\n").substr(2)},
        {"utf16le_erase_section", le16("[a]\r\nk=1\r\n[b]\r\nm=2\r\n"), Op::EraseSection, "a", "", "",
         le16("[b]\r\nm=2\r\n")},
        {"utf16le_erase_key", le16("[a]\r\nk=1\r\nm=2\r\n"), Op::EraseKey, "a", "k", "", le16("[a]\r\nm=2\r\n")},
        {"utf16be_new_key", be16("[s]\r\nk=v\r\n"), Op::Write, "s", "k2", "w", be16("[s]\r\nk=v\r\nk2=w\r\n")},
        {"plain_rewrite_never_starts_with_a_mark", "\0\r\xFE\xFF\0k\r\n[s]"s, Op::Write, "s", "k", "v",
         "\r\n\xFE\xFF\r\n[s]\r\nk=v\r\n"},
        {"utf16le_odd_last_byte_dropped", le16("[s]\r\nk=v\r\n") + "x", Op::Write, "s", "k", "w",
         le16("[s]\r\nk=w\r\n")},
        // UTF-16 without a mark stays so at every rewrite
        {"utf16le_unmarked_new_key", le16bare("[s]\r\nk=v\r\n"), Op::Write, "s", "k2", "w",
         le16bare("[s]\r\nk=v\r\nk2=w\r\n")},
        {"utf16le_unmarked_new_section", le16bare("[s]\r\nk=v"), Op::Write, "t", "a", "b",
         le16bare("[s]\r\nk=v\r\n[t]\r\na=b\r\n")},
        {"utf16le_unmarked_non_ascii_value", le16bare("[s]\r\n"), Op::Write, "s", "k", "\xC3\xA9\xE2\x9C\x93",
         le16bare("[s]\r\nk=") + "\xE9\x00\x13\x27"s + le16bare("\r\n")},
        {"utf16le_unmarked_erase_section", le16bare("[a]\r\nk=1\r\n[b]\r\nm=2\r\n"), Op::EraseSection, "a", "",
         "", le16bare("[b]\r\nm=2\r\n")},
        {"utf16le_unmarked_equal_value_keeps_bytes", le16bare(" [s] \n k = v "), Op::Write, "s", "k", "v",
         le16bare(" [s] \n k = v ")},
        {"utf16be_unmarked_new_key", be16bare("[s]\r\nk=v\r\n"), Op::Write, "s", "k2", "w",
         be16bare("[s]\r\nk=v\r\nk2=w\r\n")},
        // Erasing every line would leave nothing that tells UTF-16: the mark does.
        {"utf16le_unmarked_emptied_gets_its_mark", le16bare("[a]\r\nk=1\r\n"), Op::EraseSection, "a", "", "",
         le16("")},
    };
}

// Two tests hang on this fixture, so each row runs once on a real file and once on bytes in
// memory, and both must end in the same bytes.
class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

// Turns a row into its call on a file. There is no default case: a new Op would do nothing here
// until it gets a case, and the test in memory needs the same one in its own switch, as it works
// on IniText.
void apply(IniFile &ini, const WriteCase &c) {
    switch (c.op) {
    case Op::Write:
        ini.writeString(c.section, c.key, c.value);
        break;
    case Op::EraseKey:
        ini.eraseKey(c.section, c.key);
        break;
    case Op::EraseSection:
        ini.eraseSection(c.section);
        break;
    }
}

TEST_P(IniWriteTest, GivesTheExactBytes) {
    const WriteCase &c = GetParam();
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    // Without a start value nothing is written, so the store meets a path in an existing folder
    // with no file at it.
    if (c.before)
        writeBytes(path, *c.before);
    IniFile ini(path);
    // An exception ends the test here, since comparing the bytes after a failed write would only
    // add misleading failures.
    ASSERT_NO_THROW(apply(ini, c));
    if (c.after)
        EXPECT_EQ(readBytes(path), *c.after);
    else
        EXPECT_FALSE(dg::test::exists(path));
    // No temporary file is left behind.
    const std::set<std::string> expectedNames =
        c.after ? std::set<std::string>{"test.ini"} : std::set<std::string>{};
    // Compares the whole folder and not just the one file, so a leftover under any name is seen.
    EXPECT_EQ(scratch.names(), expectedNames);
}

// The store on bytes in memory gives the same bytes as on a file.
TEST_P(IniWriteTest, GivesTheSameBytesInMemory) {
    const WriteCase &c = GetParam();
    // Bytes in memory cannot be missing, so a row without a file starts from empty text. For the
    // same reason its result is compared with "" where the file test wants no file at all.
    dg::ini::IniText text(c.before.value_or(""));
    switch (c.op) {
    case Op::Write:
        text.writeString(c.section, c.key, c.value);
        break;
    case Op::EraseKey:
        text.eraseKey(c.section, c.key);
        break;
    case Op::EraseSection:
        text.eraseSection(c.section);
        break;
    }
    EXPECT_EQ(text.bytes(), c.after.value_or(""));
}

// Covers both tests of the fixture, so a row added to writeCases() is checked on file and in
// memory without more work.
INSTANTIATE_TEST_SUITE_P(Facts, IniWriteTest, ::testing::ValuesIn(writeCases()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(IniWriteFile, WrittenValuesReadBack) {
    ScratchFolder scratch;
    IniFile ini(scratch.path("test.ini"));
    // The quotes are stored as given and one pair is taken off on reading, so what comes back is
    // not what was written. A caller that wants quotes in the value has to write two pairs.
    ini.writeString("s", "quoted", "\"q\"");
    // The quotes keep the blanks: trimming sees a quote at either end and stops there. Written
    // without them, the value would be stored and read as "p".
    ini.writeString("s", "padded", "\" p \"");
    // An empty value still makes the key present, so the read below gives "" and not the default.
    ini.writeString("s", "empty", "");
    ini.writeString("t", "k", "v");
    EXPECT_EQ(ini.readString("s", "quoted", "def"), "q");
    EXPECT_EQ(ini.readString("s", "padded", "def"), " p ");
    EXPECT_EQ(ini.readString("s", "empty", "def"), "");
    EXPECT_EQ(ini.readString("T", "K", "def"), "v");
    EXPECT_EQ(ini.sectionNames(), (std::vector<std::string>{"s", "t"}));
}

TEST(IniWriteFile, NoChangeLeavesTheFileUntouched) {
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    writeBytes(path, kMessy);
    // Identity and write time are noted before the calls, because a rewrite that happened to
    // produce equal bytes would pass the content check alone.
    const std::string identity = dg::test::fileIdentity(path);
    const auto written = std::filesystem::last_write_time(dg::test::toFs(path));
    IniFile ini(path);
    // The file has " k = v ", which equals "v" once trimmed, so there is nothing to write. The two
    // erases below name things that are not in the file.
    ini.writeString("a", "k", "v");
    ini.eraseKey("a", "absent");
    ini.eraseSection("absent");
    EXPECT_EQ(dg::test::fileIdentity(path), identity);
    EXPECT_EQ(std::filesystem::last_write_time(dg::test::toFs(path)), written);
    EXPECT_EQ(readBytes(path), kMessy);
}

// ---------------------------------------------------------------------------
// Failures

void expectWriteError(const std::function<void()> &write, const std::string &path) {
    // Only an IniWriteError counts. An exception of another type passes through and fails the test
    // that called this.
    try {
        write();
        // Does not end the test, so one run shows each call that failed to throw.
        ADD_FAILURE() << "no IniWriteError";
    } catch (const IniWriteError &error) {
        // The text is compared in full and ends with the path just as the IniFile was given it, so
        // a change of the wording must be made here too.
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
}

// A file whose NUL bytes lie in no pattern the store can read (here UTF-32, and UTF-16
// with one byte too many in the middle) is read as its bytes, as the Windows functions
// do, but no change is written: the rewrite would throw away all that was not read.
TEST(UnknownEncodingTest, EveryChangeFailsAndTheFileStays) {
    // Four bytes for each character, three of them NUL. The NULs are not at every other position,
    // so the bytes do not pass for UTF-16 without a mark.
    std::string utf32;
    for (char c : std::string_view("[settings]\r\nflagT=1\r\n[Cave]\r\nprogram=cave.exe\r\n"))
        utf32 += std::string{c, '\0', '\0', '\0'};
    // The first part has an even length and its NULs at odd positions. The single "x" moves the
    // NULs of the second part to even positions, so neither byte order fits the whole file.
    const std::string shifted = le16bare("[settings]\r\nflagT=1\r\n") + "x" + le16bare("[Cave]\r\nprogram=c\r\n");
    for (const std::string &bytes : {utf32, shifted}) {
        ScratchFolder scratch;
        const std::string path = scratch.path("test.ini");
        writeBytes(path, bytes);
        IniFile ini(path);
        // The three calls change a value, add a section and erase an entry, since each has its own
        // reason to rewrite the file. The last one has a match: the first line is cut at its NUL
        // to "[", an unclosed header, which counts as a key before the first section.
        expectWriteError([&] { ini.writeString("settings", "flagT", "0"); }, path);
        expectWriteError([&] { ini.writeString("new", "k", "v"); }, path);
        expectWriteError([&] { ini.eraseKey("", "["); }, path); // its first line, as read
        EXPECT_EQ(readBytes(path), bytes);
        EXPECT_EQ(scratch.names(), std::set<std::string>{"test.ini"});
        // In memory the bytes stay as they are.
        dg::ini::IniText text(bytes);
        // Unlike the file store, this call reports nothing, so a caller that works in memory
        // learns of the refusal only by finding the bytes unchanged.
        text.writeString("new", "k", "v");
        EXPECT_EQ(text.bytes(), bytes);
    }
}

TEST(IniFailure, ReadOnlyFileFailsEveryWrite) {
    // No write bit for anyone (read-only even for root), or the read-only attribute.
    ScratchFolder scratch;
    const std::string path = scratch.path("test.ini");
    const std::string bytes = "[s]\r\nk=1\r\n";
    writeBytes(path, bytes);
    // If the file could still be written, the checks below would say nothing about read-only
    // files, so the test stops here in that case.
    ASSERT_TRUE(dg::test::setReadOnly(path));
    IniFile ini(path);
    expectWriteError([&] { ini.writeString("s", "k", "2"); }, path);
    // The value is the stored one, yet the call must fail: the file has to be writable before it
    // matters whether anything changes. The erases of absent names below check the same order.
    expectWriteError([&] { ini.writeString("s", "k", "1"); }, path); // would change nothing
    expectWriteError([&] { ini.writeString("t", "new", "1"); }, path);
    expectWriteError([&] { ini.eraseKey("s", "k"); }, path);
    expectWriteError([&] { ini.eraseKey("s", "absent"); }, path);
    expectWriteError([&] { ini.eraseSection("s"); }, path);
    expectWriteError([&] { ini.eraseSection("absent"); }, path);
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_EQ(scratch.names(), std::set<std::string>{"test.ini"});
    EXPECT_EQ(ini.readString("s", "k", "def"), "1") << "reads still work";
}

TEST(IniFailure, MissingFolderFails) {
    ScratchFolder scratch;
    const std::string path = scratch.path("missing/test.ini");
    IniFile ini(path);
    expectWriteError([&] { ini.writeString("s", "k", "v"); }, path);
    // An erase fails here although there is nothing to erase. That differs from a missing file in
    // a folder that exists, where the erase rows of the table succeed.
    expectWriteError([&] { ini.eraseKey("s", "k"); }, path);
    expectWriteError([&] { ini.eraseSection("s"); }, path);
    // A failed write must not create the missing folder on its way.
    EXPECT_TRUE(scratch.names().empty());
}

TEST(IniFailure, FolderInsteadOfFileFails) {
    ScratchFolder scratch;
    IniFile ini(scratch.folder());
    expectWriteError([&] { ini.writeString("s", "k", "v"); }, scratch.folder());
    expectWriteError([&] { ini.eraseSection("s"); }, scratch.folder());
}

// ---------------------------------------------------------------------------
// Files of any shape never crash

TEST(IniRobustness, BinaryGarbage) {
    ScratchFolder scratch;
    const std::string path = scratch.path("garbage.ini");
    // The seed is fixed and the standard defines this generator's numbers, so each run meets the
    // same bytes and a failure can be repeated.
    std::mt19937 random(12345);
    std::string garbage(1 << 20, '\0');
    for (char &c : garbage)
        c = static_cast<char>(random() & 0xff);
    // Sprinkle the characters that mean something to the parser.
    for (std::size_t i = 0; i < garbage.size(); i += 97)
        garbage[i] = "[]=;\r\n\0\""[random() % 8];
    // The loop above starts at position 0, so the first byte is one of the eight parser characters
    // and the file cannot begin with a byte order mark. The index stays within 0 to 7, so the NUL
    // it may pick is the one written in the literal, not its terminator.
    writeBytes(path, garbage);
    IniFile ini(path);
    (void)ini.readString("s", "k", "def");
    (void)ini.sectionNames();
    (void)ini.sectionNames(8192);
    // The bytes are random but the write must still succeed, so this file must not count as one of
    // unknown encoding, whose changes are refused.
    ini.writeString("new section", "k", "v");
    EXPECT_EQ(ini.readString("new section", "k", "def"), "v");
    // The rewrite is in normal form: parsing it again and writing nothing changes nothing.
    const auto normal = readBytes(path);
    // The same value again must leave the file as it is. This also shows that the rewritten text
    // parses back to the same entry, or a second one would have been added.
    ini.writeString("new section", "k", "v");
    EXPECT_EQ(readBytes(path), normal);
    ini.eraseSection("new section");
    EXPECT_EQ(ini.readString("new section", "k", "def"), "def");
}

TEST(IniRobustness, VeryLongLines) {
    ScratchFolder scratch;
    const std::string path = scratch.path("long.ini");
    const std::string longValue(5 << 20, 'v');
    const std::string longName(3 << 20, 'n');
    // After the section s comes one with a name of 3 MiB. It holds an entry of that same name
    // without "=", then a header that is never closed and so counts as another entry.
    writeBytes(path, "[s]\r\nk=" + longValue + "\r\n[" + longName + "]\r\n" + longName + "\r\n[" + longName);
    IniFile ini(path);
    EXPECT_EQ(ini.readString("s", "k", ""), std::string(1023, 'v'));
    // One byte more than the value, for the NUL; with exactly its length the last character would
    // be cut.
    EXPECT_EQ(ini.readString("s", "k", "", longValue.size() + 1), longValue);
    EXPECT_EQ(ini.readString(longName, "k", "def"), "def");
    const std::vector<std::string> names = ini.sectionNames();
    // The unclosed header at the end must not be listed. The size is asserted because the next
    // line reads names[1].
    ASSERT_EQ(names.size(), 2u);
    // Of the 8192 bytes, "s" and its NUL take two and the closing NULs take two, which leaves 8188
    // for the long name.
    EXPECT_EQ(names[1], std::string(8192 - 2 - 2, 'n'));
    EXPECT_EQ(ini.sectionNames(longName.size() + 10).size(), 2u);
    // Rewrites the whole file for one short key, so the checks below show that the long value and
    // the long names survive a rewrite uncut.
    ini.writeString("s", "k2", "x");
    EXPECT_EQ(ini.readString("s", "k", "", longValue.size() + 1), longValue);
    EXPECT_EQ(ini.readString("s", "k2", ""), "x");
    EXPECT_EQ(ini.readString(longName, longName, "def"), "def");
}

TEST(IniRobustness, OnlyLineEndsAndZeros) {
    ScratchFolder scratch;
    const std::string path = scratch.path("odd.ini");
    // None of these bytes is content: the run of NULs is cut to nothing, and the line ends after
    // it close nothing but empty lines.
    writeBytes(path, std::string(100000, '\0') + std::string(100000, '\r') + std::string(1000, '\n'));
    IniFile ini(path);
    // Asks for the entry without a name before the first header, the place where an empty line
    // would turn up if it were kept as an entry.
    EXPECT_EQ(ini.readString("", "", "def"), "def");
    EXPECT_TRUE(ini.sectionNames().empty());
    ini.writeString("s", "k", "v");
    // Nothing is left of the 201000 bytes that stood there, as a rewrite drops empty lines.
    EXPECT_EQ(readBytes(path), "[s]\r\nk=v\r\n");
}

} // namespace
