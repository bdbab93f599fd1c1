#pragma once
// The record of a run as it goes: the run tells it its phases, its commands, its
// failures and the processes whose output it keeps; at the end the record is
// completed and appended to the runs file. The record in progress can be shown while
// it grows (changed()). Qt Core.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <string>
#include <thread>
#include <vector>

#include "history/output_tail.h"
#include "history/run_record.h"
#include "run/run_request.h"

namespace dg::proc {
class ProcessWatch;
}

namespace dg::run {

enum class RunEnd;

class RunRecorder : public QObject {
    Q_OBJECT
public:
    enum class Source { Window, CommandLine };
    // runsFile: where records go; empty for none (the record is made all the same).
    RunRecorder(Source source, std::string runsFile, QObject *parent = nullptr);
    ~RunRecorder() override;

    // From the run, in its order.
    void begin(const RunRequest &request);
    void phase(const char *name);
    void generatorStarting(const std::string &commandText);
    // head: the wrapped batch file's first bytes as written (at most kWrappedHeadLimit).
    void batchStarting(const std::string &runBatFile, const std::string &head);
    // Keeps the process's output from now on, while the run goes on.
    void follow(proc::ProcessWatch &process, bool generator);
    void startFailed(int code, const std::string &text);
    void failed(const std::string &text); // the text the user saw (lines split by CR)
    // The run returns: the last output is taken, the processes are followed no more.
    void stopFollowing();
    // Completes the record (outputFile: the output file as the run read it last) and
    // appends it. The reason it could not be recorded is lastProblem() then. A trim of
    // the runs file that the append finds due goes on on a thread of its own.
    void finish(RunEnd end, const std::string &outputFile);
    // An error escaped the run: it failed with that text.
    void finishWithError(const std::string &text);

    bool running() const { return m_running; }
    // The record in progress while running(), else the last one finished.
    const history::RunRecord &record() const { return m_record; }
    // Why the last record was not written; empty when it was.
    const QString &lastProblem() const { return m_problem; }
    const std::string &runsFile() const { return m_runsFile; }

signals:
    void changed();  // the record in progress grew
    void finished(); // a record is complete (and appended, unless lastProblem says why not)

private:
    void takeOutput();
    void closePhase();
    void complete();

    Source m_source;
    std::string m_runsFile;
    history::RunRecord m_record;
    bool m_running = false;
    QElapsedTimer m_clock;
    qint64 m_phaseStart = 0;
    QString m_phase;
    QString m_problem;
    proc::ProcessWatch *m_generator = nullptr;
    proc::ProcessWatch *m_batch = nullptr;
    history::OutputTail m_generatorTail;
    history::OutputTail m_batchTail;
    QTimer m_poll; // takes the followed processes' output as it comes
    // Trims the runs file when an append found it due (once in kTrimSlack runs of a
    // full file), so that the run does not wait for the rewrite; joined before the
    // next and at the end.
    std::thread m_trim;
};

} // namespace dg::run
