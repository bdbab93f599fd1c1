// The keyboard command tables: which commands one key press runs, and in what order.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gui/key_table.h"

using namespace dg::keys;

namespace dg::keys {
void PrintTo(const Match &m, std::ostream *os) {
    *os << "{command " << int(m.command) << ", show mode " << m.showMode << "}";
}
} // namespace dg::keys

namespace {

struct Row {
    const char *name;
    int key;
    unsigned held;
    std::vector<Match> expected;
};

Match cmd(Command c) {
    return {c, -1};
}
Match showMode(int index) {
    return {Command::ShowMode, index};
}

constexpr int vk(char c) {
    return c;
}

class MainWindowKeys : public testing::TestWithParam<Row> {};

TEST_P(MainWindowKeys, MatchInTableOrder) {
    const Row &row = GetParam();
    EXPECT_EQ(mainWindowCommands(row.key, row.held), row.expected);
}

const Row kRows[] = {
    {"AboutChord", kHome, Ctrl | Shift | Alt, {cmd(Command::About)}},
    {"HomeCtrlShift", kHome, Ctrl | Shift, {}},
    {"HomeCtrlAlt", kHome, Ctrl | Alt, {}},
    {"HomeShiftAlt", kHome, Shift | Alt, {}},
    {"CtrlQ", vk('Q'), Ctrl, {cmd(Command::Exit)}},
    {"CtrlAltQ", vk('Q'), Ctrl | Alt, {cmd(Command::Exit)}},
    {"PlainQ", vk('Q'), None, {}},
    {"AltQ", vk('Q'), Alt, {}},
    {"Enter", kEnter, None, {cmd(Command::Generate)}},
    {"ShiftEnter", kEnter, Shift, {cmd(Command::Generate)}},
    {"CtrlShiftAltEnter", kEnter, Ctrl | Shift | Alt, {cmd(Command::Generate)}},
    {"CtrlP", vk('P'), Ctrl, {cmd(Command::Configure)}},
    {"CtrlI", vk('I'), Ctrl, {cmd(Command::EditInifile)}},
    {"Esc", kEscape, None, {cmd(Command::Abort)}},
    {"CtrlEsc", kEscape, Ctrl, {cmd(Command::Abort)}},
    {"CtrlD", vk('D'), Ctrl, {cmd(Command::FocusStyleList)}},
    {"CtrlShiftD",
     vk('D'),
     Ctrl | Shift,
     {cmd(Command::FocusStyleList), cmd(Command::ToggleDeleteTempfiles)}},
    {"CtrlShiftAltD",
     vk('D'),
     Ctrl | Shift | Alt,
     {cmd(Command::FocusStyleList), cmd(Command::ToggleDeleteTempfiles)}},
    {"ShiftD", vk('D'), Shift, {}},
    {"CtrlT", vk('T'), Ctrl, {cmd(Command::ToggleTreasure)}},
    {"CtrlM", vk('M'), Ctrl, {cmd(Command::ToggleMonsters)}},
    {"CtrlC", vk('C'), Ctrl, {cmd(Command::ToggleClutter)}},
    {"CtrlY", vk('Y'), Ctrl, {cmd(Command::ToggleNoTwisty)}},
    {"CtrlN", vk('N'), Ctrl, {}},
    {"CtrlB", vk('B'), Ctrl, {cmd(Command::FocusBaseCellName)}},
    {"CtrlF", vk('F'), Ctrl, {cmd(Command::ChooseFile)}},
    {"CtrlH", vk('H'), Ctrl, {cmd(Command::FocusCells)}},
    {"CtrlV", vk('V'), Ctrl, {cmd(Command::FocusLevels)}},
    {"CtrlS", vk('S'), Ctrl, {cmd(Command::FocusStartLevel)}},
    {"CtrlShift1", vk('1'), Ctrl | Shift, {showMode(0)}},
    {"CtrlShift2", vk('2'), Ctrl | Shift, {showMode(1)}},
    {"CtrlShiftAlt3", vk('3'), Ctrl | Shift | Alt, {showMode(2)}},
    {"Ctrl1", vk('1'), Ctrl, {}},
    {"CtrlShift0", vk('0'), Ctrl | Shift, {}},
    {"CtrlShift4", vk('4'), Ctrl | Shift, {}},
    {"ConsumedKey", 0, Ctrl | Shift | Alt, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, MainWindowKeys, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row> &info) {
                             return std::string(info.param.name);
                         });

struct DialogRow {
    const char *name;
    int key;
    unsigned held;
    std::vector<DialogCommand> expected;
};

class DialogKeys : public testing::TestWithParam<DialogRow> {};

TEST_P(DialogKeys, Match) {
    const DialogRow &row = GetParam();
    EXPECT_EQ(dialogCommands(row.key, row.held), row.expected);
}

const DialogRow kDialogRows[] = {
    {"Esc", kEscape, None, {DialogCommand::Cancel}},
    {"ShiftEsc", kEscape, Shift, {DialogCommand::Cancel}},
    {"CtrlEnter", kEnter, Ctrl, {DialogCommand::Ok}},
    {"CtrlShiftEnter", kEnter, Ctrl | Shift, {DialogCommand::Ok}},
    {"CtrlAltEnter", kEnter, Ctrl | Alt, {DialogCommand::Ok}},
    {"Enter", kEnter, None, {}},
    {"ShiftEnter", kEnter, Shift, {}},
    {"CtrlQ", vk('Q'), Ctrl, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, DialogKeys, testing::ValuesIn(kDialogRows),
                         [](const testing::TestParamInfo<DialogRow> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
