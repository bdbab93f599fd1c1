// The generation run: one long handler that keeps the window alive while it waits.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/file_io.h"
#include "platform/followed_folder.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "run/command_line.h"
#include "run/launch_error.h"
#include "run/run_waits.h"
#include "run/style_inifile.h"
#include "run/temp_file_wait.h"
#include "run/generator_system.h"
#include "run/wrapped_batch.h"

using namespace dg;

void TfrmMain::sbtDoItClick() {
    if (!sbtDoIt->isEnabled())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableControls(false);
    StatusBar->setSimpleText(QStringLiteral("Constructing command..."));
    AbortRequested = false;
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

    const int style = lbxDungeonStyle->itemIndex();
    const std::string outputFile = bytesFromText(edtFileName->text());

    run::CommandInputs in;
    in.programDir = ProgramDir;
    in.styleProgram = GetStyleProgram(style);
    in.outputFile = outputFile;
    in.numberOfCells = bytesFromText(edtNumberOfCells->text());
    in.baseCellName = bytesFromText(edtBaseCellName->text());
    in.numberOfLevels = bytesFromText(edtNumberOfLevels->text());
    in.startLevel = bytesFromText(edtStartLevel->text());
    in.flagT = cbxT->isChecked();
    in.flagM = cbxM->isChecked();
    in.flagC = cbxC->isChecked();
    in.flagNT = cbxNT->isChecked();
    const run::GeneratorCommand command = run::buildGeneratorCommand(in);
    // A Windows generator runs through Wine and names its files by Windows rules.
    const run::GeneratorSystem generator(command.program);

    OutputDir = run::outputDirOf(outputFile);
    // The count follows the output folder's changes from here on, by the masks of the
    // run's three waits, so that a folder of many old files is listed once, not on
    // every count.
    const std::string outputName = path::fileName(outputFile);
    const std::string tempMask =
        path::changeExtension(outputName, "*.txt") + ";" + path::changeExtension(outputName, "*.esp");
    fs::FollowedFolder outputNames(OutputDir, {"*.TXT", "*.ESP", tempMask});
    flbTempFiles.setDirectory(OutputDir, outputNames);
    run::PrepareInputs prepIn;
    prepIn.programDir = ProgramDir;
    prepIn.styleInifile = GetStyleInifile(style);
    prepIn.outputFile = outputFile;
    prepIn.deleteTemps = cbxDeleteTempfiles->isChecked();
    prepIn.windowsNames = generator.usesWine();
    // Leftovers of a crash in the output folder come from the listing just made.
    if (outputNames.live())
        prepIn.outputTemporaries = &outputNames.temporaries();
    const run::Preparation prep = run::prepareStyleInifile(prepIn, StyleIniLines);
    OutBatFile = prep.outBatFile;
    OutListFile = prep.outListFile;

    fs::setCurrentDir(OutputDir);

    int code = proc::startProcess(command.program, command.arguments, BatchShowCmd);
    if (code < 32) {
        ShowExecError(command.text(), code);
        return;
    }

    // The batch process's end tells when its deletions are over (see the wait below);
    // it outlives the waits that watch it.
    proc::ProcessWatch batchProcess;
    const std::unique_ptr<run::RunWaits> waits = run::makeRunWaits(flbTempFiles, outputNames);
    waits->watchFolderOf(OutBatFile);
    waits->watchFolderOf(OutListFile);
    waits->watchFolderOf(outputFile);

    // Generator phase: until the generator's batch file or list file exists.
    int start = waits->startCount("*.TXT");
    while (!AbortRequested && !generator.exists(OutBatFile) && !generator.exists(OutListFile)) {
        waits->pass();
        const int n = waits->passCount();
        StatusBar->setSimpleText(QStringLiteral("Creating .TXT files...#%1").arg(n - start));
    }
    if (AbortRequested)
        return;

    StatusBar->setSimpleText(QStringLiteral("Creating files..."));
    TimePassed = false;
    tmrTimePassed->start();
    waits->until(TimePassed, QDeadlineTimer(tmrTimePassed->interval(), tmrTimePassed->timerType()));
    tmrTimePassed->stop();

    // Wrap the generator's batch file and start it from the program folder.
    BatchLines.clear();
    // Asking Wine for the Windows form of the folders takes a moment: the window stays
    // alive meanwhile.
    const auto keepAlive = [] { QCoreApplication::processEvents(); };
    const bool wrapped =
        generator.writeWrappedBatch(RunBatFile, OutBatFile, OutputDir, ProgramDir, keepAlive, BatchLines);
    if (!wrapped) {
        StatusBar->setSimpleText(QStringLiteral("Error creating bat file"));
        keepStatus = true;
        return;
    }
    bool inProgramDir = true;
    try {
        fs::setCurrentDir(ProgramDir);
    } catch (const fs::IoError &) {
        inProgramDir = false; // the batch file is not started; the wait below goes on
    }
    if (inProgramDir) {
        code = generator.startWrappedBatch(RunBatFile, BatchShowCmd, batchProcess);
        if (code < 32) {
            ShowExecError(RunBatFile, code);
            return;
        }
        waits->watchProcess(batchProcess);
    }

    // Batch phase: until the output file exists.
    start = waits->startCount("*.ESP");
    const std::string outputPath = bytesFromText(edtFileName->text());
    while (!AbortRequested && !generator.exists(outputPath)) {
        waits->pass();
        const int n = waits->passCount();
        StatusBar->setSimpleText(QStringLiteral("Creating .ESP files...#%1").arg(n - start));
        QCoreApplication::processEvents();
    }
    if (AbortRequested)
        return;

    if (!cbxDeleteTempfiles->isChecked())
        return;

    // Wait while the batch file deletes its temporary files: until its process has
    // ended and the folder was counted after that, where the end can be seen.
    const std::string nameNow = path::fileName(bytesFromText(edtFileName->text()));
    QElapsedTimer clock;
    clock.start();
    bool ended = batchProcess.ended(); // before the count, so the count comes after the end
    int n = waits->startCount(path::changeExtension(nameNow, "*.txt") + ";" + path::changeExtension(nameNow, "*.esp"));
    QCoreApplication::processEvents();
    run::TempFileWait tempWait(n, clock.elapsed(), batchProcess.watching());
    while (!AbortRequested && cbxDeleteTempfiles->isChecked() && !tempWait.over(n, clock.elapsed(), ended)) {
        waits->pass();
        ended = batchProcess.ended();
        n = ended ? waits->countNow() : waits->passCount();
        StatusBar->setSimpleText(QStringLiteral("Deleting temporary files...#%1").arg(n));
        QCoreApplication::processEvents();
    }
    if (AbortRequested)
        return;

    TimePassed = false;
    tmrTimePassed->start();
    waits->until(TimePassed, QDeadlineTimer(tmrTimePassed->interval(), tmrTimePassed->timerType()));
    tmrTimePassed->stop();

    // The helper files go, each on its own. The style inifile itself is never deleted,
    // also when the output folder is the program folder.
    if (!prep.copyIsStyleIni)
        fs::deleteFile(prep.copiedStyleIni);
    run::deleteLeftover(generator.existing(OutListFile), prep.styleIniPath);
    run::deleteLeftover(generator.existing(OutputDir + "seedhold.dat"), prep.styleIniPath);
    run::deleteLeftover(generator.existing(OutBatFile), prep.styleIniPath);
}

void TfrmMain::sbtAbortClick() {
    if (!sbtAbort->isEnabled())
        return;
    AbortRequested = true;
    StatusBar->setSimpleText(QStringLiteral("Aborting..."));
}

void TfrmMain::tmrTimePassedTimer() { TimePassed = true; }

void TfrmMain::ShowExecError(const std::string &command, int resultCode) {
    showMessageBox(this, QMessageBox::Critical, QStringLiteral("Error"),
                   QString::fromStdString(run::launchFailureText(command, resultCode)));
}
