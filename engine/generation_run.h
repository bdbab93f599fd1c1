#pragma once
// The generation run: start the style's generator in the output folder, watch the
// folder until it has written its batch file, wrap that batch file and start it,
// watch until the output file exists, then clean up. The main window's Generate
// button and the command line both drive this one run; each is a face that shows
// the run's status texts, reports a failed start and, where it can change during a
// run, gives a value again when the run reads it.
#include <QString>

#include <string>
#include <vector>

#include "platform/process.h"
#include "run/launch_error.h"
#include "run/run_request.h"

class QTimer;

namespace dg::fs {
class FileCount;
}

namespace dg::run {

// The run's state, owned by whoever drives the run (the main window keeps it in its
// own fields, so it outlives the run). The run clears abortRequested at its start and
// looks at it in its waits; the face sets it. The tick timer's timeout must set
// timePassed.
struct RunState {
    bool &abortRequested;
    bool &timePassed;
    QTimer &tick;
    fs::FileCount &fileCount;
    std::vector<std::string> &batchLines;
    std::vector<std::string> &styleIniLines;
    std::string &outputDir;
    std::string &outBatFile;
    std::string &outListFile;
};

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

struct RunOutcome {
    RunEnd end = RunEnd::Made;
    bool batchStarted = false; // the wrapped batch file was started
    // Its process, where its end can be seen: the run may end before it does.
    proc::ProcessWatch batchProcess;

    // The wrapped batch file may still be read: its process was started and was not
    // seen to end.
    bool wrappedBatchInUse() const {
        return batchStarted && !(batchProcess.watching() && batchProcess.ended());
    }
};

// Runs from the status "Constructing command..." to the deletion of the helper files.
// The face's own busy and idle states (the window's cursor and controls) are its
// business, before and after. An error that escapes (an output folder that cannot be
// made current) goes to the caller.
RunOutcome runGeneration(const RunRequest &request, RunState &state, RunFace &face);

} // namespace dg::run
