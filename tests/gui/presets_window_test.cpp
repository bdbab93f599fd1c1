// The Presets window on the real main window, offscreen: Ctrl+E and Esc, saving the
// window's choices (asking before a preset is replaced), applying a preset with the
// events a person's clicks and typing raise, a preset whose style is gone, renaming
// and deleting, and no applying during a run.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <set>

#include "gui/presets_window.h"
#include "gui/question_box.h"
#include "settings/presets.h"
#include "tests/support/run_fixture.h"

using dg::test::readAll;
using dg::test::writeFile;

namespace {

// The names of the signals that an object emitted, each once, while it was watched.
class SignalNames : public QObject {
public:
    // Puts a spy on the signals of the watched object's class and of its base classes, so that two
    // ways of changing a control can be compared by the signals they raise. Only signals sent
    // after construction count.
    explicit SignalNames(QObject *watched) {
        const QMetaObject *meta = watched->metaObject();
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() != QMetaMethod::Signal || m.name() == "destroyed" || m.name() == "objectNameChanged")
                continue;
            // The string form of a signal starts with the digit 2, as the SIGNAL() macro writes
            // it; without it QSignalSpy would refuse the name. clicked() and clicked(bool) are two
            // entries here with one name, which the set in names() merges.
            auto *spy = new QSignalSpy(watched, ("2" + m.methodSignature()).constData());
            spies.emplace_back(QString::fromLatin1(m.name()), spy);
        }
    }
    ~SignalNames() override {
        for (auto &[name, spy] : spies)
            delete spy;
    }
    std::set<QString> names() const {
        std::set<QString> out;
        for (const auto &[name, spy] : spies)
            if (!spy->isEmpty())
                out.insert(name);
        return out;
    }

private:
    std::vector<std::pair<QString, QSignalSpy *>> spies;
};

} // namespace

// Each test starts from the files init() writes and a fresh main window, and reaches the Presets
// window through Ctrl+E. Questions and messages are collected in lists, so that a test can check
// how many came and what they said.
class PresetsWindowTest : public dg::test::RunFixture {
    Q_OBJECT

    QList<dg::MessageBoxRequest> questions;
    // The reply the question hook gives, true for yes. The hook reads it at the time of the
    // question, so a test can change it between two clicks.
    bool answer = true;

    QString presetsFile() const { return prog + "dungeon-generator-presets.ini"; }

    // Returns null when the key opened nothing, hence the QVERIFY(p) in the tests. The wait's
    // result is dropped: after five seconds the pointer comes back even if the window is still not
    // visible.
    dg::PresetsWindow *openPresets() {
        QTest::keyClick(w->windowHandle(), Qt::Key_E, Qt::ControlModifier);
        dg::PresetsWindow *p = w->presetsWindow();
        if (p)
            (void)QTest::qWaitFor([p] { return p->isVisible(); }, 5000);
        return p;
    }

    template <class T> T *in(dg::PresetsWindow *p, const char *name) { return dg::test::control<T>(*p, name); }

    void select(dg::PresetsWindow *p, const QString &name) {
        auto *list = in<QListWidget>(p, "lstPresets");
        const auto items = list->findItems(name, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(name));
        list->setCurrentItem(items.first());
    }

    // The controls' state as a person sees it.
    QStringList state() const {
        // Eight texts, compared as one list. The sixth packs five boxes into digits in the order
        // T, M, C, NT, delete: 11001 means T, M and delete ticked, C and NT not.
        return {w->edtDungeonStyle->text(),
                QString::number(w->lbxDungeonStyle->itemIndex()),
                w->edtNumberOfCells->text(),
                w->edtNumberOfLevels->text(),
                w->edtStartLevel->text(),
                QString("%1%2%3%4%5")
                    .arg(w->cbxT->isChecked())
                    .arg(w->cbxM->isChecked())
                    .arg(w->cbxC->isChecked())
                    .arg(w->cbxNT->isChecked())
                    .arg(w->cbxDeleteTempfiles->isChecked()),
                QString::number(w->rgpShowBatchProcesses->itemIndex()),
                QString::number(w->batchShowCmd())};
    }

private slots:
    void init() {
        makeFolders();
        // Written before openWindow(), so that the window starts with these styles: Demo at index
        // 0 and Other at index 1. NumberOfCells=2 turns up again in what saveAsksBeforeReplacing()
        // expects.
        writeFile(prog + "dungeon-generator.ini", "[Demo]\r\nprogram=demo\r\ninifile=demo.ini\r\n"
                                                  "[Other]\r\nprogram=other\r\ninifile=other.ini\r\n"
                                                  "[settings]\r\nNumberOfCells=2\r\n");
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
        dg::setQuestionHook({});
        closeWindow();
    }

