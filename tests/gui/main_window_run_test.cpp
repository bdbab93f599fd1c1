// Whole runs through the real main window, offscreen, with the demo generator and
// with small scripted generators for the cases a real generator rarely shows.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "gui/application.h"
#include "gui/main_window.h"
#include "platform/files.h"
#include "platform/followed_folder.h"
#include "platform/process.h"
#include "platform/terminal_posix.h"
#include "engine/run_waits.h"
#include "tests/support/run_fixture.h"

using dg::test::copyTool;
using dg::test::readAll;
using dg::test::writeFile;

namespace {

// A stand-in terminal that logs its arguments and runs its command, in place of the
// user's while it lives: shown processes go through it.
struct StandInTerminal {
    QString log;
    QByteArray terminal = qgetenv("TERMINAL"), display = qgetenv("DISPLAY");
    bool hadTerminal = qEnvironmentVariableIsSet("TERMINAL"), hadDisplay = qEnvironmentVariableIsSet("DISPLAY");

    explicit StandInTerminal(const QString &folder) : log(folder + "terminal.log") {
        QDir().mkpath(folder);
        writeFile(folder + "xterm",
                  "#!/bin/sh\n"
                  "for a in \"$@\"; do printf '[%s]' \"$a\" >> '" + log.toUtf8() + "'; done\n"
                  "echo >> '" + log.toUtf8() + "'\n"
                  "while [ \"$1\" != -e ]; do shift; done\n"
                  "shift\n"
                  "exec \"$@\"\n",
                  true);
        qputenv("TERMINAL", (folder + "xterm").toUtf8());
        qputenv("DISPLAY", ":77"); // the stand-in needs none; the program only asks whether there is one
        dg::proc::setTerminalHelper(DG_TERMINAL_HELPER);
    }
    ~StandInTerminal() {
        hadTerminal ? qputenv("TERMINAL", terminal) : qunsetenv("TERMINAL");
        hadDisplay ? qputenv("DISPLAY", display) : qunsetenv("DISPLAY");
        dg::proc::setTerminalHelper(std::string());
    }
};

} // namespace

class MainWindowRunTest : public dg::test::RunFixture {
    Q_OBJECT

    // A generator that writes nothing and runs until the test's end releases it.
    static constexpr const char *kWaitsForRelease =
        "i=0\nwhile [ ! -f release ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n";

    // A style whose program is a shell script of the test's own.
    void addScriptStyle(const QString &name, const QByteArray &script, const QByteArray &inifile = "[files]\r\n") {
        writeFile(prog + name + ".sh", "#!/bin/sh\n" + script, true);
        writeFile(prog + name + ".ini", inifile);
        QFile settings(prog + "dungeon-generator.ini");
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[" + name.toUtf8() + "]\r\nprogram=" + name.toUtf8() + ".sh\r\ninifile=" + name.toUtf8() +
                       ".ini\r\n");
    }

    void prepare(const QString &style, const QString &outputFile, bool deleteTemps) {
        chooseStyle(style, QStringLiteral("CryptCell"), outputFile, deleteTemps);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w->sbtDoIt->isEnabled());
        statuses.clear();
    }

