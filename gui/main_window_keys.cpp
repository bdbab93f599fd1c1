// The main window's keyboard commands: every key press in the window passes the
// key table before it reaches the control that has the focus.
#include <QCheckBox>

#include "gui/about_box.h"
#include "gui/key_table.h"
#include "gui/main_window.h"

namespace {

// Builds the bit mask that the key table is asked with: Ctrl+Shift gives Ctrl | Shift. Other Qt
// modifiers, such as Meta or the keypad flag, are dropped, so they cannot keep a key from
// matching.
unsigned heldModifiers(Qt::KeyboardModifiers shift) {
    unsigned held = dg::keys::None;
    if (shift & Qt::ShiftModifier)
        held |= dg::keys::Shift;
    if (shift & Qt::ControlModifier)
        held |= dg::keys::Ctrl;
    if (shift & Qt::AltModifier)
        held |= dg::keys::Alt;
    return held;
}

// A disabled box keeps its state, as it would under the mouse. setChecked emits toggled but not
// clicked, unlike the click() that applyPreset uses.
void toggle(QCheckBox *box) {
    if (box->isEnabled())
        box->setChecked(!box->isChecked());
}

// During a run the focus commands' targets are disabled; the command then does nothing.
void focus(QWidget *target) {
    if (target->isEnabled())
        target->setFocus(Qt::ShortcutFocusReason);
}

} // namespace

// key is passed by reference: a branch that sets it to 0 consumes the press, both for the rest of
// this loop and for the caller. The other branches leave that to the handler, or let the key live
// on.
void TfrmMain::FormKeyDown(int &key, Qt::KeyboardModifiers shift) {
    using dg::keys::Command;
    // The matches are looked up once, from the key as it arrived, and one press may yield several.
    // Zeroing key does not shorten this list, hence the test at the top of the loop.
    for (const dg::keys::Match &match : dg::keys::mainWindowCommands(key, heldModifiers(shift))) {
        if (key == 0)
            break; // consumed: the later tests see no key
        switch (match.command) {
        case Command::About:
            if (TfrmOvrin *about = m_dialogs.about) {
                about->move(about->centredOver(frameGeometry()));
                about->exec();
            }
            // Consumed even when there is no about box to show.
            key = 0;
            break;
        case Command::Exit:
            sbtExitClick();
            break;
        case Command::Generate:
            sbtDoItClick();
            break;
        case Command::Configure:
            sbtConfigureClick();
            break;
        case Command::EditInifile:
            sbtInifilesClick();
            break;
        case Command::Abort:
            sbtAbortClick();
            break;
        case Command::FocusStyleList:
            focus(lbxDungeonStyle);
            break;
        case Command::ToggleTreasure:
            toggle(cbxT);
            break;
        case Command::ToggleMonsters:
            toggle(cbxM);
            break;
        case Command::ToggleClutter:
            toggle(cbxC);
            break;
        case Command::ToggleNoTwisty:
            toggle(cbxNT);
            break;
        case Command::FocusBaseCellName:
            focus(edtBaseCellName);
            break;
        case Command::ChooseFile:
            sbtFileNameClick();
            break;
        case Command::FocusCells:
            focus(edtNumberOfCells);
            break;
        case Command::FocusLevels:
            focus(edtNumberOfLevels);
            break;
        case Command::FocusStartLevel:
            focus(edtStartLevel);
            break;
        case Command::ToggleDeleteTempfiles:
            // WindowBatchFace reads this box live, so a change made during a batch still counts
            // for it.
            toggle(cbxDeleteTempfiles);
            break;
        case Command::ShowMode:
            // One command serves all the show modes; the match carries the index of the radio
            // item.
            rgpShowBatchProcesses->setItemIndex(match.showMode);
            break;
        case Command::ShowRuns:
            showRuns();
            key = 0;
            break;
        case Command::ShowPresets:
            showPresets();
            key = 0;
            break;
        case Command::GenerateSeveral:
            showGenerateSeveral();
            key = 0;
            break;
        }
    }
}