    void ctrlEOpensItEscClosesIt() {
        dg::PresetsWindow *p = openPresets();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QString("Presets"));
        // Every control has a name for assistive technology.
        for (QWidget *c : p->findChildren<QWidget *>())
            if (c->focusPolicy() != Qt::NoFocus && !c->objectName().startsWith("qt_"))
                QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        QTest::keyClick(p->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!p->isVisible());
        // Opened again, it is the same window, and shows the file as it is now.
        writeFile(presetsFile(), "[Later]\r\nflagT=1\r\n");
        // The same pointer shows that Esc only hid the window. init() writes no presets file, so
        // the one entry must come from the file written while the window was closed, read anew on
        // opening.
        QCOMPARE(openPresets(), p);
        QCOMPARE(in<QListWidget>(p, "lstPresets")->count(), 1);
    }

    // The window's choices saved as the [settings] section would write them; a name
    // that is there already is replaced only after a yes.
    void saveAsksBeforeReplacing() {
        w->selectStyle(1); // Other
        w->cbxM->setChecked(true);
        w->edtNumberOfLevels->setText("12");
        w->rgpShowBatchProcesses->setItemIndex(1);
        dg::PresetsWindow *p = openPresets();
        QVERIFY(p);
        in<QLineEdit>(p, "edtPresetName")->setText("  Deep crypts ");
        in<QPushButton>(p, "btnSave")->click();
        QVERIFY(questions.isEmpty());
        // Compared byte for byte: key order, CRLF line ends and values the test never touched,
        // such as NumberOfCells=2 from init(), all count.
        const QByteArray saved = "[Deep crypts]\r\nStyle=Other\r\nNumberOfCells=2\r\nNumberOfLevels=12\r\n"
                                 "StartLevel=0\r\nflagT=0\r\nflagM=1\r\nflagC=0\r\nflagNT=0\r\n"
                                 "DeleteTempFiles=0\r\nShowBatchProcesses=1\r\n";
        QCOMPARE(readAll(presetsFile()), saved);
        QCOMPARE(in<QListWidget>(p, "lstPresets")->currentItem()->text(), QString("Deep crypts"));

        w->cbxM->setChecked(false);
        answer = false;
        // Names are matched without regard to case, so this one meets the stored preset. The
        // question quotes the stored spelling; after a yes the section takes the typed one, and
        // the list still has one entry.
        in<QLineEdit>(p, "edtPresetName")->setText("DEEP CRYPTS");
        in<QPushButton>(p, "btnSave")->click();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions[0].text.contains("Deep crypts"));
        QCOMPARE(readAll(presetsFile()), saved); // No: nothing changed
        answer = true;
        in<QPushButton>(p, "btnSave")->click();
        QCOMPARE(questions.size(), 2);
        QVERIFY(readAll(presetsFile()).startsWith("[DEEP CRYPTS]\r\nStyle=Other\r\n"));
        QVERIFY(readAll(presetsFile()).contains("flagM=0\r\n"));
        QCOMPARE(in<QListWidget>(p, "lstPresets")->count(), 1);

        // A name that the file cannot keep is refused with a message; nothing is written.
        boxes.clear();
        in<QLineEdit>(p, "edtPresetName")->setText(QString(201, 'x'));
        in<QPushButton>(p, "btnSave")->click();
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.contains("200"));
        QCOMPARE(in<QListWidget>(p, "lstPresets")->count(), 1);
    }

    // Applying sets each control as a click or typing would, with the same signals;
    // a missing key leaves its control as it is.
    void applyRaisesThePersonsEvents() {
        // Style is in lower case and must still find Other. NumberOfLevels, flagM and flagNT are
        // missing, so their controls have to stay as they are.
        writeFile(presetsFile(), "[Wide]\r\nStyle=other\r\nNumberOfCells=7\r\nStartLevel=25\r\n"
                                 "flagT=1\r\nflagC=0\r\nDeleteTempFiles=1\r\nShowBatchProcesses=2\r\n");
        // The style, T, C and the show mode start at other values than the preset's, so applying
        // has to change them; a control already at its value could raise fewer signals than a
        // click. flagC=0 clears a ticked box, which covers that direction as well.
        w->selectStyle(0);
        w->cbxT->setChecked(false);
        w->cbxM->setChecked(true);
        w->cbxC->setChecked(true);
        w->edtNumberOfLevels->setText("3");
        w->rgpShowBatchProcesses->setItemIndex(0);

        // What a person's input raises: a click on a box and on a show mode, typing
        // into a number field, a click on a style.
        std::set<QString> clickBox, clickRadio, typing, styleClick;
        {
            // A spare box keeps the measuring away from the real controls. It is declared before
            // names, so it is destroyed after the spies that watch it.
            QCheckBox spare("spare", w.get());
            spare.show();
            SignalNames names(&spare);
            QTest::mouseClick(&spare, Qt::LeftButton);
            clickBox = names.names();
        }
        {
            // A radio button is measured in its real group, because choosing one also clears the
            // other. Going back to item 0 afterwards makes the preset's item 2 a change again.
            SignalNames names(w->rgpShowBatchProcesses->button(1));
            QTest::mouseClick(w->rgpShowBatchProcesses->button(1), Qt::LeftButton);
            clickRadio = names.names();
            w->rgpShowBatchProcesses->setItemIndex(0);
        }
        {
            // The old text is set before watching begins and selected after, so the pattern is
            // typing over a selection, with the selection's own signal included.
            QLineEdit spare(w.get());
            spare.show();
            spare.setText("3");
            SignalNames names(&spare);
            spare.selectAll();
            QTest::keyClicks(&spare, "12");
            typing = names.names();
        }
        {
            SignalNames names(w->lbxDungeonStyle);
            const QRect row = w->lbxDungeonStyle->visualItemRect(w->lbxDungeonStyle->item(1));
            QTest::mouseClick(w->lbxDungeonStyle->viewport(), Qt::LeftButton, {}, row.center());
            styleClick = names.names();
            QCOMPARE(w->edtDungeonStyle->text(), QString("Other"));
            w->selectStyle(0);
        }
        // Without these, two empty sets would count as equal and the comparisons below could pass
        // with no signal raised at all.
        QVERIFY(clickBox.count("clicked") && clickBox.count("toggled"));
        QVERIFY(typing.count("textEdited"));

        SignalNames t(w->cbxT), m(w->cbxM), c(w->cbxC), del(w->cbxDeleteTempfiles), show(w->rgpShowBatchProcesses->button(2)),
            cells(w->edtNumberOfCells), start(w->edtStartLevel), levels(w->edtNumberOfLevels), style(w->lbxDungeonStyle);
        QSignalSpy styleEcho(w->edtDungeonStyle, &QLineEdit::textChanged);
        dg::PresetsWindow *p = openPresets();
        QVERIFY(p);
        select(p, "Wide");
        in<QPushButton>(p, "btnApply")->click();
        // The message may be worked out even when the check holds, so boxes[0] is read only if
        // there is a box.
        QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes[0].text));

        // From the preset come Other, 7, 25, T on, C off, delete on and item 2. Kept are 3 levels
        // and M on.
        QCOMPARE(state(), (QStringList{"Other", "1", "7", "3", "25", "11001", "2", "5"}));
        QCOMPARE(t.names(), clickBox);
        QCOMPARE(c.names(), clickBox);
        QCOMPARE(del.names(), clickBox);
        QCOMPARE(m.names(), std::set<QString>{}); // no flagM: left as it was
        QCOMPARE(show.names(), clickRadio);
        // Where the caret ends depends on the texts' lengths, not on how they came.
        const auto joined = [](std::set<QString> names) {
            names.erase("cursorPositionChanged");
            return QStringList(names.begin(), names.end()).join(' ');
        };
        QCOMPARE(joined(cells.names()), joined(typing));
        QCOMPARE(joined(start.names()), joined(typing));
        QCOMPARE(levels.names(), std::set<QString>{});
        // The selection's own signals, as the click raised them (not the mouse's).
        for (const QString &name : styleClick)
            if (name.endsWith("Changed"))
                QVERIFY2(style.names().count(name), qPrintable(name));
        QCOMPARE(styleEcho.size(), 1);
        QVERIFY(in<QLabel>(p, "lblStatus")->text().contains("Wide"));
    }

    // A preset that the window cannot take changes nothing and says why.
    void presetThatCannotBeAppliedChangesNothing_data() {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("message");
        QTest::newRow("style gone") << QByteArray("Style=Vanished\r\nflagT=1\r\n") << "\"Vanished\"";
        // flagT=1 comes before the bad value, so applying key by key would already have set T when
        // the error showed, and state() would differ.
        QTest::newRow("unreadable number") << QByteArray("flagT=1\r\nNumberOfCells=lots\r\n") << "NumberOfCells=lots";
        QTest::newRow("too many cells") << QByteArray("flagT=1\r\nNumberOfCells=100\r\n") << "100";
        QTest::newRow("negative start") << QByteArray("flagT=1\r\nStartLevel=-1\r\n") << "-1";
    }
    void presetThatCannotBeAppliedChangesNothing() {
        QFETCH(QByteArray, section);
        QFETCH(QString, message);
        writeFile(presetsFile(), "[Bad]\r\n" + section);
        w->selectStyle(0);
        const QStringList before = state();
        dg::PresetsWindow *p = openPresets();
        QVERIFY(p);
        select(p, "Bad");
        in<QPushButton>(p, "btnApply")->click();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.contains(message), qPrintable(boxes[0].text));
        QVERIFY(boxes[0].text.contains("nothing was changed"));
        QCOMPARE(state(), before);
    }

    void renameAndDelete() {
        writeFile(presetsFile(), "[One]\r\nflagT=1\r\n[Two]\r\nflagM=1\r\n");
        dg::PresetsWindow *p = openPresets();
        QVERIFY(p);
        select(p, "One");
        QCOMPARE(in<QLineEdit>(p, "edtPresetName")->text(), QString("One"));
        // Onto another preset's name: refused.
        in<QLineEdit>(p, "edtPresetName")->setText("two");
        in<QPushButton>(p, "btnRename")->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(readAll(presetsFile()), QByteArray("[One]\r\nflagT=1\r\n[Two]\r\nflagM=1\r\n"));
        // Signs with a meaning in ini files, such as the semicolon, the equals sign and the
        // brackets, must stay part of the name. The renamed section moves to the end of the file,
        // so Two comes first afterwards.
        in<QLineEdit>(p, "edtPresetName")->setText("Uno; a=b [x]");
        in<QPushButton>(p, "btnRename")->click();
        QCOMPARE(readAll(presetsFile()), QByteArray("[Two]\r\nflagM=1\r\n[Uno; a=b [x]]\r\nflagT=1\r\n"));
        QCOMPARE(in<QListWidget>(p, "lstPresets")->currentItem()->text(), QString("Uno; a=b [x]"));

        // Delete asks first: No keeps it; Yes (here through the Delete key) deletes.
        answer = false;
        in<QPushButton>(p, "btnDelete")->click();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions[0].text.contains("Uno; a=b [x]"));
        QCOMPARE(in<QListWidget>(p, "lstPresets")->count(), 2);
        answer = true;
        auto *list = in<QListWidget>(p, "lstPresets");
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(questions.size(), 2);
        QCOMPARE(readAll(presetsFile()), QByteArray("[Two]\r\nflagM=1\r\n"));
        QCOMPARE(list->count(), 1);
    }

    // During a run a preset is not applied: the button is off and the main window
    // refuses.
    void noApplyingDuringARun() {
        // The script keeps the run going until a file named release appears in its current folder,
        // or for at most 1200 rounds of 0.05 seconds, about a minute, so a failed test does not
        // hang on it.
        writeFile(prog + "wait.sh",
                  "#!/bin/sh\ni=0\nwhile [ ! -f release ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n", true);
        writeFile(prog + "wait.ini", "[files]\r\n");
        QFile settings(prog + "dungeon-generator.ini");
        QVERIFY(settings.open(QIODevice::Append));
        settings.write("[Wait]\r\nprogram=wait.sh\r\ninifile=wait.ini\r\n");
        settings.close();
        writeFile(presetsFile(), "[P]\r\nflagT=1\r\n");
        // init() opened the window before the Wait section was added, so it is closed and opened
        // again to pick up the new style.
        closeWindow();
        dg::setMessageBoxHook([this](const dg::MessageBoxRequest &r) { boxes << r; });
        openWindow();
        dg::PresetsWindow *p = openPresets();
        QVERIFY(p);
        select(p, "P");
        QVERIFY(in<QPushButton>(p, "btnApply")->isEnabled());
        chooseStyle("Wait", "Cell", out + "x.esp", false);
        // A failed QVERIFY inside the callback leaves only the callback. checked turns true after
        // the last of them, so its check after the click catches both a failure and a callback
        // that never ran.
        bool checked = false;
        onStatus([](const QString &t) { return t.startsWith("Creating .TXT files"); }, [&] {
            QVERIFY(!in<QPushButton>(p, "btnApply")->isEnabled());
            // Goes past the disabled button to the main window itself, where a non-empty answer
            // means refusal. The preset has flagT=1, so an unticked box shows that it was not
            // applied.
            QVERIFY(!w->applyPreset(*dg::settings::PresetsFile(presetsFile().toStdString()).read("P")).isEmpty());
            QVERIFY(!w->cbxT->isChecked());
            checked = true;
            writeFile(out + "release", "");
            w->sbtAbort->click();
        });
        w->sbtDoIt->click();
        QVERIFY(checked);
        QVERIFY(in<QPushButton>(p, "btnApply")->isEnabled());
    }
};

QTEST_MAIN(PresetsWindowTest)
#include "presets_window_test.moc"
