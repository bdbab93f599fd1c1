// The rules by which the keyboard tables match a key press: the modifiers a test names
// must be held and the others may be; every matching test runs, in table order; the
// show-mode keys give the item by their digit; no two commands share a key press but
// the two of Ctrl+Shift+D; and the dialogs' two keys.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "gui/key_table.h"

using namespace dg::keys;

namespace dg::keys {
void PrintTo(const Match &m, std::ostream *os) {
    *os << "{command " << int(m.command) << ", show mode " << m.showMode << "}";
}
} // namespace dg::keys

namespace {

constexpr unsigned kAllModifiers = Ctrl | Shift | Alt;

Match cmd(Command c) {
    return {c, -1};
}

constexpr int vk(char c) {
    return c;
}

// Every test of the table matches its keys whenever the modifiers it names are held,
// whatever else is held, and never when one of them is missing.
TEST(MainWindowKeys, NamedModifiersMustBeHeldOthersMayBe) {
    for (const KeyTest &test : kMainWindowTable) {
        for (int key = test.firstKey; key <= test.lastKey; ++key) {
            for (unsigned held = 0; held <= kAllModifiers; ++held) {
                const bool allNamedHeld = (held & test.mustHold) == test.mustHold;
                EXPECT_EQ(matches(test, key, held), allNamedHeld)
                    << "command " << int(test.command) << ", key " << key << ", held " << held;
            }
        }
        EXPECT_FALSE(matches(test, test.firstKey - 1, kAllModifiers));
        EXPECT_FALSE(matches(test, test.lastKey + 1, kAllModifiers));
    }
}

TEST(MainWindowKeys, ExtraModifiersDoNotStopACommand) {
    EXPECT_EQ(mainWindowCommands(vk('Q'), Ctrl), std::vector<Match>{cmd(Command::Exit)});
    EXPECT_EQ(mainWindowCommands(vk('Q'), Ctrl | Alt), std::vector<Match>{cmd(Command::Exit)});
    // Enter and Esc name no modifier: they work with any.
    for (unsigned held = 0; held <= kAllModifiers; ++held) {
        EXPECT_EQ(mainWindowCommands(kEnter, held), std::vector<Match>{cmd(Command::Generate)}) << held;
        EXPECT_EQ(mainWindowCommands(kEscape, held), std::vector<Match>{cmd(Command::Abort)}) << held;
    }
}

TEST(MainWindowKeys, AMissingModifierStopsACommand) {
    EXPECT_TRUE(mainWindowCommands(vk('Q'), None).empty());
    EXPECT_TRUE(mainWindowCommands(vk('Q'), Shift | Alt).empty());
    // About needs all three.
    EXPECT_EQ(mainWindowCommands(kHome, kAllModifiers), std::vector<Match>{cmd(Command::About)});
    for (unsigned held : {Ctrl | Shift, Ctrl | Alt, Shift | Alt})
        EXPECT_TRUE(mainWindowCommands(kHome, held).empty()) << held;
}

// A match does not stop the later tests: Ctrl+Shift+D runs both of its commands, in
// the table's order.
TEST(MainWindowKeys, EveryMatchRunsInTableOrder) {
    const std::vector<Match> both = {cmd(Command::FocusStyleList), cmd(Command::ToggleDeleteTempfiles)};
    EXPECT_EQ(mainWindowCommands(vk('D'), Ctrl | Shift), both);
    EXPECT_EQ(mainWindowCommands(vk('D'), kAllModifiers), both);
    EXPECT_EQ(mainWindowCommands(vk('D'), Ctrl), std::vector<Match>{cmd(Command::FocusStyleList)});
    EXPECT_TRUE(mainWindowCommands(vk('D'), Shift).empty());
}

// The windows of presets and of several runs: Ctrl+E and Ctrl+G, nothing else.
TEST(MainWindowKeys, PresetsAndGenerateSeveral) {
    EXPECT_EQ(mainWindowCommands(vk('E'), Ctrl), std::vector<Match>{cmd(Command::ShowPresets)});
    EXPECT_EQ(mainWindowCommands(vk('G'), Ctrl), std::vector<Match>{cmd(Command::GenerateSeveral)});
    EXPECT_TRUE(mainWindowCommands(vk('E'), None).empty());
    EXPECT_TRUE(mainWindowCommands(vk('G'), Shift | Alt).empty());
}

// A key press that a control has taken reaches the table as key 0, which runs nothing.
TEST(MainWindowKeys, ATakenKeyRunsNothing) {
    for (unsigned held = 0; held <= kAllModifiers; ++held)
        EXPECT_TRUE(mainWindowCommands(0, held).empty()) << held;
}

// Ctrl+Shift with a digit from 1 to 3 chooses the show mode of that item (0 to 2).
TEST(MainWindowKeys, ShowModeKeysGiveTheItemOfTheirDigit) {
    for (int item = 0; item < 3; ++item) {
        const std::vector<Match> expected = {{Command::ShowMode, item}};
        EXPECT_EQ(mainWindowCommands(kDigit1 + item, Ctrl | Shift), expected) << item;
        EXPECT_EQ(mainWindowCommands(kDigit1 + item, kAllModifiers), expected) << item;
        EXPECT_TRUE(mainWindowCommands(kDigit1 + item, Ctrl).empty()) << item;
    }
    EXPECT_TRUE(mainWindowCommands(vk('0'), Ctrl | Shift).empty());
    EXPECT_TRUE(mainWindowCommands(vk('4'), Ctrl | Shift).empty());
}

// No key press runs two commands, except Ctrl+Shift+D (with or without Alt), whose two
// commands belong together.
TEST(MainWindowKeys, NoTwoCommandsShareAKeyPress) {
    for (int key = 0; key < 256; ++key) {
        for (unsigned held = 0; held <= kAllModifiers; ++held) {
            const bool sharedOnPurpose = key == vk('D') && (held & (Ctrl | Shift)) == (Ctrl | Shift);
            EXPECT_EQ(mainWindowCommands(key, held).size() > 1, sharedOnPurpose) << "key " << key << ", held " << held;
        }
    }
}

// The dialogs: Esc cancels with any modifiers, Enter is OK only with Ctrl held, and
// the main window's keys do nothing there.
TEST(DialogKeys, EscCancelsAndCtrlEnterAccepts) {
    for (unsigned held = 0; held <= kAllModifiers; ++held) {
        EXPECT_EQ(dialogCommands(kEscape, held), std::vector<DialogCommand>{DialogCommand::Cancel}) << held;
        const std::vector<DialogCommand> enter =
            held & Ctrl ? std::vector<DialogCommand>{DialogCommand::Ok} : std::vector<DialogCommand>{};
        EXPECT_EQ(dialogCommands(kEnter, held), enter) << held;
    }
    EXPECT_TRUE(dialogCommands(vk('Q'), Ctrl).empty());
    EXPECT_TRUE(dialogCommands(kHome, kAllModifiers).empty());
}

} // namespace
