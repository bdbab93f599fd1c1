// The main window and several runs in one go: the Generate several window (Ctrl+G), and
// its rows run one after another through the window's run, as Generate runs one.
#include <QApplication>
#include <QTimer>

#include "gui/application.h"
#include "gui/batch_window.h"
#include "gui/main_window.h"
#include "gui/question_box.h"

using namespace dg;

// The window's face of the batch: the usual status with the run's place in front, and
// the Generate several window's progress.
class TfrmMain::WindowBatchFace : public run::BatchFace {
public:
    explicit WindowBatchFace(TfrmMain &w) : w(w) {}
    void rowStarting(std::size_t index, std::size_t count, const run::RunRequest &) override {
        if (w.m_batchWindow)
            w.m_batchWindow->rowStarting(index, count);
    }
    void rowEnded(std::size_t index, const run::BatchRowResult &result) override {
        if (w.m_batchWindow)
            w.m_batchWindow->rowEnded(index, result);
    }
    void showStatus(std::size_t index, std::size_t count, const QString &text) override {
        const QString place = TfrmMain::tr("Run %1 of %2").arg(index + 1).arg(count);
        w.StatusBar->setSimpleText(text.isEmpty() ? place : place + QStringLiteral(": ") + text);
    }
    // As for one run: the show mode may change during the runs.
    int showCmdNow(const run::RunRequest &) const override { return w.BatchShowCmd; }
    bool deleteTempsNow(const run::RunRequest &) const override { return w.cbxDeleteTempfiles->isChecked(); }

private:
    TfrmMain &w;
};

void TfrmMain::showGenerateSeveral() {
    if (!m_batchWindow) {
        BatchWindow::MainWindowHooks hooks;
        hooks.outputFile = [this] { return edtFileName->text(); };
        hooks.cannotStart = [this]() -> QString {
            if (m_running)
                return tr("A run is going: start the list once it has ended.");
            if (lbxDungeonStyle->itemIndex() < 0)
                return tr("Choose a dungeon style in the main window first.");
            return {};
        };
        hooks.run = [this](const std::vector<run::BatchRow> &rows, bool stopOnFailure) {
            return runBatch(rows, stopOnFailure);
        };
        hooks.stopAfterThisRun = [this] {
            if (m_batch)
                m_batch->stopAfterThisRun();
        };
        hooks.abort = [this] {
            if (m_batch) {
                m_batch->abort();
                StatusBar->setSimpleText(tr("Aborting..."));
            }
        };
        m_batchWindow = new BatchWindow(std::move(hooks), this);
        m_batchWindow->setWindowFlag(Qt::Window);
    }
    m_batchWindow->show();
    m_batchWindow->raise();
    m_batchWindow->activateWindow();
}

std::vector<run::BatchRowResult> TfrmMain::runBatch(const std::vector<run::BatchRow> &rows, bool stopOnFailure) {
    if (m_running || lbxDungeonStyle->itemIndex() < 0)
        return std::vector<run::BatchRowResult>(rows.size());

    // Busy state, as for one run, for the whole batch.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_batchRunning = true;
    EnableControls(false);
    m_running = true;
    run::BatchRun batch(m_run);
    m_batch = &batch;
    struct EndSteps {
        TfrmMain *w;
        ~EndSteps() {
            w->m_batch = nullptr;
            QApplication::restoreOverrideCursor();
            w->m_running = false;
            w->m_batchRunning = false;
            w->EnableControls(true);
            w->StatusBar->setSimpleText(QString());
            if (w->m_closePending) {
                w->m_closePending = false;
                QTimer::singleShot(0, w, [w = w] { w->close(); });
            }
        }
    } endSteps{this};

    // Each row is the run Generate would make now, with the row's cell and output file.
    const run::RunRequest common = runRequest();
    std::vector<run::RunRequest> requests;
    requests.reserve(rows.size());
    for (const run::BatchRow &row : rows) {
        run::RunRequest r = common;
        r.baseCellName = row.cell;
        r.outputFile = run::batchOutputFile(row.output);
        requests.push_back(std::move(r));
    }
    WindowBatchFace face(*this);
    return batch.run(requests, face, stopOnFailure);
}
