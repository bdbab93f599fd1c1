// The generation run, step by step.
#include "engine/generation_run.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <memory>

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/followed_folder.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "run/command_line.h"
#include "engine/run_waits.h"
#include "run/style_inifile.h"
#include "run/temp_file_wait.h"
#include "run/generator_system.h"

namespace dg::run {

namespace {

CommandInputs commandInputs(const RunRequest &r) {
    CommandInputs in;
    in.programDir = r.programDir;
    in.styleProgram = r.styleProgram;
    in.outputFile = r.outputFile;
    in.numberOfCells = r.numberOfCells;
    in.baseCellName = r.baseCellName;
    in.numberOfLevels = r.numberOfLevels;
    in.startLevel = r.startLevel;
    in.flagT = r.flagT;
    in.flagM = r.flagM;
    in.flagC = r.flagC;
    in.flagNT = r.flagNT;
    return in;
}

// One tick of the run's timer, handling events meanwhile.
void waitOneTick(RunState &s, RunWaits &waits) {
    s.timePassed = false;
    s.tick.start();
    waits.until(s.timePassed, QDeadlineTimer(s.tick.interval(), s.tick.timerType()));
    s.tick.stop();
}

} // namespace

RunOutcome runGeneration(const RunRequest &request, RunState &s, RunFace &face) {
    face.showStatus(QStringLiteral("Constructing command..."));
    s.abortRequested = false;

    const GeneratorCommand command = buildGeneratorCommand(commandInputs(request));
    // A Windows generator runs through Wine and names its files by Windows rules.
    const GeneratorSystem generator(command.program);

    // The output folder. The count follows its changes from here on, by the masks of
    // the run's three waits, so that a folder of many old files is listed once, not on
    // every count.
    s.outputDir = outputDirOf(request.outputFile);
    const std::string outputName = path::fileName(request.outputFile);
    const std::string tempMask =
        path::changeExtension(outputName, "*.txt") + ";" + path::changeExtension(outputName, "*.esp");
    fs::FollowedFolder outputNames(s.outputDir, {"*.TXT", "*.ESP", tempMask});
    s.fileCount.setDirectory(s.outputDir, outputNames);

    // The style inifile, prepared and copied into the output folder.
    PrepareInputs prepIn;
    prepIn.programDir = request.programDir;
    prepIn.styleInifile = request.styleInifile;
    prepIn.outputFile = request.outputFile;
    prepIn.deleteTemps = request.deleteTemps;
    prepIn.windowsNames = generator.usesWine();
    // Leftovers of a crash in the output folder come from the listing just made.
    if (outputNames.live())
        prepIn.outputTemporaries = &outputNames.temporaries();
    const Preparation prep = prepareStyleInifile(prepIn, s.styleIniLines);
    s.outBatFile = prep.outBatFile;
    s.outListFile = prep.outListFile;

    // First start: the generator, in the output folder. Where its end can be seen and
    // told, a generator that ends without its files ends the run with a report.
    fs::setCurrentDir(s.outputDir);
    proc::ProcessWatch generatorProcess;
    int code = proc::startProcess(command.program, command.arguments, face.showCmdNow(request), generatorProcess);
    if (!proc::started(code)) {
        face.startFailed(command.text(), code, LaunchSubject{LaunchSubject::Role::Generator, command.program});
        return RunOutcome{RunEnd::StartFailed, false, {}};
    }
    if (!generatorProcess.knowsEnd())
        generatorProcess.reset();

    // The batch process's end tells when its deletions are over (see the wait below);
    // it outlives the waits that watch it, and goes to the caller with the run's end.
    proc::ProcessWatch batchProcess;
    bool batchStarted = false;
    const auto outcome = [&](RunEnd end) { return RunOutcome{end, batchStarted, std::move(batchProcess)}; };
    const std::unique_ptr<RunWaits> waits = makeRunWaits(s.fileCount, outputNames);
    waits->watchFolderOf(s.outBatFile);
    waits->watchFolderOf(s.outListFile);
    waits->watchFolderOf(request.outputFile);
    waits->watchProcess(generatorProcess);

    // Generator phase: until the generator's batch file or list file exists, or the
    // generator has ended without either (its end seen before the last look).
    int start = waits->startCount("*.TXT");
    for (;;) {
        if (s.abortRequested)
            break;
        const bool generatorEnded = generatorProcess.ended();
        if (generator.exists(s.outBatFile) || generator.exists(s.outListFile))
            break;
        if (generatorEnded) {
            face.processFailed(generatorEndedText(command.program, s.outBatFile, s.outListFile,
                                                  generatorProcess.end().value_or(proc::ProcessEnd{})));
            return outcome(RunEnd::ProcessFailed);
        }
        waits->pass();
        const int n = waits->passCount();
        face.showStatus(QStringLiteral("Creating .TXT files...#%1").arg(n - start));
    }
    if (s.abortRequested)
        return outcome(RunEnd::Aborted);

    // One tick, so that the batch file is complete.
    face.showStatus(QStringLiteral("Creating files..."));
    waitOneTick(s, *waits);

    // Wrap the generator's batch file.
    s.batchLines.clear();
    // Asking Wine for the Windows form of the folders takes a moment: the face stays
    // alive meanwhile.
    const auto keepAlive = [] { QCoreApplication::processEvents(); };
    const bool wrapped = generator.writeWrappedBatch(request.runBatFile, s.outBatFile, s.outputDir,
                                                     request.programDir, keepAlive, s.batchLines);
    if (!wrapped) {
        face.showStatus(QStringLiteral("Error creating bat file"));
        return outcome(RunEnd::BatchFileError);
    }

    // Second start: the wrapped batch file, from the program folder. When the program
    // folder cannot be made current it is not started, and the wait below goes on.
    bool inProgramDir = true;
    try {
        fs::setCurrentDir(request.programDir);
    } catch (const fs::IoError &) {
        inProgramDir = false;
    }
    if (inProgramDir) {
        code = generator.startWrappedBatch(request.runBatFile, request.programDir, face.showCmdNow(request),
                                         batchProcess);
        if (!proc::started(code)) {
            face.startFailed(request.runBatFile, code,
                             LaunchSubject{LaunchSubject::Role::BatchFile, request.runBatFile});
            return outcome(RunEnd::StartFailed);
        }
        batchStarted = true;
        waits->watchProcess(batchProcess);
    }

    // Batch phase: until the output file exists, or the batch process has ended
    // without it, where its end can be told.
    start = waits->startCount("*.ESP");
    const std::string outputPath = face.outputFileNow(request);
    for (;;) {
        if (s.abortRequested)
            break;
        const bool batchEnded = batchProcess.knowsEnd() && batchProcess.ended();
        if (generator.exists(outputPath))
            break;
        if (batchEnded) {
            face.processFailed(
                batchEndedText(request.runBatFile, outputPath, batchProcess.end().value_or(proc::ProcessEnd{})));
            return outcome(RunEnd::ProcessFailed);
        }
        waits->pass();
        const int n = waits->passCount();
        face.showStatus(QStringLiteral("Creating .ESP files...#%1").arg(n - start));
        QCoreApplication::processEvents();
    }
    if (s.abortRequested)
        return outcome(RunEnd::Aborted);

    if (!face.deleteTempsNow(request))
        return outcome(RunEnd::Made);

    // Wait while the batch file deletes its temporary files: until its process has
    // ended and the folder was counted after that, where the end can be seen.
    const std::string nameNow = path::fileName(face.outputFileNow(request));
    QElapsedTimer clock;
    clock.start();
    bool ended = batchProcess.ended(); // before the count, so the count comes after the end
    int n = waits->startCount(path::changeExtension(nameNow, "*.txt") + ";" +
                              path::changeExtension(nameNow, "*.esp"));
    QCoreApplication::processEvents();
    TempFileWait tempWait(n, clock.elapsed(), batchProcess.watching());
    while (!s.abortRequested && face.deleteTempsNow(request) && !tempWait.over(n, clock.elapsed(), ended)) {
        waits->pass();
        ended = batchProcess.ended();
        n = ended ? waits->countNow() : waits->passCount();
        face.showStatus(QStringLiteral("Deleting temporary files...#%1").arg(n));
        QCoreApplication::processEvents();
    }
    if (s.abortRequested)
        return outcome(RunEnd::Aborted);

    waitOneTick(s, *waits);

    // The helper files go, each on its own. The style inifile itself is never deleted,
    // also when the output folder is the program folder.
    if (!prep.copyIsStyleIni)
        fs::deleteFile(prep.copiedStyleIni);
    deleteLeftover(generator.existing(s.outListFile), prep.styleIniPath);
    deleteLeftover(generator.existing(s.outputDir + "seedhold.dat"), prep.styleIniPath);
    deleteLeftover(generator.existing(s.outBatFile), prep.styleIniPath);
    return outcome(RunEnd::Made);
}

} // namespace dg::run
