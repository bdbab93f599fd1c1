// The list of several runs: lines into rows, numbered rows, and the checks made before
// the first run.
#include "run/batch_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace dg::run;
using dg::path::Flavor;

TEST(BatchList, LinesIntoRows) {
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows, so a joined A would become part of \xBF.
    const ParsedBatchLines p = parseBatchLines("\xEF\xBB\xBF"
                                               "A\t/o/a.esp\r\n"
                                               "\r\n"
                                               "  \t \n"
                                               "no tab\r"
                                               " B  \t  /o/b.esp \n"
                                               "C\t/o/c.esp\textra\n"
                                               "\t/o/d.esp\n"
                                               "E\t");
    // A missing name or output stays as an empty string for checkBatchRows to report. The third
    // line holds a tab but otherwise only blanks, so it is skipped, not read as two empty fields.
    EXPECT_EQ(p.rows, (std::vector<BatchRow>{{"A", "/o/a.esp"}, {"B", "/o/b.esp"}, {"", "/o/d.esp"}, {"E", ""}}));
    EXPECT_EQ(p.rowLines, (std::vector<std::size_t>{1, 5, 7, 8}));
    EXPECT_EQ(p.problems, (std::vector<BatchLineProblem>{{4, BatchLineProblem::MissingTab},
                                                         {6, BatchLineProblem::ExtraColumns}}));
    EXPECT_TRUE(parseBatchLines("").rows.empty());
}

TEST(BatchList, TenThousandLines) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "Cell" + std::to_string(i) + "\t/o/c" + std::to_string(i) + ".esp\n";
    const ParsedBatchLines p = parseBatchLines(text);
    ASSERT_EQ(p.rows.size(), 10000u);
    EXPECT_EQ(p.rows.back(), (BatchRow{"Cell9999", "/o/c9999.esp"}));
    EXPECT_TRUE(p.problems.empty());
}

TEST(BatchList, NumberedRows) {
    EXPECT_EQ(numberedRows("Crypt", 1, 3, "/maps/crypt.esp", Flavor::Posix),
              (std::vector<BatchRow>{{"Crypt01", "/maps/crypt01.esp"},
                                     {"Crypt02", "/maps/crypt02.esp"},
                                     {"Crypt03", "/maps/crypt03.esp"}}));
    // The width follows the last number; the chosen file's extension gives way to .esp.
    const std::vector<BatchRow> wide = numberedRows("Cave", 98, 3, "C:\\maps.d\\cave.ESP", Flavor::Windows);
    // The last number is 98 + 3 - 1 = 100, so the first is padded to three digits as 098. The dot
    // in maps.d belongs to the folder and stays.
    EXPECT_EQ(wide.front(), (BatchRow{"Cave098", "C:\\maps.d\\cave098.esp"}));
    EXPECT_EQ(wide.back(), (BatchRow{"Cave100", "C:\\maps.d\\cave100.esp"}));
    // Two digits is the least width, so 0 becomes 00, and a path without an extension gains .esp.
    EXPECT_EQ(numberedRows("X", 0, 1, "/m/noext", Flavor::Posix), (std::vector<BatchRow>{{"X00", "/m/noext00.esp"}}));
    EXPECT_TRUE(numberedRows("X", 1, 0, "/m/x.esp", Flavor::Posix).empty());
}

TEST(BatchList, ChecksNameTheRows) {
    const std::set<std::string> existing{"/o/there.esp"};
    const auto exists = [&](const std::string &f) { return existing.count(f) > 0; };
    // Outputs are compared and looked up with .esp added: F's /o/e meets E's /o/e.esp, and G's
    // /o/there meets the existing /o/there.esp. E and H have no problem, so eight rows give six.
    const std::vector<BatchRow> rows{{"", "/o/a.esp"},         {"B", ""},
                                     {"C", "/o/my c.esp"},     {"D", "relative.esp"},
                                     {"E", "/o/e.esp"},        {"F", "/o/e"},
                                     {"G", "/o/there"},        {"H", "/o/h.esp"}};
    const std::vector<BatchRowProblem> problems = checkBatchRows(rows, exists, Flavor::Posix);
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_EQ(problems[0].row, 0u);
    EXPECT_EQ(problems[0].kind, BatchRowProblem::EmptyName);
    EXPECT_EQ(problems[1].kind, BatchRowProblem::EmptyOutput);
    EXPECT_EQ(problems[2].kind, BatchRowProblem::Refused);
    EXPECT_NE(problems[2].detail.find("contains spaces"), std::string::npos);
    EXPECT_EQ(problems[3].kind, BatchRowProblem::NotFullPath);
    EXPECT_EQ(problems[4].row, 5u);
    EXPECT_EQ(problems[4].kind, BatchRowProblem::SameOutput);
    // A clash is reported once, on the later row, with other holding the index of the earlier one.
    EXPECT_EQ(problems[4].other, 4u);
    EXPECT_EQ(problems[5].row, 6u);
    EXPECT_EQ(problems[5].kind, BatchRowProblem::OutputExists);
    EXPECT_FALSE(onlyExistingOutputs(problems));
    EXPECT_TRUE(onlyExistingOutputs({problems[5]}));
    EXPECT_TRUE(checkBatchRows({{"A", "/o/a.esp"}, {"B", "/o/b.esp"}}, exists, Flavor::Posix).empty());
}

// Windows finds a file without regard to case; Linux tells the two apart.
TEST(BatchList, SameOutputByTheSystemsRules) {
    const std::vector<BatchRow> rows{{"A", "C:\\o\\Crypt.esp"}, {"B", "c:\\O\\crypt.esp"}};
    // A null existence check is accepted and leaves the comparison between rows working.
    EXPECT_EQ(checkBatchRows(rows, nullptr, Flavor::Windows).size(), 1u);
    const std::vector<BatchRow> posix{{"A", "/o/Crypt.esp"}, {"B", "/o/crypt.esp"}};
    EXPECT_TRUE(checkBatchRows(posix, nullptr, Flavor::Posix).empty());
}
