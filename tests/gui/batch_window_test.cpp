// The Generate several window on the real main window, offscreen: Ctrl+G, the list's
// checks, pasted and numbered rows, three runs of the demo generator, a failing row
// with the batch going on or stopping, "Stop after this run", Esc as Abort, and closing
// the program during the runs.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "gui/batch_window.h"
#include "gui/question_box.h"
#include "tests/support/run_fixture.h"

using dg::test::copyTool;
using dg::test::readAll;
using dg::test::writeFile;

class BatchWindowTest : public dg::test::RunFixture {
    Q_OBJECT

    QList<dg::MessageBoxRequest> questions;
    bool answer = true;

    template <class T> T *in(const char *name) { return dg::test::control<T>(*w->batchWindow(), name); }

    dg::BatchWindow *openBatch() {
        QTest::keyClick(w->windowHandle(), Qt::Key_G, Qt::ControlModifier);
        dg::BatchWindow *b = w->batchWindow();
        if (b)
            (void)QTest::qWaitFor([b] { return b->isVisible(); }, 5000);
        return b;
    }

    // A style whose generator writes its batch file at once, except for the cell "Bad"
    // (ends without it) and the cell "Slow" (waits for the file "go" first).
    void addScriptStyle() {
        writeFile(prog + "script.sh",
                  "#!/bin/sh\n"
                  "if [ \"$3\" = Bad ]; then echo 'no luck for Bad' >&2; exit 3; fi\n"
                  "if [ \"$3\" = Slow ]; then i=0; while [ ! -f go ] && [ $i -lt 1200 ]; do sleep 0.05; "
                  "i=$((i+1)); done; fi\n"
                  "echo x > list.txt\n"
                  "echo \"echo map > '$1.esp'\" > run_it.bat\n",
                  true);
        writeFile(prog + "script.ini", "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
        QFile settings(prog + "dungeon-generator.ini");
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[Script]\r\nprogram=script.sh\r\ninifile=script.ini\r\n");
    }

    void useStyle(const QString &style) {
        const int index = w->lbxDungeonStyle->allItems().indexOf(style);
        QVERIFY(index >= 0);
        w->selectStyle(index);
    }

    QStringList results() { return w->batchWindow()->resultTexts(); }

    // No run, and the controls of the idle state back (Generate itself waits for the
    // main window's own cell name and output file, which the rows do not fill in).
    void verifyBatchIdle() {
        QVERIFY(!w->isRunning());
        QVERIFY(!w->isBatchRunning());
        QVERIFY(!w->sbtAbort->isEnabled());
        QVERIFY(w->sbtExit->isEnabled());
        QVERIFY(w->lbxDungeonStyle->isEnabled());
        QVERIFY(w->edtBaseCellName->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(w->StatusBar->simpleText().isEmpty());
        QVERIFY(in<QPushButton>("btnStart")->isEnabled());
        QVERIFY(!in<QPushButton>("btnAbort")->isEnabled());
    }

private slots:
    void init() {
        makeFolders();
        copyTool(DEMO_GENERATOR, prog + "dungeon-demo");
        copyTool(DEMO_ASSEMBLE, prog + "demo-assemble");
        writeFile(prog + "dungeon-demo.ini", readAll(DEMO_INIFILE));
        writeFile(prog + "dungeon-generator.ini", "[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
        addScriptStyle();
        questions.clear();
        answer = true;
        dg::setQuestionHook([this](const dg::MessageBoxRequest &r) {
            questions << r;
            return answer;
        });
        openWindow();
        w->activateWindow();
    }

    void cleanup() {
        if (tmp)
            writeFile(out + "go", "");
        dg::setQuestionHook({});
        closeWindow();
    }

    void ctrlGOpensItAndEveryControlIsNamed() {
        dg::BatchWindow *b = openBatch();
        QVERIFY(b);
        QCOMPARE(b->windowTitle(), QString("Generate several"));
        for (QWidget *c : b->findChildren<QWidget *>())
            if (c->focusPolicy() != Qt::NoFocus && !c->objectName().isEmpty() && !c->objectName().startsWith("qt_"))
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        QVERIFY(!in<QProgressBar>("prgBatch")->accessibleName().isEmpty());
        b->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b));
        QTest::keyClick(b->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!b->isVisible());
    }

    // Pasted lines: empty and blank lines passed over, a line without a tab named; a
    // paste of 10,000 rows is taken whole.
    void pastedLines() {
        dg::BatchWindow *b = openBatch();
        QVERIFY(b);
        b->pasteLines("A\t/o/a.esp\r\n\r\n   \r\nno tab here\nB \t /o/b.esp\n");
        QCOMPARE(b->rows(), (std::vector<dg::run::BatchRow>{{"A", "/o/a.esp"}, {"B", "/o/b.esp"}}));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.contains("Line 4"), qPrintable(boxes[0].text));
        QString many;
        for (int i = 0; i < 10000; ++i)
            many += QString("Cell%1\t/o/c%1.esp\n").arg(i);
        b->setRows({});
        b->pasteLines(many);
        QCOMPARE(in<QTableWidget>("tblRuns")->rowCount(), 10000);
        QCOMPARE(b->rows().back(), (dg::run::BatchRow{"Cell9999", "/o/c9999.esp"}));
    }

