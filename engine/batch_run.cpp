/*
 * Runs a list of requests one after another through a single GenerationRun and collects one result
 * per row. Each row first settles which wrapped batch file it may write, then makes its output
 * folder, then runs with a RowFace that passes status on to the batch's face and keeps a failure
 * text for the result. The batch process of one run is carried to the next row, because it may
 * still be reading the file that row would rewrite. Stop and abort requests arrive through flags
 * while events are handled.
 */
#include "engine/batch_run.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <memory>

#include "engine/qt_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/qt/handle_notifier.h"
#include "run/launch_error.h"

namespace dg::run {

namespace {

// The row's face of the run: the status goes to the batch's face with the row's place;
// a failure is kept for the summary rather than shown at once, so that the batch does
// not stop for it.
class RowFace : public RunFace {
public:
    RowFace(BatchFace &batch, std::size_t index, std::size_t count) : batch(batch), index(index), count(count) {}
    void showStatus(const QString &text) override { batch.showStatus(index, count, text); }
    void startFailed(const std::string &command, int resultCode, const LaunchSubject &subject) override {
        // Turned into text here because a start failure arrives in parts, while processFailed
        // already brings the finished report.
        failure = launchFailureText(command, resultCode, subject);
    }
    void processFailed(const std::string &text) override { failure = text; }
    int showCmdNow(const RunRequest &r) const override { return batch.showCmdNow(r); }
    bool deleteTempsNow(const RunRequest &r) const override { return batch.deleteTempsNow(r); }

    // Stays empty unless the run reports a failure; BatchRun::run copies it into the row's result.
    std::string failure;

private:
    BatchFace &batch;
    std::size_t index;
    std::size_t count;
};

} // namespace

std::string rowRunBatFile(const std::string &runBatFile, std::size_t index) {
    return path::changeExtension(runBatFile, "-" + std::to_string(index + 1) + path::extension(runBatFile));
}

// Both parts are needed: GenerationRun::run clears its own abort request when it starts, so
// m_aborted is what ends the batch between runs and in the wait for an earlier batch file.
void BatchRun::abort() {
    m_aborted = true;
    m_run.requestAbort();
}

std::vector<BatchRowResult> BatchRun::run(const std::vector<RunRequest> &requests, BatchFace &face,
                                          bool stopOnFailure) {
    // A stop or abort requested before this call is forgotten.
    m_stopRequested = false;
    m_aborted = false;
    m_running = true;
    // Clears m_running on every way out, exceptions included.
    struct Running {
        bool &flag;
        ~Running() { flag = false; }
    } running{m_running};

    // Sized in advance, so rows the loop does not reach stay NotStarted.
    std::vector<BatchRowResult> results(requests.size());
    // The batch process of the run before, while it may still read the wrapped batch file.
    proc::ProcessWatch &previousBatch = m_previousBatch;
    bool &previousInUse = m_previousInUse;
    previousBatch = proc::ProcessWatch();
    previousInUse = false;
    m_runBatFiles.clear();
    bool ownBatFile = false; // a row before could not be seen to end: each row its own file
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (m_stopRequested || m_aborted)
            break;
        // A copy, since runBatFile may be changed for this row alone.
        RunRequest request = requests[i];
        BatchRowResult &result = results[i];

        // Three cases: the earlier batch file is free and can be rewritten; its process can be
        // watched, so this row waits; or its end cannot be seen, so this and all later rows use
        // their own files and wait no more. In the status text, the 0-based i is the 1-based
        // number of the run before.
        if (previousInUse && previousBatch.watching() && !ownBatFile) {
            // Wait until it has ended, handling events: an abort ends the wait.
            face.showStatus(i, requests.size(),
                            QCoreApplication::translate("BatchRun", "Waiting for the batch file of run %1 to end...")
                                .arg(i));
            // WaitForMoreEvents sleeps until an event comes, so the end of the process has to wake
            // the loop through this notifier.
            const events::HandleNotifier wake(previousBatch.waitHandle());
            while (!previousBatch.ended() && !m_aborted && !m_stopRequested)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // Leaves before rowStarting, so this row stays NotStarted.
            if (m_aborted || m_stopRequested)
                break;
        } else if (previousInUse) {
            ownBatFile = true;
        }
        // For i = 2, "run.bat" becomes "run-3.bat".
        if (ownBatFile)
            request.runBatFile = rowRunBatFile(request.runBatFile, i);
        // Rows may share a file, so each name is listed once.
        if (std::find(m_runBatFiles.begin(), m_runBatFiles.end(), request.runBatFile) == m_runBatFiles.end())
            m_runBatFiles.push_back(request.runBatFile);

        face.rowStarting(i, requests.size(), request);
        const std::string folder = path::folderPart(request.outputFile);
        // A row that fails here never starts a run, so previousInUse and previousBatch still
        // describe the earlier run and the next row still heeds it.
        if (!folder.empty() && !fs::forceDirectories(folder)) {
            result.state = BatchRowResult::State::Failed;
            result.failure = QCoreApplication::translate("BatchRun", "The output folder %1 cannot be made.")
                                 .arg(QString::fromStdString(folder))
                                 .toStdString();
        } else {
            RowFace rowFace(face, i, requests.size());
            try {
                RunOutcome outcome = m_run.run(request, rowFace);
                // Asked before the next line moves the process out of outcome.
                previousInUse = outcome.wrappedBatchInUse();
                previousBatch = std::move(outcome.batchProcess);
                switch (outcome.end) {
                case RunEnd::Made:
                    result.state = BatchRowResult::State::Made;
                    break;
                case RunEnd::Aborted:
                    result.state = BatchRowResult::State::Aborted;
                    // Ends the batch at the next loop check, after rowEnded has been told.
                    m_aborted = true;
                    break;
                case RunEnd::BatchFileError:
                    result.state = BatchRowResult::State::Failed;
                    // The run shows this error only as a status, so rowFace.failure is empty and
                    // the text is fetched here.
                    result.failure = bytesFromText(batchFileErrorText());
                    break;
                case RunEnd::StartFailed:
                case RunEnd::ProcessFailed:
                    result.state = BatchRowResult::State::Failed;
                    result.failure = rowFace.failure;
                    break;
                }
            } catch (const std::exception &error) {
                // An exception fails only its own row; the batch goes on unless stopOnFailure is
                // set.
                result.state = BatchRowResult::State::Failed;
                result.failure = error.what();
            }
        }
        face.rowEnded(i, result);
        if (result.state == BatchRowResult::State::Failed && stopOnFailure)
            break;
    }
    return results;
}

} // namespace dg::run
