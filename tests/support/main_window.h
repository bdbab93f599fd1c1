#pragma once
// The main window as tests and benchmarks drive it: the real window, with its controls
// found by their object names, as a user's tools find them.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QWidget>

#include "gui/controls.h"
#include "gui/main_window.h"

namespace dg::test {

// The control of window named name; a missing one ends the program at once, naming it.
template <class T> T *control(const QWidget &window, const char *name) {
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), T::staticMetaObject.className(),
               name);
    return found;
}

class MainWindow : public TfrmMain {
public:
    using TfrmMain::TfrmMain;

    QFrame *const Panel1 = control<QFrame>(*this, "Panel1");
    SpeedButton *const sbtExit = control<SpeedButton>(*this, "sbtExit");
    SpeedButton *const sbtDoIt = control<SpeedButton>(*this, "sbtDoIt");
    SpeedButton *const sbtAbort = control<SpeedButton>(*this, "sbtAbort");
    SpeedButton *const sbtConfigure = control<SpeedButton>(*this, "sbtConfigure");
    SpeedButton *const sbtInifiles = control<SpeedButton>(*this, "sbtInifiles");
    QGroupBox *const gbxDungeonStyle = control<QGroupBox>(*this, "gbxDungeonStyle");
    Edit *const edtDungeonStyle = control<Edit>(*this, "edtDungeonStyle");
    StyleListBox *const lbxDungeonStyle = control<StyleListBox>(*this, "lbxDungeonStyle");
    QGroupBox *const gbxSwitches = control<QGroupBox>(*this, "gbxSwitches");
    QCheckBox *const cbxT = control<QCheckBox>(*this, "cbxT");
    QCheckBox *const cbxM = control<QCheckBox>(*this, "cbxM");
    QCheckBox *const cbxC = control<QCheckBox>(*this, "cbxC");
    QCheckBox *const cbxNT = control<QCheckBox>(*this, "cbxNT");
    Edit *const edtBaseCellName = control<Edit>(*this, "edtBaseCellName");
    Edit *const edtFileName = control<Edit>(*this, "edtFileName");
    SpeedButton *const sbtFileName = control<SpeedButton>(*this, "sbtFileName");
    Edit *const edtNumberOfCells = control<Edit>(*this, "edtNumberOfCells");
    Edit *const edtNumberOfLevels = control<Edit>(*this, "edtNumberOfLevels");
    Edit *const edtStartLevel = control<Edit>(*this, "edtStartLevel");
    QCheckBox *const cbxDeleteTempfiles = control<QCheckBox>(*this, "cbxDeleteTempfiles");
    RadioGroup *const rgpShowBatchProcesses = control<RadioGroup>(*this, "rgpShowBatchProcesses");
    dg::StatusBar *const StatusBar = control<dg::StatusBar>(*this, "StatusBar");

    // What a click on a style in the list does.
    void selectStyle(int index) {
        lbxDungeonStyle->setItemIndex(index);
        lbxDungeonStyle->onMouseDown();
    }
};

} // namespace dg::test
