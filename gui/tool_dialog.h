#pragma once
// What the style configuration dialog and the style inifile editor share: a tool
// window of fixed size, centred on the screen, with a bar holding OK and Cancel along
// the top, a status bar along the bottom, the Accepted flag and the dialog keys.
#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

#include "gui/controls.h"

class QFrame;

namespace dg {

class ToolDialog : public QDialog {
    Q_OBJECT
public:
    QFrame *Panel1;
    SpeedButton *sbtOK;
    SpeedButton *sbtCancel;
    StatusBar *StatusBar1;

    // True when the dialog was closed with OK; every other way of closing counts as
    // Cancel. The caller clears it before showing the dialog.
    bool Accepted = false;

    void sbtOKClick();
    void sbtCancelClick();
    // Sees every key press in the dialog before the control that has the focus: Esc
    // is Cancel, Ctrl+Enter is OK. key is the Windows virtual-key code; the key press
    // goes on to the focused control unless the handler sets it to 0.
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift);

protected:
    ToolDialog(const QString &objectName, const QString &caption, QSize clientSize, QWidget *parent);
    // The client area between the bar and the status bar.
    QRect workArea() const;

    void showEvent(QShowEvent *e) override;
};

} // namespace dg
