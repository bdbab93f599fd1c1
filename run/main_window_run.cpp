// The generation run: one long handler that keeps the window alive while it waits.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QThread>
#include <QTimer>

#include "app/application.h"
#include "app/main_window.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "run/command_line.h"
#include "run/launch_error.h"
#include "run/style_inifile.h"
#include "run/temp_file_wait.h"
#include "run/wine_run.h"
#include "run/wrapped_batch.h"

using namespace dg;

namespace {

// How often a wait wakes up when the file system sends no change notification.
constexpr int kFallbackMs = 250;
// After a listing the folder is listed again only when this many times as long as the
// listing took has passed: listings take at most 2 % of one core however large the
// folder grows, and a small folder is listed again within a millisecond, so counts
// stay current. Whether a phase's end file exists is still checked on every wake-up.
constexpr qint64 kListingPauseFactor = 50;
// A wait that is woken this many times in a row by changes less than kBurstSpacingMs
// apart is in a burst (thousands of new files): from then on, until it waits longer
// again, it lets the changes gather for kBurstSpacingMs before each pass, so the burst
// costs a bounded number of passes, not one per file. A phase's end, a handful of
// changes, is still seen at once.
constexpr int kBurstWakeUps = 8;
constexpr int kBurstSpacingMs = 2;

// Wakes a run's waits: a change in a watched folder, or the fallback tick.
class WakeUps {
public:
    WakeUps() {
        m_fallback.setInterval(kFallbackMs);
        m_fallback.start();
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, [] {});
    }
    void watchFolderOf(const std::string &file) {
        std::string folder = path::folderPart(file);
        if (folder.empty())
            folder = fs::currentDir();
        const QString q = QString::fromStdString(folder);
        if (!m_watcher.directories().contains(q))
            m_watcher.addPath(q);
    }

private:
    QFileSystemWatcher m_watcher;
    QTimer m_fallback;
};

} // namespace

void TfrmMain::pumpWait() { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); }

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
            // Nothing is pumped in between, so the user sees all of these at once; the
            // cheap status text goes first so the end of a run shows without delay.
            if (!keepStatus)
                w->StatusBar->setSimpleText(QString());
            QApplication::restoreOverrideCursor();
            w->m_running = false;
            w->EnableControls(true);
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
    const run::GeneratorKind generator(command.program);

    OutputDir = run::outputDirOf(outputFile);
    flbTempFiles.setDirectory(OutputDir);
    run::PrepareInputs prepIn;
    prepIn.programDir = ProgramDir;
    prepIn.styleInifile = GetStyleInifile(style);
    prepIn.outputFile = outputFile;
    prepIn.deleteTemps = cbxDeleteTempfiles->isChecked();
    prepIn.windowsNames = generator.usesWine();
    const run::Preparation prep = run::prepareStyleInifile(prepIn, StyleIniLines);
    OutBatFile = prep.outBatFile;
    OutListFile = prep.outListFile;

    fs::setCurrentDir(OutputDir);

    int code = proc::startProcess(command.program, command.arguments, BatchShowCmd);
    if (code < 32) {
        ShowExecError(command.text(), code);
        return;
    }

    WakeUps wakeUps;
    wakeUps.watchFolderOf(OutBatFile);
    wakeUps.watchFolderOf(OutListFile);
    wakeUps.watchFolderOf(outputFile);

    QElapsedTimer sinceListing;
    qint64 listingPauseNs = 0;
    QTimer listingDue; // wakes the wait when a held-back listing is due
    listingDue.setSingleShot(true);
    listingDue.setTimerType(Qt::PreciseTimer);
    auto list = [&] {
        QElapsedTimer took;
        took.start();
        const int n = flbTempFiles.refresh();
        listingPauseNs = took.nsecsElapsed() * kListingPauseFactor;
        sinceListing.start();
        return n;
    };
    auto listedCount = [&] {
        const qint64 since = sinceListing.nsecsElapsed();
        if (since >= listingPauseNs)
            list();
        else if (!listingDue.isActive())
            listingDue.start(int((listingPauseNs - since + 999'999) / 1'000'000));
        return flbTempFiles.count();
    };
    int quickWakeUps = 0;
    auto startPhase = [&](const char *mask) {
        flbTempFiles.setMask(mask);
        quickWakeUps = 0; // a burst of the phase before is over
        return list();
    };
    auto passWait = [&] {
        if (quickWakeUps >= kBurstWakeUps)
            QThread::msleep(kBurstSpacingMs);
        QElapsedTimer blocked;
        blocked.start();
        pumpWait();
        quickWakeUps = blocked.elapsed() < kBurstSpacingMs ? quickWakeUps + 1 : 0;
    };
    auto waitOneTick = [&] {
        TimePassed = false;
        if (!tmrTimePassed->isActive())
            tmrTimePassed->start();
        while (!TimePassed)
            pumpWait();
        tmrTimePassed->stop();
    };

    // Generator phase: until the generator's batch file or list file exists.
    int start = startPhase("*.TXT");
    while (!AbortRequested && !generator.exists(OutBatFile) && !generator.exists(OutListFile)) {
        passWait();
        const int n = listedCount();
        StatusBar->setSimpleText(QStringLiteral("Creating .TXT files...#%1").arg(n - start));
    }
    if (AbortRequested)
        return;

    StatusBar->setSimpleText(QStringLiteral("Creating files..."));
    waitOneTick();

    // Wrap the generator's batch file and start it from the program folder.
    BatchLines.clear();
    const auto generatorBatch = fs::loadLines(generator.existing(OutBatFile));
    bool wrapped = false;
    if (generatorBatch) {
        // Asking Wine for the Windows form of the folders takes a moment: the window
        // stays alive meanwhile.
        const auto keepAlive = [] { QCoreApplication::processEvents(); };
        wrapped = generator.writeWrappedBatch(RunBatFile, *generatorBatch, OutputDir, ProgramDir, keepAlive,
                                              BatchLines);
    }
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
        code = generator.startWrappedBatch(RunBatFile, BatchShowCmd);
        if (code < 32) {
            ShowExecError(RunBatFile, code);
            return;
        }
    }

    // Batch phase: until the output file exists.
    start = startPhase("*.ESP");
    const std::string outputPath = bytesFromText(edtFileName->text());
    while (!AbortRequested && !generator.exists(outputPath)) {
        passWait();
        const int n = listedCount();
        StatusBar->setSimpleText(QStringLiteral("Creating .ESP files...#%1").arg(n - start));
        // The output file often appears while this pass runs: then the phase ends
        // now rather than after the second pump has painted a text about to change.
        if (generator.exists(outputPath))
            break;
        QCoreApplication::processEvents();
    }
    if (AbortRequested)
        return;

    if (!cbxDeleteTempfiles->isChecked())
        return;

    // Wait while the batch file deletes its temporary files.
    const std::string outputName = path::fileName(bytesFromText(edtFileName->text()));
    flbTempFiles.setMask(path::changeExtension(outputName, "*.txt") + ";" +
                         path::changeExtension(outputName, "*.esp"));
    QElapsedTimer clock;
    clock.start();
    list();
    QCoreApplication::processEvents();
    run::TempFileWait tempWait(flbTempFiles.count(), clock.elapsed());
    while (!AbortRequested && cbxDeleteTempfiles->isChecked()) {
        passWait();
        const int n = listedCount();
        StatusBar->setSimpleText(QStringLiteral("Deleting temporary files...#%1").arg(n));
        QCoreApplication::processEvents();
        if (tempWait.over(n, clock.elapsed()))
            break;
    }
    if (AbortRequested)
        return;

    waitOneTick();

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
