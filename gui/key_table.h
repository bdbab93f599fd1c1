#pragma once
// The keyboard commands of the main window and of the two dialogs, as tables of
// tests on a Windows virtual-key code and the modifiers held with it.
#include <array>
#include <vector>

namespace dg::keys {

// Virtual-key codes the tables use.
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kHome = 36;
inline constexpr int kDigit1 = 49;
inline constexpr int kDigit3 = 51;

// The modifiers held, as a bit set.
enum Modifier : unsigned { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

enum class Command {
    About,
    Exit,
    Generate,
    Configure,
    EditInifile,
    Abort,
    FocusStyleList,
    ToggleTreasure,
    ToggleMonsters,
    ToggleClutter,
    ToggleNoTwisty,
    FocusBaseCellName,
    ChooseFile,
    FocusCells,
    FocusLevels,
    FocusStartLevel,
    ToggleDeleteTempfiles,
    ShowMode,
    ShowRuns, // the Runs window; also during a run
    ShowPresets,     // the Presets window; also during a run
    GenerateSeveral, // the Generate several window; also during a run
};

// One test: a key code range and the modifiers that must be held. Modifiers that a
// test does not name may be held or not.
struct KeyTest {
    int firstKey;
    int lastKey;
    unsigned mustHold;
    Command command;
};

// The main window's tests, in the order in which they are made.
extern const std::array<KeyTest, 21> kMainWindowTable;

bool matches(const KeyTest &test, int key, unsigned held);

struct Match {
    Command command;
    int showMode; // ShowMode only: the item to choose (0..2); otherwise -1
    bool operator==(const Match &) const = default;
};

// Every test of the main window that matches, in table order. The tests do not
// depend on each other: a match does not stop the later tests.
std::vector<Match> mainWindowCommands(int key, unsigned held);

// The dialogs' tests, in order: Esc is Cancel, Ctrl+Enter is OK.
enum class DialogCommand { Cancel, Ok };
struct DialogKeyTest {
    int key;
    unsigned mustHold;
    DialogCommand command;
};
extern const std::array<DialogKeyTest, 2> kDialogTable;

// Every test of the dialogs that matches, in table order.
std::vector<DialogCommand> dialogCommands(int key, unsigned held);

} // namespace dg::keys
