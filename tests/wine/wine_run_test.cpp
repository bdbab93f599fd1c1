// Whole runs of a Windows generator through Wine, through the real main window
// offscreen: wingen.exe and winasm.exe are small Windows programs of the tests' own,
// built with MinGW-w64. Wine runs them in the prefix that the wine_prefix fixture made.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>

#include "gui/application.h"
#include "gui/main_window.h"
#include "platform/process.h"
#include "platform/wine.h"
#include "run/launch_error.h"
#include "run/wrapped_batch.h"
#include "tests/support/run_fixture.h"

using dg::test::copyTool;
using dg::test::readAll;
using dg::test::writeFile;

namespace {

// The values a log line "KEY=value" holds, in order.
QStringList logValues(const QString &logFile, const QString &key) {
    QStringList values;
    for (const QByteArray &line : readAll(logFile).split('\n')) {
        if (line.startsWith(key.toUtf8() + "="))
            values << QString::fromUtf8(line.mid(key.size() + 1));
    }
    return values;
}

// The Windows form of a folder, from Wine itself.
std::string windowsForm(const QString &folder) {
    const auto paths = dg::wine::windowsPaths({folder.toStdString()}, {});
    return paths ? paths->front() : std::string();
}

// A cell name that Windows' command-line rules have to work for: blanks, quotes and
// backslashes ahead of quotes.
const QString kCellName = QStringLiteral(R"(Crypt "Cell" \"x\\)");

} // namespace

class WineRunTest : public dg::test::RunFixture {
    Q_OBJECT

    void prepare(bool deleteTemps) {
        chooseStyle("Wine", kCellName, out + "Crypt.esp", deleteTemps);
        if (QTest::currentTestFailed())
            return;
        w->edtNumberOfLevels->setText("2");
        w->rgpShowBatchProcesses->setItemIndex(0);
        QCOMPARE(w->batchShowCmd(), std::uint16_t(dg::proc::kSwHide));
        QVERIFY(w->sbtDoIt->isEnabled());
        statuses.clear();
    }

    // The argument string the run builds for prepare()'s fields, split by the Windows
    // rules: what the generator must receive.
    static QStringList expectedArguments() {
        const std::string arguments = "\"Crypt\" 1 \"" + kCellName.toStdString() + "\"  -l 2";
        QStringList expected;
        for (const std::string &a : dg::proc::splitCommandLine(arguments))
            expected << QString::fromStdString(a);
        return expected;
    }

    // Idle, and the status bar empty again.
    void verifyIdleWithoutStatus() {
        verifyIdle();
        QCOMPARE(w->StatusBar->simpleText(), QString());
    }

    // The generator ran in the output folder with exactly the arguments the Windows
    // rules give, and winasm ran there too, found through the program folder.
    void verifyWhatTheProgramsSaw() {
        const QString outWindows = QString::fromStdString(windowsForm(out)).chopped(1); // no trailing "\"
        QVERIFY(QRegularExpression("^[A-Z]:\\\\").match(outWindows).hasMatch());
        QCOMPARE(logValues(out + "wingen.log", "ARG"), expectedArguments());
        QCOMPARE(logValues(out + "wingen.log", "CWD"), QStringList{outWindows});
        QCOMPARE(logValues(out + "winasm.log", "CWD"), QStringList{outWindows});
    }

private slots:
    void init() {
        makeFolders();
        copyTool(WIN_GENERATOR, prog + "wingen.exe");
        copyTool(WIN_ASSEMBLE, prog + "winasm.exe");
        writeFile(prog + "wingen.ini", "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
        writeFile(prog + "dungeon-generator.ini", "[Wine]\r\nprogram=wingen.exe\r\ninifile=wingen.ini\r\n");
    }

    void cleanup() { closeWindow(); }

    void cleanupTestCase() {
        // Nothing of the tests' Wine outlives them.
        QProcess::execute("wineserver", {"-w"});
    }

    void wholeRunDeletesTheTemporaryFiles() {
        openWindow();
        prepare(true);
        QElapsedTimer clock;
        clock.start();
        w->sbtDoIt->click();
        qInfo("One Wine run took %lld ms", clock.elapsed());

        QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));
        const QByteArray esp = readAll(out + "Crypt.esp");
        QVERIFY(esp.startsWith("WINE-ESP\r\n"));
        QVERIFY(esp.contains("level 1 of " + expectedArguments().value(2).toUtf8()));
        for (const char *gone :
             {"wingen.ini", "list.txt", "seedhold.dat", "run_it.bat", "Crypt000.txt", "Crypt001.txt"})
            QVERIFY2(!QFile::exists(out + gone), gone);
        verifyWhatTheProgramsSaw();

