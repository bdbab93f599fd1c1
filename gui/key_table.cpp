/*
 * Turns a key press, given as a virtual-key code and a set of held modifiers, into commands. Two
 * constant tables hold the tests of the main window and of the dialogs. Each lookup walks its
 * whole table and collects the matches, so one key press can give several commands or an empty
 * list.
 */
#include "gui/key_table.h"

namespace dg::keys {

namespace {
// A letter's virtual-key code is the ASCII code of its capital, so the table needs capitals:
// key('Q') is 81.
constexpr int key(char c) {
    return static_cast<unsigned char>(c);
}
} // namespace

// Ctrl+Shift+D passes both D tests: it gives FocusStyleList first, then ToggleDeleteTempfiles.
const std::array<KeyTest, 21> kMainWindowTable = {{
    {kHome, kHome, Ctrl | Shift | Alt, Command::About},
    {key('Q'), key('Q'), Ctrl, Command::Exit},
    {kEnter, kEnter, None, Command::Generate},
    {key('P'), key('P'), Ctrl, Command::Configure},
    {key('I'), key('I'), Ctrl, Command::EditInifile},
    {kEscape, kEscape, None, Command::Abort},
    {key('D'), key('D'), Ctrl, Command::FocusStyleList},
    {key('T'), key('T'), Ctrl, Command::ToggleTreasure},
    {key('M'), key('M'), Ctrl, Command::ToggleMonsters},
    {key('C'), key('C'), Ctrl, Command::ToggleClutter},
    {key('Y'), key('Y'), Ctrl, Command::ToggleNoTwisty},
    {key('B'), key('B'), Ctrl, Command::FocusBaseCellName},
    {key('F'), key('F'), Ctrl, Command::ChooseFile},
    {key('H'), key('H'), Ctrl, Command::FocusCells},
    {key('V'), key('V'), Ctrl, Command::FocusLevels},
    {key('S'), key('S'), Ctrl, Command::FocusStartLevel},
    {key('D'), key('D'), Ctrl | Shift, Command::ToggleDeleteTempfiles},
    {kDigit1, kDigit3, Ctrl | Shift, Command::ShowMode},
    {key('L'), key('L'), Ctrl, Command::ShowRuns},
    {key('E'), key('E'), Ctrl, Command::ShowPresets},
    {key('G'), key('G'), Ctrl, Command::GenerateSeveral},
}};

bool matches(const KeyTest &test, int key, unsigned held) {
    // Ctrl and Shift held make 3, and 3 & 2 is 2, so a Ctrl test passes; Shift alone gives 1 & 2 =
    // 0 and fails.
    return key >= test.firstKey && key <= test.lastKey && (held & test.mustHold) == test.mustHold;
}

// For ShowMode the digit becomes an item number: the 2 key gives 50 - 49 = 1.
std::vector<Match> mainWindowCommands(int key, unsigned held) {
    std::vector<Match> out;
    for (const KeyTest &test : kMainWindowTable)
        if (matches(test, key, held))
            out.push_back({test.command, test.command == Command::ShowMode ? key - kDigit1 : -1});
    return out;
}

const std::array<DialogKeyTest, 2> kDialogTable = {{
    {kEscape, None, DialogCommand::Cancel},
    {kEnter, Ctrl, DialogCommand::Ok},
}};

// Plain Enter gives an empty list here, since OK needs Ctrl.
std::vector<DialogCommand> dialogCommands(int key, unsigned held) {
    std::vector<DialogCommand> out;
    for (const DialogKeyTest &test : kDialogTable)
        if (key == test.key && (held & test.mustHold) == test.mustHold)
            out.push_back(test.command);
    return out;
}

} // namespace dg::keys
