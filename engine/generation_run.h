#pragma once
// The generation run: start the style's generator in the output folder, watch the
// folder until it has written its batch file, wrap that batch file and start it,
// watch until the output file exists, then clean up. The main window's Generate
// button and the command line both drive this one run; each is a face that shows
// the run's status texts, reports a failed start and, where it can change during a
// run, gives a value again when the run reads it.
#include <QString>
#include <QTimer>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "run/launch_error.h"
#include "run/run_request.h"

namespace dg::run {

class RunFace {
public:
    virtual ~RunFace() = default;
    virtual void showStatus(const QString &text) = 0;
    // A start failed; returns once the failure has been reported. subject: what was
    // started, so that the report can say what the code means for it.
    virtual void startFailed(const std::string &command, int resultCode, const LaunchSubject &subject) = 0;
    // A started process ended without writing what the run waited for (text: the
    // report, lines separated by a lone CR); returns once it has been reported.
    virtual void processFailed(const std::string &text) = 0;
    // The values that the run reads again later, at the moments it reads them: the show
    // state at each start, the output file in the batch phase and the temporary-file
    // wait, the delete switch after the batch phase and during that wait. By default
    // they stay as the request gave them.
    virtual int showCmdNow(const RunRequest &r) const { return r.showCmd; }
    virtual std::string outputFileNow(const RunRequest &r) const { return r.outputFile; }
    virtual bool deleteTempsNow(const RunRequest &r) const { return r.deleteTemps; }
};

enum class RunEnd {
    Made,           // the output file exists (and the helper files are gone if asked)
    Aborted,        // abortRequested ended a wait
    StartFailed,    // a start failed and was reported
    BatchFileError, // "Error creating bat file": the status text stays
    ProcessFailed,  // the generator or the batch process ended without its file, reported
};

// The status text of RunEnd::BatchFileError, in the user's language.
QString batchFileErrorText();

// The files a run works with: the output folder, and the generator's batch file and
// list file as the style inifile names them. Empty where the run did not get that far.
struct RunFiles {
    std::string outputDir;
    std::string outBatFile;
    std::string outListFile;
};

struct RunOutcome {
    RunEnd end = RunEnd::Made;
    RunFiles files;
    bool batchStarted = false; // the wrapped batch file was started
    // Its process, where its end can be seen: the run may end before it does.
    proc::ProcessWatch batchProcess;

    // The wrapped batch file may still be read: its process was started and was not
    // seen to end.
    bool wrappedBatchInUse() const {
        return batchStarted && !(batchProcess.watching() && batchProcess.ended());
    }
};

// A generation run with the state it keeps while it runs. Whoever drives runs keeps
// one object for as long as a run may go on (the main window for its whole life), so
// that an abort asked for at any moment, a close of the window among them, meets a
// live object.
class RunRecorder;

class GenerationRun {
public:
    GenerationRun();
    ~GenerationRun();
    GenerationRun(const GenerationRun &) = delete;
    GenerationRun &operator=(const GenerationRun &) = delete;

    // Runs from the status "Constructing command..." to the deletion of the helper
    // files. The face's own busy and idle states (the window's cursor and controls)
    // are its business, before and after. An error that escapes (an output folder that
    // cannot be made current) goes to the caller.
    RunOutcome run(const RunRequest &request, RunFace &face);

    // Ends the wait the run is in, and the run with it. A run clears the request at
    // its start.
    void requestAbort() { m_abortRequested = true; }
    bool abortRequested() const { return m_abortRequested; }

    // Records every run from now on (nullptr: none). The recorder stays the caller's.
    void setRecorder(RunRecorder *recorder) { m_recorder = recorder; }

private:
    class Steps;

    bool m_abortRequested = false;
    RunRecorder *m_recorder = nullptr;
    bool m_timePassed = false;                // set by the tick
    QTimer m_tick;                            // one second, for the waits of one tick
    fs::FileCount m_fileCount;                // the output folder's files by the phase's mask
    std::vector<std::string> m_styleIniLines; // the prepared style inifile
    std::string m_batchHead;                  // the wrapped batch file's first bytes
};

} // namespace dg::run
