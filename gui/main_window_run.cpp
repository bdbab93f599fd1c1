// The generation run driven by the window: Generate, Abort and the tick.
#include <QApplication>
#include <QTimer>

#include "gui/application.h"
#include "gui/main_window.h"
#include "engine/generation_run.h"
#include "engine/translations.h"
#include "run/launch_error.h"

using namespace dg;

// The window's face of the run: its status bar, its error box, and the controls that
// the run reads again at their moments.
class TfrmMain::WindowRunFace : public run::RunFace {
public:
    explicit WindowRunFace(TfrmMain &w) : w(w) {}
    void showStatus(const QString &text) override { w.StatusBar->setSimpleText(text); }
    void startFailed(const std::string &command, int resultCode, const run::LaunchSubject &subject) override {
        w.ShowExecError(command, resultCode, &subject);
    }
    void processFailed(const std::string &text) override {
        showMessageBox(&w, QMessageBox::Critical, TfrmMain::tr("Error"), QString::fromStdString(text));
    }
    int showCmdNow(const run::RunRequest &) const override { return w.BatchShowCmd; }
    std::string outputFileNow(const run::RunRequest &) const override { return bytesFromText(w.edtFileName->text()); }
    bool deleteTempsNow(const run::RunRequest &) const override { return w.cbxDeleteTempfiles->isChecked(); }

private:
    TfrmMain &w;
};

void TfrmMain::sbtDoItClick() {
    if (!sbtDoIt->isEnabled())
        return;

    // Busy state. Disabling the controls corrects the numeric field that had the focus
    // before the run reads it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableControls(false);
    m_running = true;

    // The end steps run on every way out, an escaping error included.
    bool keepStatus = false;
    struct EndSteps {
        TfrmMain *w;
        bool &keepStatus;
        ~EndSteps() {
            QApplication::restoreOverrideCursor();
            w->m_running = false;
            w->EnableControls(true);
            if (!keepStatus)
                w->StatusBar->setSimpleText(QString());
            if (w->m_closePending) {
                w->m_closePending = false;
                QTimer::singleShot(0, w, [w = w] { w->close(); });
            }
        }
    } endSteps{this, keepStatus};

    const run::RunRequest request = runRequest();
    WindowRunFace face(*this);
    // A run that ends while the user works elsewhere asks for attention, also one that
    // an error ended.
    struct Alert {
        TfrmMain *w;
        ~Alert() {
            if (!w->isActiveWindow())
                QApplication::alert(w);
        }
    } alert{this};
    const run::RunOutcome outcome = m_run.run(request, face);
    m_lastRunFiles = outcome.files;
    keepStatus = outcome.end == run::RunEnd::BatchFileError;
}

run::RunRequest TfrmMain::runRequest() const {
    const int style = lbxDungeonStyle->itemIndex();
    run::RunRequest request;
    request.programDir = ProgramDir;
    request.runBatFile = RunBatFile;
    request.styleProgram = GetStyleProgram(style);
    request.styleInifile = GetStyleInifile(style);
    request.styleName = bytesFromText(lbxDungeonStyle->itemText(style));
    request.outputFile = bytesFromText(edtFileName->text());
    request.baseCellName = bytesFromText(edtBaseCellName->text());
    request.numberOfCells = bytesFromText(edtNumberOfCells->text());
    request.numberOfLevels = bytesFromText(edtNumberOfLevels->text());
    request.startLevel = bytesFromText(edtStartLevel->text());
    request.flagT = cbxT->isChecked();
    request.flagM = cbxM->isChecked();
    request.flagC = cbxC->isChecked();
    request.flagNT = cbxNT->isChecked();
    request.deleteTemps = cbxDeleteTempfiles->isChecked();
    request.showCmd = BatchShowCmd;
    return request;
}

void TfrmMain::sbtAbortClick() {
    if (!sbtAbort->isEnabled())
        return;
    if (m_batch)
        m_batch->abort(); // the batch ends with its current run
    m_run.requestAbort();
    StatusBar->setSimpleText(tr("Aborting..."));
}

void TfrmMain::ShowExecError(const std::string &command, int resultCode, const run::LaunchSubject *subject) {
    showMessageBox(
        this, QMessageBox::Critical, tr("Error"),
        QString::fromStdString(subject ? run::launchFailureText(command, resultCode, *subject, userTexts())
                                       : run::launchFailureText(command, resultCode, userTexts())));
}
