#pragma once
// Several runs in one go: the same generation run as Generate, once for each request,
// one after another. A failed run ends the batch or not, as chosen beforehand; a stop
// lets the current run finish and starts no further one; an abort ends the current
// run's watching and the batch. Qt Core.
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/generation_run.h"

namespace dg::run {

struct BatchRowResult {
    enum class State {
        NotStarted, // the batch ended before this row
        Made,       // the output file was made
        Failed,     // the run failed (failure says how)
        Aborted,    // the watching was ended by an abort
    };
    State state = State::NotStarted;
    std::string failure; // the report of a failed run, lines separated by a lone CR
};

// What the batch shows; the rows' runs show their status through runFace.
class BatchFace {
public:
    virtual ~BatchFace() = default;
    // Row index (0-based) of count starts now.
    virtual void rowStarting(std::size_t index, std::size_t count, const RunRequest &request) = 0;
    virtual void rowEnded(std::size_t index, const BatchRowResult &result) = 0;
    // The status texts of the row's run.
    virtual void showStatus(std::size_t index, std::size_t count, const QString &text) = 0;
    // The values that the run reads again during its course (RunFace); by default as
    // the row's request gives them.
    virtual int showCmdNow(const RunRequest &r) const { return r.showCmd; }
    virtual bool deleteTempsNow(const RunRequest &r) const { return r.deleteTemps; }
};

class BatchRun {
public:
    explicit BatchRun(GenerationRun &run) : m_run(run) {}

    // Runs the requests in order, through the one generation run. Before each run the
    // output folder is made; a folder that cannot be made fails that row. A row whose
    // run's batch process may still read the wrapped batch file waits for it to end
    // before the next run rewrites that file, or, when its end cannot be seen, gives
    // the next run a wrapped batch file of its own beside it.
    std::vector<BatchRowResult> run(const std::vector<RunRequest> &requests, BatchFace &face, bool stopOnFailure);

    // The current run finishes; no further run starts.
    void stopAfterThisRun() { m_stopRequested = true; }
    // Ends the current run's watching, and the batch with it.
    void abort();
    bool stopRequested() const { return m_stopRequested; }
    bool aborted() const { return m_aborted; }
    bool running() const { return m_running; }

    // After run: the last run's batch process, and whether it may still read its
    // wrapped batch file (as RunOutcome tells); the wrapped batch files the runs used.
    const proc::ProcessWatch &lastBatchProcess() const { return m_previousBatch; }
    bool lastBatchInUse() const { return m_previousInUse; }
    const std::vector<std::string> &runBatFiles() const { return m_runBatFiles; }

private:
    GenerationRun &m_run;
    bool m_stopRequested = false;
    bool m_aborted = false;
    bool m_running = false;
    proc::ProcessWatch m_previousBatch;
    bool m_previousInUse = false;
    std::vector<std::string> m_runBatFiles;
};

// The wrapped batch file that a row after the first uses when the one before may still
// be read: runBatFile with "-<row number>" before its extension.
std::string rowRunBatFile(const std::string &runBatFile, std::size_t index);

} // namespace dg::run