        // The wrapped batch file: cmd's form with the output folder as Wine names it, CR LF;
        // the program folder reaches the search path through Wine (WINEPATH), where the
        // generator's batch file found its tool above.
        const QByteArray wrapped = readAll(prog + "dungeon-generator.bat");
        const auto lead =
            dg::run::wrapBatchLines({}, windowsForm(out), windowsForm(prog), dg::path::Flavor::Windows);
        QCOMPARE(lead.size(), std::size_t(1));
        QVERIFY(wrapped.startsWith(QByteArray::fromStdString(lead[0] + "\r\n@echo off\r\n")));
        QCOMPARE(wrapped.count('\n'), wrapped.count("\r\n"));

        QVERIFY(sawStatusStartingWith("Creating .TXT files...#"));
        QVERIFY(sawStatusStartingWith("Creating .ESP files...#"));
        QVERIFY(sawStatusStartingWith("Deleting temporary files...#"));
        verifyIdleWithoutStatus();
    }

    // The command line makes the same run: the program as a process of its own,
    // without a display, with its own wrapped batch file, gone afterwards.
    void commandLineRunsTheWindowsGenerator() {
        const QString program = prog + "dungeon-generator";
        QVERIFY(QFile::copy(DG_PROGRAM, program));
        QVERIFY(QFile::setPermissions(program, QFile::permissions(DG_PROGRAM)));
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        cli.setProcessEnvironment(env);
        cli.start(program, {"generate", "--style", "Wine", "--cell", kCellName, "--output", out + "Crypt.esp",
                            "--levels", "2", "--delete-temporary-files", "--show", "hide"});
        QVERIFY(cli.waitForFinished(300000));
        const QByteArray err = cli.readAllStandardError();
        QVERIFY2(cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0, err);
        QVERIFY(readAll(out + "Crypt.esp").startsWith("WINE-ESP\r\n"));
        for (const char *gone : {"wingen.ini", "list.txt", "seedhold.dat", "run_it.bat", "Crypt000.txt"})
            QVERIFY2(!QFile::exists(out + gone), gone);
        verifyWhatTheProgramsSaw();
        QVERIFY2(err.contains("\nDeleting temporary files...#"), err);
        QCOMPARE(QDir(prog).entryList({"dungeon-generator*.bat"}), QStringList());
    }

    void uncheckedBoxLeavesTheHelperFiles() {
        openWindow();
        prepare(false);
        w->sbtDoIt->click();
        QVERIFY(boxes.isEmpty());
        QVERIFY(readAll(out + "Crypt.esp").startsWith("WINE-ESP\r\n"));
        for (const char *kept :
             {"wingen.ini", "list.txt", "seedhold.dat", "run_it.bat", "Crypt000.txt", "Crypt001.txt"})
            QVERIFY2(QFile::exists(out + kept), kept);
        QVERIFY(!readAll(out + "wingen.ini").contains("delete_temps"));
        QVERIFY(!sawStatusStartingWith("Deleting"));
        verifyWhatTheProgramsSaw();
        verifyIdleWithoutStatus();
    }

    // The generator writes every name in capitals; the list file lies in a subfolder
    // that the style inifile names with "\". An old output file in other capitals is
    // removed before the start, or the run would end at once.
    void namesInAnotherCase() {
        writeFile(prog + "wingen.ini",
                  "[files]\r\nout_bat_file=Run_It.bat\r\nout_list_file=Sub\\List.txt\r\nupper_names=1\r\n");
        writeFile(out + "CRYPT.esp", "old");
        openWindow();
        prepare(true);
        w->sbtDoIt->click();
        QVERIFY(boxes.isEmpty());
        QCOMPARE(QString::fromStdString(w->lastRunFiles().outListFile), out + "Sub/List.txt");
        QVERIFY(QFileInfo(out + "Sub").isDir());
        QVERIFY(readAll(out + "CRYPT.ESP").startsWith("WINE-ESP\r\n"));
        QVERIFY(!QFile::exists(out + "CRYPT.esp"));
        for (const char *gone : {"Sub/LIST.TXT", "RUN_IT.BAT", "SEEDHOLD.DAT", "wingen.ini", "CRYPT000.TXT"})
            QVERIFY2(!QFile::exists(out + gone), gone);
        verifyIdleWithoutStatus();
    }

    // Abort ends the watching, not the generator: it runs on to its own end.
    void abortInTheGeneratorPhase() {
        writeFile(prog + "wingen.ini", "[files]\r\nhold_until=release\r\n");
        openWindow();
        prepare(true);
        onStatus([](const QString &t) { return t.startsWith("Creating .TXT files...#"); },
                 [this] { w->sbtAbort->click(); });
        w->sbtDoIt->click();
        QVERIFY(w->abortRequested());
        QVERIFY(statuses.contains("Aborting..."));
        QVERIFY(!QFile::exists(prog + "dungeon-generator.bat"));
        QVERIFY(QFile::exists(out + "wingen.ini"));
        verifyIdleWithoutStatus();

        writeFile(out + "release", "");
        QTRY_VERIFY_WITH_TIMEOUT(dg::test::bytesNow(out + "wingen.log").contains("DONE\n"), 60000);
        QVERIFY(QFile::exists(out + "run_it.bat"));
        QVERIFY(!QFile::exists(out + "Crypt.esp"));
    }

    // A Windows generator that ends without its files ends the run with its status and
    // its last lines, as any hidden generator does.
    void failingGeneratorEndsTheRunWithItsBox() {
        writeFile(prog + "wingen.ini", "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\nfail_with=5\r\n");
        openWindow();
        prepare(true);
        w->sbtDoIt->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        const QString text = boxes[0].text;
        QVERIFY2(text.startsWith("The generator program " + prog + "wingen.exe ended without writing its batch file " +
                                 out + "run_it.bat or its list file " + out + "list.txt.\rIt exited with status 5.\r\r"
                                 "The last lines it wrote:\r"),
                 qPrintable(text));
        QVERIFY2(text.endsWith("\rwingen: failing as asked"), qPrintable(text));
        QVERIFY(!QFile::exists(prog + "dungeon-generator.bat"));
        verifyIdleWithoutStatus();
    }

    void missingWineShowsItsBox() {
        const QByteArray oldWine = qgetenv("WINE");
        qputenv("WINE", QFile::encodeName(tmp->path() + "/no wine"));
        openWindow();
        prepare(true);
        w->sbtDoIt->click();
        if (oldWine.isNull())
            qunsetenv("WINE");
        else
            qputenv("WINE", oldWine);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        const std::string command =
            (prog + "wingen.exe \"Crypt\" 1 \"" + kCellName + "\"  -l 2").toStdString();
        QCOMPARE(boxes[0].text,
                 QString::fromStdString(dg::run::launchFailureText(command, dg::wine::kNoWine)));
        QVERIFY(boxes[0].text.contains("Wine is needed to run a Windows generator"));
        QVERIFY(!QFile::exists(out + "wingen.log"));
        verifyIdleWithoutStatus();
    }
};

int main(int argc, char **argv) {
    dg::Application app(argc, argv);
    WineRunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wine_run_test.moc"
