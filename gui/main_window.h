#pragma once
// The main window: every input of a run, the toolbar with the five commands, the
// status bar, the output file chooser, and the run it drives.
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/batch_run.h"
#include "engine/generation_run.h"
#include "engine/run_recorder.h"
#include "run/batch_list.h"
#include "gui/controls.h"
#include "platform/process.h"
#include "run/run_request.h"

class TfrmOvrin;
class TfrmConfig;
class TfrmInifiles;
namespace dg {
class KeyPreview;
class RunsWindow;
class PresetsWindow;
class BatchWindow;
namespace history {
struct Choices;
}
namespace settings {
struct PresetChoices;
}
namespace run {
struct LaunchSubject;
}
} // namespace dg

// The windows that the main window opens. The program makes them after the main
// window is on its way to the screen and hands them over then; the main window does
// not own them. While one is missing, its command does nothing.
struct MainWindowDialogs {
    TfrmOvrin *about = nullptr;
    TfrmConfig *configure = nullptr;
    TfrmInifiles *inifileEditor = nullptr;
};

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // programFile: the full path of the program file; ProgramDir, the settings file
    // and the wrapped batch file are derived from it. The program passes its own.
    // firstOutputFolder: where the output file chooser opens while the settings file
    // names no folder; empty for ProgramDir (see firstOutputFolder in program_start.h).
    explicit TfrmMain(const QString &programFile, QWidget *parent = nullptr,
                      const QString &firstOutputFolder = QString());
    ~TfrmMain() override;

    void setDialogs(const MainWindowDialogs &dialogs) { m_dialogs = dialogs; }

    // The controls' state: idle (no run), or busy as during a run. The window's
    // handlers set it; tests set the busy state without a run.
    void EnableControls(bool idle);

    // The output file chooser asks through ask (the real dialog by default; an answer
    // of a test's own in tests). chooserFolder: where it opens next.
    void setChooserAsk(dg::SaveDialog::Ask ask) { SaveDialog.ask = std::move(ask); }
    QString chooserFolder() const { return SaveDialog.initialDir; }

    // What the window works from and with, read only.
    const std::string &programDir() const { return ProgramDir; }
    const std::string &runBatFile() const { return RunBatFile; }
    std::string settingsFile() const;
    std::string styleProgram(int index) const { return GetStyleProgram(index); }
    std::uint16_t batchShowCmd() const { return BatchShowCmd; }
    // The request that Generate would run with now.
    dg::run::RunRequest runRequest() const;
    bool isRunning() const { return m_running; }
    bool abortRequested() const { return m_run.abortRequested(); }
    // The files of the last run that got as far as returning.
    const dg::run::RunFiles &lastRunFiles() const { return m_lastRunFiles; }
    // The record of the run in progress, or of the last one; it writes the runs file.
    dg::run::RunRecorder &recorder() { return m_recorder; }

    // The Runs window (Ctrl+L), made when first opened; also during a run.
    void showRuns();
    dg::RunsWindow *runsWindow() const { return m_runsWindow; }
    // Sets the style, the fields, the switches, the delete box and the show mode to
    // choices, as typing and clicking would, with the same change events; only while
    // idle. The message for the user when they cannot be used (a style that no longer
    // exists, an output file or a number that the window would refuse), nothing
    // changed then; empty when they were set.
    QString useChoices(const dg::history::Choices &choices);

    // Presets (main_window_presets.cpp). The Presets window (Ctrl+E), made when first
    // opened; also during a run, when it cannot apply a preset.
    void showPresets();
    dg::PresetsWindow *presetsWindow() const { return m_presetsWindow; }
    // The choices a preset keeps, as the window shows them now.
    dg::settings::PresetChoices presetChoices() const;
    // Sets the choices that the preset holds, as typing and clicking would, with the
    // same change events; only while idle. The message for the user when they cannot be
    // used (a run is going, a style that no longer exists, a value the window would
    // refuse), nothing changed then; empty when they were set.
    QString applyPreset(const dg::settings::PresetChoices &choices);

    // Several runs in one go (main_window_batch.cpp). The Generate several window
    // (Ctrl+G), made when first opened.
    void showGenerateSeveral();
    dg::BatchWindow *batchWindow() const { return m_batchWindow; }
    bool isBatchRunning() const { return m_batchRunning; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    class WindowRunFace;
    class WindowBatchFace;
    std::vector<dg::run::BatchRowResult> runBatch(const std::vector<dg::run::BatchRow> &rows, bool stopOnFailure);
    void createControls();
    void createToolBar();
    void createStyleGroup();
    void createSwitches();
    void createFields();
    void createShowMode();
    void connectEvents();

    // Event handlers.
    void FormCreate();
    void FormClose();
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift);
    void sbtExitClick();
    void sbtDoItClick();
    void sbtAbortClick();
    void sbtConfigureClick();
    void sbtInifilesClick();
    void sbtFileNameClick();
    void edtFileNameEnter();
    void edtBaseCellNameChange();
    void lbxDungeonStyleKeyDown();
    void lbxDungeonStyleMouseDown();
    void rgpShowBatchProcessesClick();
    void edtNumberKeyPress(dg::Edit *sender, QChar &key);
    void edtNumberExit(dg::Edit *sender);

    void LoadSettings();
    void SaveSettings();
    std::string GetStyleProgram(int index) const;
    std::string GetStyleInifile(int index) const;
    void SaveDungeonStyles();
    // subject, when given, adds the line that says what the code means for that file.
    void ShowExecError(const std::string &command, int resultCode, const dg::run::LaunchSubject *subject = nullptr);

    // Controls, in the window's order; each has its name as its object name.
    QFrame *Panel1;
    dg::SpeedButton *sbtExit;
    dg::SpeedButton *sbtDoIt;
    dg::SpeedButton *sbtAbort;
    dg::SpeedButton *sbtConfigure;
    dg::SpeedButton *sbtInifiles;
    QGroupBox *gbxDungeonStyle;
    dg::Edit *edtDungeonStyle;
    dg::StyleListBox *lbxDungeonStyle;
    QGroupBox *gbxSwitches;
    QCheckBox *cbxT;
    QCheckBox *cbxM;
    QCheckBox *cbxC;
    QCheckBox *cbxNT;
    QLabel *Label2;
    dg::Edit *edtBaseCellName;
    QLabel *Label1;
    dg::Edit *edtFileName;
    dg::SpeedButton *sbtFileName;
    QFrame *Bevel2;
    QLabel *Label3;
    dg::Edit *edtNumberOfCells;
    QLabel *Label6;
    dg::Edit *edtNumberOfLevels;
    QLabel *Label4;
    dg::Edit *edtStartLevel;
    QFrame *Bevel1;
    QCheckBox *cbxDeleteTempfiles;
    dg::RadioGroup *rgpShowBatchProcesses;
    dg::StatusBar *StatusBar;
    dg::SaveDialog SaveDialog;

    // Private fields, in the order of their declaration.
    std::string ProgramDir;
    std::string RunBatFile;
    std::uint16_t BatchShowCmd = dg::proc::kSwHide;

    QString m_programFile;
    QString m_firstOutputFolder;
    MainWindowDialogs m_dialogs;
    // The run lives as long as the window: a close asked for during a run aborts it
    // and closes the window once the run has returned.
    dg::run::GenerationRun m_run;
    dg::run::RunRecorder m_recorder;
    dg::RunsWindow *m_runsWindow = nullptr; // a child window, made when first opened
    dg::run::RunFiles m_lastRunFiles;
    bool m_running = false;        // a run is in progress
    bool m_closePending = false;   // a close was asked for during a run
    bool m_inChooser = false;      // the output file chooser is open
    bool m_saveFailedAtClose = false; // the last close could not save the settings file
    dg::KeyPreview *m_keyPreview = nullptr; // owned by the window as its child
    dg::PresetsWindow *m_presetsWindow = nullptr; // a child window, made when first opened
    dg::BatchWindow *m_batchWindow = nullptr;     // a child window, made when first opened
    bool m_batchRunning = false;                  // the Generate several window's runs are going
    dg::run::BatchRun *m_batch = nullptr;         // those runs, while they go
};