    // The list is checked before the first run: the rows that need mending are named
    // and nothing runs; output files that exist need a yes.
    void checksBeforeTheFirstRun() {
        useStyle("Script");
        dg::BatchWindow *b = openBatch();
        QVERIFY(b);
        writeFile(out + "there.esp", "old");
        b->setRows({{"", (out + "e.esp").toStdString()},
                    {"Blank", (out + "with blank.esp").toStdString()},
                    {"First", (out + "same.esp").toStdString()},
                    {"Second", (out + "same").toStdString()},
                    {"Rel", "relative.esp"},
                    {"Fine", (out + "fine.esp").toStdString()}});
        in<QPushButton>("btnStart")->click();
        QCOMPARE(boxes.size(), 1);
        const QString text = boxes[0].text;
        for (const char *part : {"Row 1: the base cell name is empty", "Row 2:", "Row 4: writes the same output file as row 3",
                                 "Row 5: the output file relative.esp is not a full path"})
            QVERIFY2(text.contains(part), qPrintable(text));
        QVERIFY(!text.contains("Row 6"));
        QVERIFY(!QFile::exists(out + "fine.esp"));
        QVERIFY(w->StatusBar->simpleText().isEmpty());

        b->setRows({{"Fine", (out + "fine.esp").toStdString()}, {"There", (out + "there").toStdString()}});
        answer = false;
        in<QPushButton>("btnStart")->click();
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions[0].text.contains("Row 2: " + out + "there.esp exists already"), qPrintable(questions[0].text));
        QVERIFY(!QFile::exists(out + "fine.esp"));
        answer = true;
        in<QPushButton>("btnStart")->click();
        QCOMPARE(results(), (QStringList{"made", "made"}));
        // The run ends as soon as the file is there; its line may follow a moment later.
        QTRY_COMPARE(readAll(out + "there.esp").trimmed(), QByteArray("map"));
    }

    // Three numbered rows run by the demo generator, one after another, through the
    // window's run; the window shows which run of how many is going.
    void threeDemoRuns() {
        useStyle("Demo");
        w->edtFileName->setText(out + "maps/crypt.esp");
        w->cbxDeleteTempfiles->setChecked(true);
        dg::BatchWindow *b = openBatch();
        QVERIFY(b);
        in<QLineEdit>("edtNumberBase")->setText("Crypt");
        in<QSpinBox>("spnFirst")->setValue(9);
        in<QSpinBox>("spnCount")->setValue(3);
        in<QPushButton>("btnNumber")->click();
        QCOMPARE(b->rows(), (std::vector<dg::run::BatchRow>{{"Crypt09", (out + "maps/crypt09.esp").toStdString()},
                                                            {"Crypt10", (out + "maps/crypt10.esp").toStdString()},
                                                            {"Crypt11", (out + "maps/crypt11.esp").toStdString()}}));
        QVERIFY(in<QProgressBar>("prgBatch")->text().isEmpty() || !in<QProgressBar>("prgBatch")->isTextVisible());
        QStringList progress;
        onStatus([](const QString &t) { return t.startsWith("Run 2 of 3: "); },
                 [&] {
                     const auto *bar = in<QProgressBar>("prgBatch");
                     progress << in<QLabel>("lblProgress")->text() << (bar->isTextVisible() ? bar->text() : QString());
                 });
        in<QPushButton>("btnStart")->click();

        QCOMPARE(results(), (QStringList{"made", "made", "made"}));
        QCOMPARE(b->summaryText(), QString("3 of 3 made."));
        for (const char *file : {"crypt09.esp", "crypt10.esp", "crypt11.esp"})
            QVERIFY2(readAll(out + "maps/" + file).startsWith("DEMO-ESP"), file);
        QVERIFY(!QFile::exists(out + "maps/list.txt")); // each run deleted its helper files
        QCOMPARE(progress, (QStringList{"Run 2 of 3: Crypt10", "Run 2 of 3"}));
        QVERIFY(sawStatusStartingWith("Run 1 of 3: Creating .TXT files...#"));
        QVERIFY(sawStatusStartingWith("Run 3 of 3: Creating .ESP files...#"));
        QVERIFY(boxes.isEmpty());
        verifyBatchIdle();
        // Each run is on record, as a run of Generate is.
        const QList<QByteArray> records = readAll(prog + "dungeon-generator-runs.jsonl").split('\n');
        QCOMPARE(records.size(), 4);
        for (int r = 0; r < 3; ++r) {
            const QByteArray cell = "\"baseCellName\":\"Crypt" + QByteArray::number(9 + r).rightJustified(2, '0') + "\"";
            QVERIFY2(records[r].contains("\"result\":\"made\"") && records[r].contains(cell), records[r]);
        }
        QVERIFY(in<QPushButton>("btnStart")->isEnabled());
    }

    // A run that fails: the batch goes on, or stops, as chosen; the summary names the
    // failure; no error box holds the batch up.
    void failingRow_data() {
        QTest::addColumn<bool>("stopOnFailure");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("goes on") << false << QStringList{"made", "failed", "made"};
        QTest::newRow("stops") << true << QStringList{"made", "failed", "not started"};
    }
    void failingRow() {
        QFETCH(bool, stopOnFailure);
        QFETCH(QStringList, expected);
        useStyle("Script");
        dg::BatchWindow *b = openBatch();
        QVERIFY(b);
        b->setRows({{"Good", (out + "a.esp").toStdString()},
                    {"Bad", (out + "b.esp").toStdString()},
                    {"Good", (out + "sub/c.esp").toStdString()}});
        in<QCheckBox>("cbxStopOnFailure")->setChecked(stopOnFailure);
        in<QPushButton>("btnStart")->click();
        const QStringList got = results();
        QCOMPARE(got.size(), 3);
        QCOMPARE(got[0], expected[0]);
        QVERIFY2(got[1].startsWith("failed: ") && got[1].contains("no luck for Bad"), qPrintable(got[1]));
        QCOMPARE(got[2], expected[2]);
        QCOMPARE(QFile::exists(out + "sub/c.esp"), !stopOnFailure);
        QVERIFY(boxes.isEmpty());
        QVERIFY(b->summaryText().contains("1 failed"));
        verifyBatchIdle();
    }

    // "Stop after this run" lets the first run finish; Esc ends the second run's
    // watching and the batch. Finished runs keep their files; the rest never start.
    void stopAndAbort() {
        useStyle("Script");
        dg::BatchWindow *b = openBatch();
        QVERIFY(b);
        const std::vector<dg::run::BatchRow> rows{{"One", (out + "one.esp").toStdString()},
                                                  {"Slow", (out + "two.esp").toStdString()},
                                                  {"Three", (out + "three.esp").toStdString()}};
        b->setRows(rows);
        onStatus([](const QString &t) { return t.startsWith("Run 1 of 3: "); },
                 [&] { in<QPushButton>("btnStopAfter")->click(); });
        in<QPushButton>("btnStart")->click();
        QCOMPARE(results(), (QStringList{"made", "not started", "not started"}));
        QVERIFY(b->summaryText().contains("2 not started"));
        QVERIFY(QFile::exists(out + "one.esp"));
        QVERIFY(!QFile::exists(out + "two.esp"));

        QFile::remove(out + "one.esp");
        onStatus([](const QString &t) { return t.startsWith("Run 2 of 3: Creating .TXT files"); }, [&] {
            b->activateWindow();
            QTest::keyClick(b, Qt::Key_Escape);
        });
        in<QPushButton>("btnStart")->click();
        QCOMPARE(results(), (QStringList{"made", "aborted", "not started"}));
        QVERIFY(b->isVisible()); // Esc during the runs aborts; it does not close
        QVERIFY(!QFile::exists(out + "three.esp"));
        verifyBatchIdle();
    }

    // Closing the program during the runs asks first: No goes on, Yes aborts and closes.
    void closingDuringTheRunsAsks() {
        useStyle("Script");
        dg::BatchWindow *b = openBatch();
        QVERIFY(b);
        b->setRows({{"Slow", (out + "one.esp").toStdString()}, {"Two", (out + "two.esp").toStdString()}});
        bool closedAfterNo = true;
        onStatus([](const QString &t) { return t.startsWith("Run 1 of 2: Creating .TXT files"); }, [&] {
            answer = false;
            w->close();
            closedAfterNo = !w->isVisible();
            answer = true;
            writeFile(out + "go", "");
        });
        onStatus([](const QString &t) { return t.startsWith("Run 2 of 2: Constructing"); }, [&] { w->close(); });
        in<QPushButton>("btnStart")->click();
        QVERIFY(!closedAfterNo);
        QCOMPARE(questions.size(), 2);
        QCOMPARE(results(), (QStringList{"made", "aborted"}));
        QTRY_VERIFY(!w->isVisible());
    }
};

QTEST_MAIN(BatchWindowTest)
#include "batch_window_test.moc"
