#pragma once
// The main window: every input of a run, the toolbar with the five commands, the
// status bar, the run's file count, save dialog and timer, and the run's state.
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/controls.h"
#include "platform/files.h"
#include "platform/process.h"

namespace dg {
class KeyPreview;
namespace run {
struct LaunchSubject;
}
} // namespace dg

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

    // Controls, in the order of the window's design.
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
    dg::fs::FileCount flbTempFiles;
    dg::SaveDialog SaveDialog;
    QTimer *tmrTimePassed;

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
    void tmrTimePassedTimer();

    // Read access to the private state, for the other windows and for tests.
    bool abortRequested() const { return AbortRequested; }
    bool timePassed() const { return TimePassed; }
    const std::string &programDir() const { return ProgramDir; }
    const std::string &outputDir() const { return OutputDir; }
    const std::string &outBatFile() const { return OutBatFile; }
    const std::string &outListFile() const { return OutListFile; }
    const std::string &runBatFile() const { return RunBatFile; }
    std::uint16_t batchShowCmd() const { return BatchShowCmd; }
    std::string settingsFile() const;
    bool isRunning() const { return m_running; }
    std::string styleProgram(int index) const { return GetStyleProgram(index); }
    std::string styleInifile(int index) const { return GetStyleInifile(index); }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    friend class TestAccess;
    class WindowRunFace;
    void createControls();
    void EnableControls(bool idle);
    void LoadSettings();
    void SaveSettings();
    std::string GetStyleProgram(int index) const;
    std::string GetStyleInifile(int index) const;
    void SaveDungeonStyles();
    // subject, when given, adds the line that says what the code means for that file.
    void ShowExecError(const std::string &command, int resultCode, const dg::run::LaunchSubject *subject = nullptr);

    // Private fields, in the order of their declaration.
    bool AbortRequested = false;
    std::vector<std::string> BatchLines;
    std::vector<std::string> StyleIniLines;
    std::string ProgramDir;
    std::string OutputDir;
    std::string OutBatFile;
    std::string OutListFile;
    std::string RunBatFile;
    std::uint16_t BatchShowCmd = dg::proc::kSwHide;
    bool TimePassed = false;

    QString m_programFile;
    QString m_firstOutputFolder;
    bool m_running = false;        // a run is in progress
    bool m_closePending = false;   // a close was asked for during a run
    bool m_inChooser = false;      // the output file chooser is open
    bool m_saveFailedAtClose = false; // the last close could not save the settings file
    dg::KeyPreview *m_keyPreview = nullptr; // owned by the window as its child
};

// The four windows, created in this order at program start.
class TfrmOvrin;
class TfrmConfig;
class TfrmInifiles;
extern TfrmMain *frmMain;
extern TfrmOvrin *frmOvrin;
extern TfrmConfig *frmConfig;
extern TfrmInifiles *frmInifiles;
