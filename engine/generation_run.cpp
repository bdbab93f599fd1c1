// The generation run, step by step.
#include "engine/generation_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <memory>
#include <optional>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/followed_folder.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "run/command_line.h"
#include "engine/error_display.h"
#include "engine/run_recorder.h"
#include "engine/run_waits.h"
#include "engine/translations.h"
#include "run/style_inifile.h"
#include "run/temp_file_wait.h"
#include "run/generator_system.h"

namespace dg::run {

QString batchFileErrorText() { return QCoreApplication::translate("GenerationRun", "Error creating bat file"); }

// One run's steps, in their order, with what they hand on to the next. A step that
// ends the run returns how; nothing means the run goes on.
class GenerationRun::Steps {
public:
    Steps(GenerationRun &state, const RunRequest &request, RunFace &face)
        : s(state), request(request), face(face), command(buildGeneratorCommand(request)),
          // A Windows generator runs through Wine and names its files by Windows rules.
          generator(command.program), rec(state.m_recorder) {}

    std::optional<RunEnd> startGenerator();
    std::optional<RunEnd> waitForBatchFile();
    std::optional<RunEnd> wrapAndStartBatch();
    std::optional<RunEnd> waitForOutput();
    RunEnd cleanUp();

    RunOutcome outcome(RunEnd end) { return RunOutcome{end, files, batchStarted, std::move(batchProcess)}; }

private:
    void prepareOutputFolder();
    // One tick of the run's timer, handling events meanwhile.
    void waitOneTick();

    GenerationRun &s;
    const RunRequest &request;
    RunFace &face;
    const GeneratorCommand command;
    const GeneratorSystem generator;
    RunRecorder *const rec; // the run's record, or nullptr

    RunFiles files;
    // The output folder's names, followed from the start; the waits count from them.
    std::optional<fs::FollowedFolder> outputNames;
    Preparation prep;
    proc::ProcessWatch generatorProcess;
    // The batch process's end tells when its deletions are over (see cleanUp); it
    // outlives the waits that watch it, and goes to the caller with the run's end.
    proc::ProcessWatch batchProcess;
    bool batchStarted = false;
    std::unique_ptr<RunWaits> waits;
};

GenerationRun::GenerationRun() {
    m_tick.setInterval(1000);
    m_tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_tick, &QTimer::timeout, [this] { m_timePassed = true; });
}

GenerationRun::~GenerationRun() = default;

RunOutcome GenerationRun::run(const RunRequest &request, RunFace &face) {
    RunRecorder *const rec = m_recorder;
    if (rec)
        rec->begin(request);
    face.showStatus(QCoreApplication::translate("GenerationRun", "Constructing command..."));
    m_abortRequested = false;

    Steps steps(*this, request, face);
    std::optional<RunEnd> end;
    try {
        end = steps.startGenerator();
        if (!end)
            end = steps.waitForBatchFile();
        if (!end)
            end = steps.wrapAndStartBatch();
        if (!end)
            end = steps.waitForOutput();
        if (!end)
            end = steps.cleanUp();
    } catch (const std::exception &error) {
        if (rec) {
            rec->stopFollowing();
            rec->finishWithError(errorBoxText(error));
        }
        throw;
    }
    if (rec) {
        rec->stopFollowing();
        rec->finish(*end, face.outputFileNow(request));
    }
    return steps.outcome(*end);
}

// The output folder and the style inifile, prepared and copied into it.
void GenerationRun::Steps::prepareOutputFolder() {
    // The count follows the folder's changes from here on, by the masks of the run's
    // three waits, so that a folder of many old files is listed once, not on every count.
    files.outputDir = outputDirOf(request.outputFile);
    const std::string outputName = path::fileName(request.outputFile);
    const std::string tempMask =
        path::changeExtension(outputName, "*.txt") + ";" + path::changeExtension(outputName, "*.esp");
    outputNames.emplace(files.outputDir, std::vector<std::string>{"*.TXT", "*.ESP", tempMask});
    s.m_fileCount.setDirectory(files.outputDir, *outputNames);

    PrepareInputs prepIn;
    prepIn.programDir = request.programDir;
    prepIn.styleInifile = request.styleInifile;
    prepIn.outputFile = request.outputFile;
    prepIn.deleteTemps = request.deleteTemps;
    prepIn.windowsNames = generator.usesWine();
    // Leftovers of a crash in the output folder come from the listing just made.
    if (outputNames->live())
        prepIn.outputTemporaries = &outputNames->temporaries();
    prep = prepareStyleInifile(prepIn, s.m_styleIniLines);
    files.outBatFile = prep.outBatFile;
    files.outListFile = prep.outListFile;
}

