// The texts of the layers without Qt in another language: the fill-in of their
// patterns, and a translator that every text passes through.
#include "platform/translation.h"

#include <gtest/gtest.h>

namespace {

struct FillCase {
    const char *pattern;
    std::vector<std::string> args;
    const char *filled;
};

TEST(FillIn, ReplacesEachMarkOnceInOnePass) {
    const FillCase cases[] = {
        {"The folder %1 does not exist.", {"/x"}, "The folder /x does not exist."},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"a"}, "a and a"},
        // What is filled in is never read again for marks.
        {"%1 then %2", {"%2", "x"}, "%2 then x"},
        {"100% of %1", {"it"}, "100% of it"},
        {"%1%", {"50"}, "50%"},
        {"ends with %", {}, "ends with %"},
        {"a mark without its argument: %3", {"a"}, "a mark without its argument: %3"},
        {"%0 is no mark", {"a"}, "%0 is no mark"},
        {"%10", {"a"}, "a0"}, // marks are one digit, as in every pattern of the program
        {"", {"a"}, ""},
        {"bytes \xC3\xA4 %1", {"\xE2\x80\x9C"}, "bytes \xC3\xA4 \xE2\x80\x9C"},
    };
    for (const FillCase &c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(dg::fillIn(c.pattern, c.args), c.filled);
    }
    EXPECT_EQ(dg::fillIn("%1 to %2", {"a", "b"}), "a to b");
}

// A translator that answers from a table, as the program's translations do.
class Table : public dg::Translator {
protected:
    std::string lookUp(dg::TextSource s) const override {
        if (std::string(s.context) == "Test" && std::string(s.source) == "The file %1 is %2.")
            return "%2 ist die Datei %1.";
        return s.source;
    }
};

TEST(Translator, TranslatesThePatternThenFillsIn) {
    const Table german;
    const dg::TextSource source = DG_TRANSLATE_NOOP("Test", "The file %1 is %2.");
    EXPECT_EQ(german.text(source, {"a.txt", "%1"}), "%1 ist die Datei a.txt.");
    EXPECT_EQ(dg::englishTexts().text(source, {"a.txt", "gone"}), "The file a.txt is gone.");
    EXPECT_EQ(dg::englishTexts().text(DG_TRANSLATE_NOOP("Other", "No translation")), "No translation");
}

TEST(Message, KeepsItsTextForTheOneWhoShowsIt) {
    const dg::Message m{DG_TRANSLATE_NOOP("Test", "The file %1 is %2."), {"b.txt", "new"}};
    EXPECT_EQ(m.text(), "The file b.txt is new.");
    EXPECT_EQ(m.text(Table()), "new ist die Datei b.txt.");
    EXPECT_FALSE(m.empty());
    EXPECT_TRUE(dg::Message{}.empty());
    EXPECT_EQ(dg::Message{}.text(), "");
}

} // namespace
