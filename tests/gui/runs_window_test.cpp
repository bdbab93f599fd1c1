// The Runs window with the real main window, offscreen: the record of real runs, the
// run in progress as its first row, the details and each action.
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "gui/runs_window.h"
#include "history/repeat_command.h"
#include "history/runs_file.h"
#include "tests/support/run_fixture.h"
#include "../history/record_fixture.h"

using dg::test::copyTool;
using dg::test::readAll;
using dg::test::writeFile;

// Takes the URLs that the window hands to the desktop, in place of the file manager.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void openUrl(const QUrl &url) { urls << url; }
};

class RunsWindowTest : public dg::test::RunFixture {
    Q_OBJECT

    dg::RunsWindow *runs() const { return w->runsWindow(); }
    QTableWidget *table() const { return dg::test::control<QTableWidget>(*runs(), "tblRuns"); }
    QPlainTextEdit *details() const { return dg::test::control<QPlainTextEdit>(*runs(), "mmoRunDetails"); }
    QPushButton *button(const char *name) const { return dg::test::control<QPushButton>(*runs(), name); }
    QString cell(int row, int column) const {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }

    void addScriptStyle(const QString &name, const QByteArray &script) {
        writeFile(prog + name + ".sh", "#!/bin/sh\n" + script, true);
        writeFile(prog + name + ".ini", "[files]\r\n");
        QFile settings(prog + "dungeon-generator.ini");
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[" + name.toUtf8() + "]\r\nprogram=" + name.toUtf8() + ".sh\r\ninifile=" + name.toUtf8() +
                       ".ini\r\n");
    }

    // Ctrl+L as the user presses it on the main window.
    bool openRunsWithTheKey() {
        if (!QTest::qWaitForWindowExposed(w.get()))
            return false;
        QTest::keyClick(w->windowHandle(), Qt::Key_L, Qt::ControlModifier);
        return runs() && QTest::qWaitFor([this] { return runs()->isVisible(); });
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
        if (tmp)
            writeFile(out + "release", "");
        closeWindow();
    }

    // A Demo run is recorded, and Ctrl+L shows it: its row, its details with the
    // generator's output in a fixed-width font; Esc closes the window.
    void aRunIsRecordedAndShown() {
        openWindow();
        chooseStyle("Demo", "CryptCell", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(out + "Crypt.esp"));

        const dg::history::RunsList list = dg::history::RunsFile((prog + "dungeon-generator-runs.jsonl").toStdString()).read();
        QCOMPARE(list.runs.size(), 1);
        const dg::history::RunRecord &r = list.runs[0];
        QCOMPARE(r.result, dg::history::Result::Made);
        QCOMPARE(r.outputSize, QFileInfo(out + "Crypt.esp").size());
        QCOMPARE(r.source, QStringLiteral("window"));
        QCOMPARE(r.choices.style, QStringLiteral("Demo"));
        QCOMPARE(r.choices.deleteTemporaryFiles, true);
        QCOMPARE(r.choices.show, QStringLiteral("hide"));
        QVERIFY(r.generatorCommand.startsWith(prog + "dungeon-demo "));
        QVERIFY(r.batchFile.contains("demo-assemble"));
        QVERIFY(r.generatorOutput.captured);
        QStringList phases;
        for (const auto &p : r.phases)
            phases << p.name;
        QCOMPARE(phases, (QStringList{"preparing", "generator", "settling", "wrapping", "batch", "cleaning"}));

        QVERIFY(openRunsWithTheKey());
        QCOMPARE(runs()->windowTitle(), QStringLiteral("Runs"));
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(cell(0, 1), QStringLiteral("Demo"));
        QCOMPARE(cell(0, 2), QStringLiteral("CryptCell"));
        QCOMPARE(cell(0, 3), out + "Crypt.esp");
        QCOMPARE(cell(0, 4), QStringLiteral("made"));
        QVERIFY(details()->toPlainText().contains("Result: made"));
        QVERIFY(details()->toPlainText().contains("Generator output"));
        QVERIFY(QFontInfo(details()->font()).fixedPitch());
        for (const char *name : {"btnUseChoices", "btnOpenOutputFolder", "btnCopyCommandLine", "btnCopyGeneratorCommand"}) {
            QVERIFY2(!button(name)->accessibleName().isEmpty(), name);
            QVERIFY2(button(name)->text().contains('&'), name); // a key: Alt and the marked letter
        }
        QVERIFY(!table()->accessibleName().isEmpty());
        QVERIFY(!details()->accessibleName().isEmpty());

        QTest::keyClick(runs(), Qt::Key_Escape);
        QTRY_VERIFY(!runs()->isVisible());
    }

    // The run in progress is the first row, and its output grows there while it runs.
    void theRunInProgressIsTheFirstRow() {
        // Each wait ends after a minute at the latest, should the test be gone.
        addScriptStyle("Slow", "echo 'first step'\n"
                               "i=0; while [ ! -f more ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                               "echo 'second step' >&2\n"
                               "i=0; while [ ! -f release ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n");
        openWindow();
        chooseStyle("Slow", "CryptCell", out + "Crypt.esp", false);
        bool checked = false;
        onStatus([](const QString &t) { return t.startsWith("Creating .TXT files...#"); }, [&] {
            w->showRuns();
            QTRY_COMPARE(cell(0, 4), QStringLiteral("running"));
            QVERIFY(!button("btnUseChoices")->isEnabled());
            table()->selectRow(0);
            QTRY_VERIFY(details()->toPlainText().contains("first step"));
            QVERIFY(!details()->toPlainText().contains("second step"));
            writeFile(out + "more", "");
            QTRY_VERIFY(details()->toPlainText().contains("first step\nsecond step"));
            checked = true;
            w->sbtAbort->click();
        });
        w->sbtDoIt->click();
        QVERIFY(checked);
        QTRY_COMPARE(cell(0, 4), QStringLiteral("aborted"));
        QCOMPARE(table()->rowCount(), 1);
        QVERIFY(details()->toPlainText().contains("Ended in phase: generator"));
    }

    // "Use these choices" sets the window as a user would; a style that no longer exists
    // changes nothing and says why. The copies and the folder go where they should.
    void theActions() {
        writeFile(prog + "dungeon-generator.ini", "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n"
                                                  "[Other]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
        const dg::history::RunsFile file((prog + "dungeon-generator-runs.jsonl").toStdString());
        dg::history::RunRecord gone = dg::test::fullRecord();
        gone.choices.style = "Removed";
        QCOMPARE(file.append(gone), QString());
        dg::history::RunRecord demo = dg::test::fullRecord(QStringLiteral("Cell B"));
        demo.choices.outputFile = out + "Again.esp";
        demo.choices.levels = "7";
        demo.choices.noMonsters = true;
        QCOMPARE(file.append(demo), QString());
        openWindow();
        chooseStyle("Other", "Before", out + "Before.esp", false);
        w->showRuns();
        QCOMPARE(table()->rowCount(), 2);
        table()->selectRow(0);
        QTRY_VERIFY(button("btnUseChoices")->isEnabled());
        button("btnUseChoices")->click();
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(w->edtDungeonStyle->text(), QStringLiteral("Demo"));
        QCOMPARE(w->edtBaseCellName->text(), QStringLiteral("Cell B"));
        QCOMPARE(w->edtFileName->text(), out + "Again.esp");
        QCOMPARE(w->edtNumberOfLevels->text(), QStringLiteral("7"));
        QCOMPARE(w->edtNumberOfCells->text(), QStringLiteral("3"));
        QVERIFY(w->cbxT->isChecked());
        QVERIFY(w->cbxM->isChecked());
        QVERIFY(w->cbxC->isChecked());
        QVERIFY(!w->cbxNT->isChecked());
        QVERIFY(w->cbxDeleteTempfiles->isChecked());
        QCOMPARE(w->batchShowCmd(), std::uint16_t(6));
        QVERIFY(w->sbtDoIt->isEnabled());
        QCOMPARE(w->runRequest().styleName, std::string("Demo"));

        table()->selectRow(1);
        button("btnUseChoices")->click();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.contains("\"Removed\" no longer exists"), qPrintable(boxes[0].text));
        QCOMPARE(w->edtBaseCellName->text(), QStringLiteral("Cell B")); // nothing changed

        table()->selectRow(0);
        button("btnCopyCommandLine")->click();
        const QString expected =
            *dg::history::repeatCommandLine(*runs()->runAt(0), QCoreApplication::applicationFilePath().toStdString());
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
        button("btnCopyGeneratorCommand")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), demo.generatorCommand);

        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "openUrl");
        struct Unset {
            ~Unset() { QDesktopServices::unsetUrlHandler("file"); }
        } unset;
        button("btnOpenOutputFolder")->click();
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(QDir(out).absolutePath())});
        table()->selectRow(1); // its folder /out/ is no folder here
        button("btnOpenOutputFolder")->click();
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes[1].text.contains("does not exist"), qPrintable(boxes[1].text));
    }

    // A runs file that cannot be written: the run works and ends as before, and the
    // window says plainly that runs are not being recorded, and why.
    void runsThatCannotBeRecorded() {
        QVERIFY(QDir().mkpath(prog + "dungeon-generator-runs.jsonl")); // a folder in its place
        openWindow();
        chooseStyle("Demo", "CryptCell", out + "Crypt.esp", true);
        w->sbtDoIt->click();
        QVERIFY(QFile::exists(out + "Crypt.esp"));
        verifyIdle();
        QCOMPARE(boxes.size(), 0);
        w->showRuns();
        QLabel *problem = dg::test::control<QLabel>(*runs(), "lblRunsProblem");
        QVERIFY(problem->isVisible());
        QVERIFY2(problem->text().contains("Runs are not being recorded"), qPrintable(problem->text()));
        // The run is still shown while the program runs.
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(cell(0, 4), QStringLiteral("made"));
    }
};

QTEST_MAIN(RunsWindowTest)
#include "runs_window_test.moc"