// First start: the generator, in the output folder. Where its end can be seen and
// told, a generator that ends without its files ends the run with a report.
std::optional<RunEnd> GenerationRun::Steps::startGenerator() {
    prepareOutputFolder();
    fs::setCurrentDir(files.outputDir);
    if (rec)
        rec->generatorStarting(command.text());
    const int code =
        proc::startProcess(command.program, command.arguments, face.showCmdNow(request), generatorProcess);
    if (!proc::started(code)) {
        const LaunchSubject subject{LaunchSubject::Role::Generator, command.program};
        if (rec)
            rec->startFailed(code, launchFailureText(command.text(), code, subject, userTexts()));
        face.startFailed(command.text(), code, subject);
        return RunEnd::StartFailed;
    }
    if (rec)
        rec->follow(generatorProcess, true);
    if (!generatorProcess.knowsEnd())
        generatorProcess.reset();

    waits = makeRunWaits(s.m_fileCount, *outputNames);
    waits->watchFolderOf(files.outBatFile);
    waits->watchFolderOf(files.outListFile);
    waits->watchFolderOf(request.outputFile);
    waits->watchProcess(generatorProcess);
    return std::nullopt;
}

// Generator phase: until the generator's batch file or list file exists, or the
// generator has ended without either (its end seen before the last look); then one
// tick, so that the batch file is complete.
std::optional<RunEnd> GenerationRun::Steps::waitForBatchFile() {
    if (rec)
        rec->phase(history::kPhaseGenerator);
    const int start = waits->startCount("*.TXT");
    while (!s.m_abortRequested) {
        const bool generatorEnded = generatorProcess.ended();
        if (generator.exists(files.outBatFile) || generator.exists(files.outListFile))
            break;
        if (generatorEnded) {
            const std::string text = generatorEndedText(command.program, files.outBatFile, files.outListFile,
                                                        generatorProcess.end().value_or(proc::ProcessEnd{}),
                                                        userTexts());
            if (rec)
                rec->failed(text);
            face.processFailed(text);
            return RunEnd::ProcessFailed;
        }
        waits->pass();
        const int n = waits->passCount();
        //: The status during the generator's work. The number of new .TXT files follows
        //: right behind the "#": the command line prints a line for each new text up to it.
        face.showStatus(
            QCoreApplication::translate("GenerationRun", "Creating .TXT files...#%1").arg(n - start));
    }
    if (s.m_abortRequested)
        return RunEnd::Aborted;

    if (rec)
        rec->phase(history::kPhaseSettling);
    face.showStatus(QCoreApplication::translate("GenerationRun", "Creating files..."));
    waitOneTick();
    return std::nullopt;
}

// Wraps the generator's batch file, then the second start: the wrapped batch file,
// from the program folder. When the program folder cannot be made current it is not
// started, and the wait for the output goes on.
std::optional<RunEnd> GenerationRun::Steps::wrapAndStartBatch() {
    if (rec)
        rec->phase(history::kPhaseWrapping);
    s.m_batchHead.clear();
    // Asking Wine for the Windows form of the folders takes a moment: the face stays
    // alive meanwhile.
    const auto keepAlive = [] { QCoreApplication::processEvents(); };
    const bool wrapped = generator.writeWrappedBatch(request.runBatFile, files.outBatFile, files.outputDir,
                                                     request.programDir, keepAlive, s.m_batchHead);
    if (!wrapped) {
        face.showStatus(batchFileErrorText());
        return RunEnd::BatchFileError;
    }

    try {
        fs::setCurrentDir(request.programDir);
    } catch (const fs::IoError &) {
        return std::nullopt;
    }
    if (rec)
        rec->batchStarting(request.runBatFile, s.m_batchHead);
    const int code = generator.startWrappedBatch(request.runBatFile, request.programDir,
                                                 face.showCmdNow(request), batchProcess);
    if (!proc::started(code)) {
        const LaunchSubject subject{LaunchSubject::Role::BatchFile, request.runBatFile};
        if (rec)
            rec->startFailed(code, launchFailureText(request.runBatFile, code, subject, userTexts()));
        face.startFailed(request.runBatFile, code, subject);
        return RunEnd::StartFailed;
    }
    batchStarted = true;
    if (rec)
        rec->follow(batchProcess, false);
    waits->watchProcess(batchProcess);
    return std::nullopt;
}

