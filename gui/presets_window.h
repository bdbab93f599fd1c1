#pragma once
// The Presets window (Ctrl+E in the main window): the presets of the presets file, and
// the commands to save the main window's choices as one, apply one to the main window,
// rename and delete one. It stays open beside the main window; Esc closes it.
#include <QDialog>
#include <QString>

#include <functional>
#include <string>

#include "settings/presets.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dg {

class PresetsWindow : public QDialog {
    Q_OBJECT
public:
    // What the window needs of the main window.
    struct MainWindowHooks {
        std::function<bool()> idle;                           // no run is going
        std::function<settings::PresetChoices()> choices;     // the choices it shows now
        // Sets its choices to the preset's; the message for the user when it cannot
        // (then nothing changed), empty when they were set.
        std::function<QString(const settings::PresetChoices &)> apply;
    };

    PresetsWindow(std::string presetsFile, MainWindowHooks hooks, QWidget *parent = nullptr);

    // Reads the file again and shows its presets; selects the preset named select.
    void reload(const QString &select = QString());
    // Apply works only while the main window is idle.
    void setIdle(bool idle);

    const std::string &presetsFile() const { return m_file; }

private:
    void saveClick();
    void applyClick();
    void renameClick();
    void deleteClick();
    void selectionChanged();
    void updateButtons();
    void say(const QString &text);
    void tell(const QString &text);
    QString selectedName() const;
    // The name typed, trimmed; empty (after telling why) when it cannot be a preset's.
    QString typedName();

    std::string m_file;
    MainWindowHooks m_hooks;
    bool m_idle = true;

    QListWidget *lstPresets;
    QLineEdit *edtPresetName;
    QPushButton *btnSave;
    QPushButton *btnApply;
    QPushButton *btnRename;
    QPushButton *btnDelete;
    QPushButton *btnClose;
    QLabel *lblStatus;
};

} // namespace dg