private slots:
    void init() {
        makeFolders();
        copyTool(DEMO_GENERATOR, prog + "dungeon-demo");
        copyTool(DEMO_ASSEMBLE, prog + "demo-assemble");
        writeFile(prog + "dungeon-demo.ini", readAll(DEMO_INIFILE));
        writeFile(prog + "dungeon-generator.ini", "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
    }

    void cleanup() {
        // A generator that waits for its release ends now.
        if (tmp)
            writeFile(out + "release", "");
        closeWindow();
    }

    void demoRunDeletesItsHelperFiles() {
        openWindow();
        prepare("Demo", out + "Crypt.esp", true);
        w->sbtDoIt->click();

        QVERIFY(QFile::exists(out + "Crypt.esp"));
        QVERIFY(readAll(out + "Crypt.esp").startsWith("DEMO-ESP"));
        for (const char *gone : {"dungeon-demo.ini", "list.txt", "seedhold.dat", "run_it.bat", "Crypt000.txt"})
            QVERIFY2(!QFile::exists(out + gone), gone);
        // The style inifile keeps its prepared contents.
        QVERIFY(readAll(prog + "dungeon-demo.ini").contains("delete_temps\r\n"));
        // The wrapped batch file: the two folders, then the generator's lines.
        const QList<QByteArray> lines = readAll(prog + "dungeon-generator.bat").split('\n');
        QCOMPARE(lines.value(0), QByteArray("cd '" + out.toUtf8() + "' || exit 1"));
        QCOMPARE(lines.value(1), QByteArray("PATH='" + prog.toUtf8() + "':\"$PATH\""));
        QVERIFY(lines.size() > 3);

        QVERIFY(statuses.contains("Constructing command..."));
        QVERIFY(statuses.contains("Creating files..."));
        QVERIFY(std::any_of(statuses.begin(), statuses.end(),
                            [](const QString &s) { return s.startsWith("Creating .ESP files...#"); }));
        QCOMPARE(w->StatusBar->simpleText(), QString());
        QVERIFY(boxes.isEmpty());
        verifyIdle();
        QCOMPARE(QDir::currentPath() + "/", out); // the last listing made the output folder current
    }

    // The batch file has deleted its temporary files but still runs for longer than
    // the tick before the deletions: the helper files go only once it has ended, not
    // as soon as the count says that only the output is left.
    void temporaryFileWaitEndsWhenTheBatchProcessHasEnded() {
        addScriptStyle("Slow", "echo level > Crypt001.txt\n"
                               "echo level > list.txt\n"
                               "printf '%s\\n' 'echo map > Crypt.esp' 'rm -f Crypt001.txt' 'sleep 1.5'"
                               " 'echo done > batch-done' > run_it.bat\n",
                       "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
        openWindow();
        prepare("Slow", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QVERIFY2(QFile::exists(out + "batch-done"), "the wait ended while the batch file still ran");
        QVERIFY(statuses.contains("Deleting temporary files...#1"));
        for (const char *gone : {"Slow.ini", "list.txt", "run_it.bat", "Crypt001.txt"})
            QVERIFY2(!QFile::exists(out + gone), gone);
        verifyIdle();
    }

    // The end steps in their order: the cursor, then the controls, then the status text.
    void endStepsClearTheStatusLast() {
        openWindow();
        prepare("Demo", out + "Crypt.esp", false);
        QStringList atClear;
        connect(w->StatusBar, &dg::StatusBar::simpleTextChanged, w.get(), [&](const QString &t) {
            if (t.isEmpty())
                atClear << QString("cursor %1, Generate %2")
                               .arg(QApplication::overrideCursor() ? "busy" : "default")
                               .arg(w->sbtDoIt->isEnabled() ? "enabled" : "disabled");
        });
        w->sbtDoIt->click();
        QCOMPARE(atClear, QStringList{"cursor default, Generate enabled"});
        verifyIdle();
    }

    // Every pass of the batch phase pumps twice, also the pass in which the output
    // file appears.
    void batchPhasePassPumpsAfterItsStatus() {
        // The batch file waits for the output file, which the test writes.
        addScriptStyle("Idle", "echo x > list.txt\n"
                               "echo 'i=0; while [ ! -f Crypt.esp ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done'"
                               " > run_it.bat\n");
        openWindow();
        prepare("Idle", out + "Crypt.esp", false);
        bool fired = false;
        int pumpedInRun = -1;
        connect(w->StatusBar, &dg::StatusBar::simpleTextChanged, w.get(), [&](const QString &t) {
            if (fired || !t.startsWith("Creating .ESP files...#"))
                return;
            fired = true;
            writeFile(out + "Crypt.esp", "made"); // the phase's end, while this pass runs
            QMetaObject::invokeMethod(w.get(), [&] { pumpedInRun = w->isRunning() ? 1 : 0; }, Qt::QueuedConnection);
        });
        w->sbtDoIt->click();
        QVERIFY(fired);
        QTRY_VERIFY(pumpedInRun >= 0);
        QCOMPARE(pumpedInRun, 1);
        verifyIdle();
    }

    // A burst of new files costs a bounded number of passes, and once it is over the
    // count catches up before the phase ends.
    void burstOfNewFilesIsCountedOnceItIsOver() {
        // The burst starts once the phase has counted its start (then 0), so that every
        // file of it counts.
        addScriptStyle("Burst", "i=0\nwhile [ ! -e go ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                                "i=0\nwhile [ $i -lt 3000 ]; do : > \"burst$i.TXT\"; i=$((i+1)); done\n"
                                "sleep 1\necho x > list.txt\necho 'echo map > Crypt.esp' > run_it.bat\n");
        openWindow();
        prepare("Burst", out + "Crypt.esp", false);
        onStatus([](const QString &t) { return t == "Creating .TXT files...#0"; }, [this] { writeFile(out + "go", ""); });
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(out + "Crypt.esp"));
        QVERIFY(boxes.isEmpty());
        QVERIFY2(statuses.contains("Creating .TXT files...#3000"), qPrintable(statuses.join(" | ")));
        const auto shown = std::count_if(statuses.begin(), statuses.end(),
                                         [](const QString &s) { return s.startsWith("Creating .TXT files...#"); });
        QVERIFY2(shown < 300, qPrintable(QString::number(shown) + " passes for 3000 files"));
        verifyIdle();
    }

    // The batch process may end while the run handles its events outside a pass (the
    // pump after the status): the next pass must not sleep on until the fallback tick.
    // The tick is an hour here, and a timer of the test's own would end a pass that
    // sleeps after 20 s.
    void processThatEndedOutsideAPassEndsTheNextPass() {
        dg::fs::FollowedFolder names(out.toStdString(), {"*.TXT"});
        dg::fs::FileCount count;
        count.setDirectory(out.toStdString(), names);
        const auto waits = dg::run::makeEventWaits(count, names, 3'600'000);
        waits->startCount("*.TXT");
        waits->pass(); // a phase's first pass does not block
        dg::proc::ProcessWatch process;
        QVERIFY(dg::proc::started(dg::proc::startProcess("/bin/true", "", 0, process)));
        QVERIFY(process.watching());
        waits->watchProcess(process);
        QTRY_VERIFY_WITH_TIMEOUT(process.ended(), 20000);
        QCoreApplication::processEvents(); // the run's own pump takes the wake-up
        bool slept = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [&] { slept = true; });
        guard.start(20000);
        waits->pass();
        QVERIFY2(!slept, "the pass slept on after the process had ended");
    }

    void uncheckedBoxLeavesTheHelperFiles() {
        openWindow();
        prepare("Demo", out + "Crypt.esp", false);
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(out + "Crypt.esp"));
        for (const char *kept : {"dungeon-demo.ini", "list.txt", "seedhold.dat", "run_it.bat"})
            QVERIFY2(QFile::exists(out + kept), kept);
        QVERIFY(!readAll(prog + "dungeon-demo.ini").contains("delete_temps"));
        QVERIFY(!std::any_of(statuses.begin(), statuses.end(),
                             [](const QString &s) { return s.startsWith("Deleting"); }));
        verifyIdle();
    }

    void outputFolderIsTheProgramFolder() {
        openWindow();
        prepare("Demo", prog + "Crypt.esp", true);
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(prog + "Crypt.esp"));
        QVERIFY2(QFile::exists(prog + "dungeon-demo.ini"), "the style inifile is never lost");
        QVERIFY(readAll(prog + "dungeon-demo.ini").contains("[files]"));
        QVERIFY(!QFile::exists(prog + "list.txt"));
        verifyIdle();
    }

    void listFileInASubFolder() {
        writeFile(prog + "dungeon-demo.ini", "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=sub/list.txt\r\n");
        openWindow();
        prepare("Demo", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(out + "Crypt.esp"));
        QVERIFY(QFileInfo(out + "sub").isDir());
        QVERIFY(!QFile::exists(out + "sub/list.txt"));
        QCOMPARE(QString::fromStdString(w->lastRunFiles().outListFile), out + "sub/list.txt");
        verifyIdle();
    }

    void listFileOnlyEndsWithBatError() {
        addScriptStyle("ListOnly", "echo level > list.txt\n");
        openWindow();
        prepare("ListOnly", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QCOMPARE(w->StatusBar->simpleText(), QString("Error creating bat file"));
        QVERIFY(!QFile::exists(prog + "dungeon-generator.bat"));
        verifyIdle();
    }

    void abortInTheGeneratorPhase() {
        addScriptStyle("Silent", kWaitsForRelease);
        openWindow();
        prepare("Silent", out + "Crypt.esp", true);
        onStatus([](const QString &t) { return t.startsWith("Creating .TXT files...#"); },
                 [this] { w->sbtAbort->click(); });
        w->sbtDoIt->click();
        QVERIFY(w->abortRequested());
        QVERIFY(statuses.contains("Aborting..."));
        QVERIFY(!QFile::exists(prog + "dungeon-generator.bat"));
        QVERIFY(QFile::exists(out + "Silent.ini")); // the copy stays
        QCOMPARE(w->StatusBar->simpleText(), QString());
        verifyIdle();
    }

    void abortDuringTheFirstTickStillStartsTheBatch() {
        addScriptStyle("Batch", "echo 'echo started > started.txt' > run_it.bat\n");
        openWindow();
        prepare("Batch", out + "Crypt.esp", true);
        onStatus([](const QString &t) { return t == "Creating files..."; }, [this] { w->sbtAbort->click(); });
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(prog + "dungeon-generator.bat"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out + "started.txt"), 20000);
        QVERIFY(!std::any_of(statuses.begin(), statuses.end(),
                             [](const QString &s) { return s.startsWith("Creating .ESP files"); }));
        verifyIdle();
    }

    void countsFilesThatVanishAsNegative() {
        for (int i = 0; i < 3; ++i)
            writeFile(out + QString("old%1.txt").arg(i), "x");
        // The files vanish only once the phase has counted them.
        addScriptStyle("Vanish", "while [ ! -f counted ]; do sleep 0.05; done\n"
                                 "rm -f old*.txt\n"
                                 "while [ ! -f go ]; do sleep 0.05; done\n"
                                 "echo x > list.txt\n"
                                 "echo 'echo done > Crypt.esp' > run_it.bat\n");
        openWindow();
        prepare("Vanish", out + "Crypt.esp", false);
        onStatus([](const QString &t) { return t == "Creating .TXT files...#0"; },
                 [this] { writeFile(out + "counted", "x"); });
        onStatus([](const QString &t) { return t == "Creating .TXT files...#-3"; },
                 [this] { writeFile(out + "go", "go"); });
        w->sbtDoIt->click();
        QVERIFY(statuses.contains("Creating .TXT files...#-3"));
        QVERIFY(QFile::exists(out + "Crypt.esp"));
        verifyIdle();
    }

    void oldOutputsAreRemovedBeforeTheStart() {
        writeFile(out + "Crypt.esp", "old");
        writeFile(out + "run_it.bat", "old");
        writeFile(out + "list.txt", "old");
        openWindow();
        prepare("Demo", out + "Crypt.esp", false);
        w->sbtDoIt->click();
        QVERIFY(readAll(out + "Crypt.esp").startsWith("DEMO-ESP"));
        QVERIFY(readAll(out + "run_it.bat") != "old");
        verifyIdle();
    }

    void failedFirstStartShowsItsBox() {
        writeFile(prog + "dungeon-generator.ini", "[Missing]\r\nprogram=nowhere\r\ninifile=missing.ini\r\n");
        openWindow();
        prepare("Missing", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QString("Error"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].text, "Executing command:\r\r\"" + prog + "nowhere \"Crypt\" 1 \"CryptCell\" \" \r\r"
                                "gave the followingresult: ERROR_FILE_NOT_FOUND\r\r"
                                "The generator program " + prog + "nowhere was not found.");
        QCOMPARE(w->StatusBar->simpleText(), QString());
        verifyIdle();
    }

    // A generator whose start cannot work for this file: the box says what to do.
    void generatorThatIsNotExecutableSaysHowToFixIt() {
        writeFile(prog + "plain.sh", "#!/bin/sh\nexit 0\n", false);
        writeFile(prog + "dungeon-generator.ini", "[Plain]\r\nprogram=plain.sh\r\ninifile=plain.ini\r\n");
        openWindow();
        prepare("Plain", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, "Executing command:\r\r\"" + prog + "plain.sh \"Crypt\" 1 \"CryptCell\" \" \r\r"
                                "gave the followingresult: ReturnCode=5\r\r"
                                "The generator program " + prog + "plain.sh is not executable: run chmod +x '" +
                                    prog + "plain.sh'");
        verifyIdle();
    }

    // A hidden generator that ends without its batch file or list file ends the run at
    // once with a box that names it, tells how it ended and shows its last lines; the
    // end steps run and nothing that the run did not make is deleted.
    void generatorThatEndsWithoutItsFilesEndsTheRun_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("lastLines");
        QTest::newRow("status") << QByteArray("echo 'reading the inifile'\necho 'no [files] section' >&2\nexit 3\n")
                                << "It exited with status 3."
                                << "The last lines it wrote:\rreading the inifile\rno [files] section";
        QTest::newRow("crash") << QByteArray("echo 'level 1'\nkill -SEGV $$\n")
                               << "It was ended by signal 11 (SIGSEGV, a crash: invalid memory access)."
                               << "The last lines it wrote:\rlevel 1";
        QTest::newRow("wrong inifile") << QByteArray("echo x > elsewhere.txt\n") << "It exited with status 0."
                                       << "It wrote nothing to its standard output or error.";
        // 2.4 MB of output in 200,000 lines: the generator is never held up, and only
        // the last 20 lines are shown.
        QTest::newRow("flood")
            << QByteArray("i=0\nwhile [ $i -lt 200 ]; do seq 100000 100999 | sed 's/^/line /'; i=$((i+1)); done\n"
                          "echo 'cannot write list.txt' >&2\nexit 4\n")
            << "It exited with status 4."
            << "The last lines it wrote:\rline 100981\rline 100982\rline 100983\rline 100984\rline 100985\rline 100986\r"
               "line 100987\rline 100988\rline 100989\rline 100990\rline 100991\rline 100992\rline 100993\r"
               "line 100994\rline 100995\rline 100996\rline 100997\rline 100998\rline 100999\r"
               "cannot write list.txt";
    }
    void generatorThatEndsWithoutItsFilesEndsTheRun() {
        QFETCH(QByteArray, script);
        QFETCH(QString, ending);
        QFETCH(QString, lastLines);
        addScriptStyle("Failing", script, "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
        writeFile(out + "notes.txt", "the user's own");
        openWindow();
        prepare("Failing", out + "Crypt.esp", true);
        {
            // The generator's output also reaches the program's standard error: not
            // this test's log.
            const int saved = ::dup(STDERR_FILENO);
            const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            ::dup2(devNull, STDERR_FILENO);
            w->sbtDoIt->click();
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
            ::close(devNull);
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QString("Error"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].text, "The generator program " + prog + "Failing.sh ended without writing its batch file " +
                                    out + "run_it.bat or its list file " + out + "list.txt.\r" + ending +
                                    (lastLines.startsWith("The last") ? "\r\r" : "\r") + lastLines);
        QVERIFY(!QFile::exists(prog + "dungeon-generator.bat"));
        QCOMPARE(readAll(out + "notes.txt"), QByteArray("the user's own"));
        QVERIFY(QFile::exists(out + "Failing.ini")); // the run's copy stays, as after Abort
        QVERIFY(!w->abortRequested());
        QCOMPARE(w->StatusBar->simpleText(), QString());
        verifyIdle();
    }

    // The demo generator in an output folder that it may not write: its own message
    // ends the run. As root it runs as the user nobody, to whom the folder's bits apply.
    void readOnlyOutputFolderEndsWithTheGeneratorsMessage() {
        const bool root = ::geteuid() == 0;
        if (root && QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("setpriv is needed to run the generator as another user (Debian package util-linux)");
        writeFile(prog + "demo-as-user.sh",
                  "#!/bin/sh\n" +
                      QByteArray(root ? "exec setpriv --reuid=65534 --regid=65534 --clear-groups " : "exec ") + "'" +
                      (prog + "dungeon-demo").toUtf8() + "' \"$@\"\n",
                  true);
        writeFile(prog + "dungeon-generator.ini", "[Demo]\r\nprogram=demo-as-user.sh\r\ninifile=dungeon-demo.ini\r\n");
        for (const QString &folder : {tmp->path(), prog})
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther | (root ? QFileDevice::WriteOwner : QFileDevice::Permissions())));
        openWindow();
        prepare("Demo", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(boxes.size(), 1);
        const QString text = boxes[0].text;
        QVERIFY2(text.startsWith("The generator program " + prog + "demo-as-user.sh ended without writing its batch "
                                 "file " + out + "run_it.bat or its list file " + out + "list.txt.\r"
                                 "It exited with status "),
                 qPrintable(text));
        QVERIFY2(text.contains("\r\rThe last lines it wrote:\rdungeon-demo: cannot create "), qPrintable(text));
        verifyIdle();
    }

    // The wrapped batch file that ends without making the output file ends the run the
    // same way.
    void batchFileThatFailsEndsTheRun() {
        addScriptStyle("BadBatch", "echo x > list.txt\nprintf '%s\\n' 'echo assembling' 'echo \"no level files\" >&2'"
                                   " 'exit 7' > run_it.bat\n",
                       "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
        openWindow();
        prepare("BadBatch", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, "The batch file " + prog + "dungeon-generator.bat ended without making the output file " +
                                    out + "Crypt.esp.\rIt exited with status 7.\r\r"
                                          "The last lines it wrote:\rassembling\rno level files");
        // Nothing is deleted: the helper files stay for the user to look at, as after Abort.
        for (const char *kept : {"BadBatch.ini", "list.txt", "run_it.bat"})
            QVERIFY2(QFile::exists(out + kept), kept);
        QVERIFY(QFile::exists(prog + "dungeon-generator.bat"));
        QCOMPARE(w->StatusBar->simpleText(), QString());
        verifyIdle();
    }

    // A generator shown in a terminal keeps its output there; its end is not the run's
    // to see, so the run waits for its files as designed until the user aborts.
    void shownGeneratorThatFailsLeavesTheDesignedWait() {
        const StandInTerminal terminal(tmp->path() + "/terminal/");
        addScriptStyle("ShownFailing", "echo ended > ended\nexit 3\n");
        openWindow();
        w->rgpShowBatchProcesses->setItemIndex(2);
        prepare("ShownFailing", out + "Crypt.esp", true);
        int passesAfterTheEnd = 0;
        connect(w->StatusBar, &dg::StatusBar::simpleTextChanged, w.get(), [&](const QString &t) {
            if (t.startsWith("Creating .TXT files...#") && QFile::exists(out + "ended") && ++passesAfterTheEnd == 3)
                QTimer::singleShot(200, w.get(), [this] { w->sbtAbort->click(); });
        });
        w->sbtDoIt->click();
        QVERIFY(w->abortRequested());
        QVERIFY(boxes.isEmpty());
        QVERIFY(passesAfterTheEnd >= 3);
        verifyIdle();
    }

    void missingOutputFolderEndsWithTheErrorDisplay() {
        openWindow();
        prepare("Demo", out + "gone/Crypt.esp", true);
        w->sbtDoIt->click(); // the button's handler hands the error to the error display
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, "I/O error 3.\rThe folder " + out + "gone does not exist.");
        QVERIFY(!QFile::exists(out + "gone"));
        QCOMPARE(w->StatusBar->simpleText(), QString());
        verifyIdle();
    }

    // "show batch processes" with a stand-in terminal that logs its arguments and runs
    // its command: both starts go through it, with titles that name what runs, and the
    // run goes as a hidden one does. A start that cannot work still gives its box, and
    // no terminal opens for it.
    void shownRunGoesThroughTheTerminal() {
        const StandInTerminal terminal(tmp->path() + "/terminal/");
        openWindow();
        w->rgpShowBatchProcesses->setItemIndex(2);
        QCOMPARE(w->batchShowCmd(), std::uint16_t(5));
        prepare("Demo", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QVERIFY(readAll(out + "Crypt.esp").startsWith("DEMO-ESP"));
        for (const char *gone : {"dungeon-demo.ini", "list.txt", "run_it.bat", "Crypt000.txt"})
            QVERIFY2(!QFile::exists(out + gone), gone);
        QVERIFY(boxes.isEmpty());
        verifyIdle();
        const QList<QByteArray> log = readAll(terminal.log).split('\n');
        QCOMPARE(log.size(), 3); // two starts and the end of the last line
        QVERIFY2(log[0].startsWith("[-T][" + prog.toUtf8() + "dungeon-demo][-e][" DG_TERMINAL_HELPER "][" +
                                     dg::proc::kTerminalModeArgument + "]["), log[0]);
        QVERIFY2(log[1].startsWith("[-T][" + prog.toUtf8() + "dungeon-generator.bat][-e]["), log[1]);

        w->hide();
        w.reset();
        writeFile(prog + "dungeon-generator.ini", "[Missing]\r\nprogram=nowhere\r\ninifile=missing.ini\r\n");
        openWindow();
        w->rgpShowBatchProcesses->setItemIndex(2);
        prepare("Missing", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.endsWith("gave the followingresult: ERROR_FILE_NOT_FOUND\r\r"
                                       "The generator program " + prog + "nowhere was not found."));
        QCOMPARE(readAll(terminal.log).count('\n'), 2);
        verifyIdle();
    }

    // The show mode is read at each start: a change during the run shows the batch
    // file, not the generator, which was started hidden.
    void showModeChangedDuringTheRunAppliesToTheSecondStart() {
        const StandInTerminal terminal(tmp->path() + "/terminal/");
        openWindow();
        w->rgpShowBatchProcesses->setItemIndex(0);
        prepare("Demo", out + "Crypt.esp", true);
        // Handled at the run's first pump, which comes after the first start.
        onStatus([](const QString &t) { return t == "Constructing command..."; },
                 [this] { w->rgpShowBatchProcesses->setItemIndex(2); });
        w->sbtDoIt->click();
        QCOMPARE(w->batchShowCmd(), std::uint16_t(5));
        QVERIFY(readAll(out + "Crypt.esp").startsWith("DEMO-ESP"));
        const QList<QByteArray> log = readAll(terminal.log).split('\n');
        QCOMPARE(log.size(), 2); // the batch file's start alone, and the end of its line
        QVERIFY2(log[0].startsWith("[-T][" + prog.toUtf8() + "dungeon-generator.bat][-e]["), log[0]);
        verifyIdle();
    }

    void closeDuringARunAbortsAndClosesAfterwards() {
        addScriptStyle("Silent", kWaitsForRelease);
        openWindow();
        prepare("Silent", out + "Crypt.esp", true);
        onStatus([](const QString &t) { return t.startsWith("Creating .TXT files...#"); }, [this] { w->close(); });
        w->sbtDoIt->click();
        QVERIFY(w->abortRequested());
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 10000);
        QVERIFY(readAll(prog + "dungeon-generator.ini").contains("[settings]"));
    }
};

int main(int argc, char **argv) {
    dg::Application app(argc, argv);
    MainWindowRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_run_test.moc"