// Batch phase: until the output file exists, or the batch process has ended without
// it, where its end can be told. Without the delete switch the run is then made.
std::optional<RunEnd> GenerationRun::Steps::waitForOutput() {
    if (rec)
        rec->phase(history::kPhaseBatch);
    const int start = waits->startCount("*.ESP");
    const std::string outputPath = face.outputFileNow(request);
    while (!s.m_abortRequested) {
        const bool batchEnded = batchProcess.knowsEnd() && batchProcess.ended();
        if (generator.exists(outputPath))
            break;
        if (batchEnded) {
            const std::string text = batchEndedText(request.runBatFile, outputPath,
                                                    batchProcess.end().value_or(proc::ProcessEnd{}), userTexts());
            if (rec)
                rec->failed(text);
            face.processFailed(text);
            return RunEnd::ProcessFailed;
        }
        waits->pass();
        const int n = waits->passCount();
        //: As "Creating .TXT files...#%1": the number follows right behind the "#".
        face.showStatus(
            QCoreApplication::translate("GenerationRun", "Creating .ESP files...#%1").arg(n - start));
        QCoreApplication::processEvents();
    }
    if (s.m_abortRequested)
        return RunEnd::Aborted;
    if (!face.deleteTempsNow(request))
        return RunEnd::Made;
    return std::nullopt;
}

// Waits while the batch file deletes its temporary files: until its process has ended
// and the folder was counted after that, where the end can be seen. Then one tick, and
// the helper files go, each on its own. The style inifile itself is never deleted, also
// when the output folder is the program folder.
RunEnd GenerationRun::Steps::cleanUp() {
    if (rec)
        rec->phase(history::kPhaseCleaning);
    const std::string nameNow = path::fileName(face.outputFileNow(request));
    QElapsedTimer clock;
    clock.start();
    bool ended = batchProcess.ended(); // before the count, so the count comes after the end
    int n = waits->startCount(path::changeExtension(nameNow, "*.txt") + ";" +
                              path::changeExtension(nameNow, "*.esp"));
    QCoreApplication::processEvents();
    TempFileWait tempWait(n, clock.elapsed(), batchProcess.watching());
    while (!s.m_abortRequested && face.deleteTempsNow(request) && !tempWait.over(n, clock.elapsed(), ended)) {
        waits->pass();
        ended = batchProcess.ended();
        n = ended ? waits->countNow() : waits->passCount();
        //: As "Creating .TXT files...#%1": the number follows right behind the "#".
        face.showStatus(
            QCoreApplication::translate("GenerationRun", "Deleting temporary files...#%1").arg(n));
        QCoreApplication::processEvents();
    }
    if (s.m_abortRequested)
        return RunEnd::Aborted;

    waitOneTick();

    if (!prep.copyIsStyleIni)
        fs::deleteFile(prep.copiedStyleIni);
    deleteLeftover(generator.existing(files.outListFile), prep.styleIniPath);
    deleteLeftover(generator.existing(files.outputDir + "seedhold.dat"), prep.styleIniPath);
    deleteLeftover(generator.existing(files.outBatFile), prep.styleIniPath);
    return RunEnd::Made;
}

void GenerationRun::Steps::waitOneTick() {
    s.m_timePassed = false;
    s.m_tick.start();
    waits->until(s.m_timePassed, QDeadlineTimer(s.m_tick.interval(), s.m_tick.timerType()));
    s.m_tick.stop();
}

} // namespace dg::run
