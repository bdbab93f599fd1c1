// The main window's keyboard commands, pressed on the real window (offscreen): what
// each key press does in the idle and in the busy state, where the key press goes on
// to, and the About chord.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "gui/about_box.h"
#include "gui/application.h"
#include "gui/main_window.h"
#include "tests/support/main_window.h"

namespace {

// Runs a function on every event that passes an object's event filter.
class EventSpy : public QObject {
public:
    using Watch = std::function<void(QObject *, QEvent *)>;
    EventSpy(QObject *watched, Watch watch) : m_watch(std::move(watch)) { watched->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override {
        m_watch(o, e);
        return false;
    }

private:
    Watch m_watch;
};

// A shown, active main window with a program file in a folder of its own and the
// switches set to a known mix, so that a toggle shows in either direction.
struct Window {
    QTemporaryDir folder;
    std::unique_ptr<dg::test::MainWindow> w;

    // about: the About box the window opens. prepare may lay out the program folder
    // (settings file, generator) first.
    explicit Window(TfrmOvrin *about, const std::function<void(const QString &programDir)> &prepare = {}) {
        if (prepare)
            prepare(folder.path() + QLatin1Char('/'));
        w = std::make_unique<dg::test::MainWindow>(folder.filePath(QStringLiteral("dgen.exe")));
        w->setDialogs({.about = about});
        w->cbxT->setChecked(true);
        w->cbxM->setChecked(false);
        w->cbxC->setChecked(false);
        w->cbxNT->setChecked(true);
        w->cbxDeleteTempfiles->setChecked(false);
        w->rgpShowBatchProcesses->setItemIndex(2);
        w->show();
        w->activateWindow();
    }
    QWidget *widget(const QString &name) const {
        if (name == QLatin1String("radio0"))
            return w->rgpShowBatchProcesses->button(0);
        if (name == QLatin1String("window"))
            return w.get();
        return w->findChild<QWidget *>(name);
    }
    QString nameOf(const QObject *o) const {
        if (o == w->rgpShowBatchProcesses->button(0))
            return QStringLiteral("radio0");
        if (o == w.get())
            return QStringLiteral("window");
        return o ? o->objectName() : QString();
    }
    QList<QCheckBox *> switches() const {
        return {w->cbxT, w->cbxM, w->cbxC, w->cbxNT, w->cbxDeleteTempfiles};
    }
};

[[maybe_unused]] void writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

std::uint16_t showCmdOf(int index) {
    static const std::uint16_t cmd[] = {0, 6, 5}; // hide, minimise, show
    return cmd[index];
}

} // namespace

class MainWindowKeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void commands_data();
    void commands();
#ifndef Q_OS_WIN // a shell-script generator; the keys of a Windows run: tests/windows
    void keysDuringARun();
#endif
    void ctrlCTogglesThenCopies();
    void aboutChord_data();
    void aboutChord();

private:
    QStringList m_boxes; // message boxes that would have opened
    std::unique_ptr<TfrmOvrin> m_about;
};

void MainWindowKeysTest::initTestCase() {
    dg::setMessageBoxHook([this](const dg::MessageBoxRequest &r) { m_boxes << r.text; });
    m_about = std::make_unique<TfrmOvrin>();
}

void MainWindowKeysTest::cleanupTestCase() {
    m_about.reset();
    dg::setMessageBoxHook({});
}

void MainWindowKeysTest::init() {
    m_boxes.clear();
}

void MainWindowKeysTest::commands_data() {
    QTest::addColumn<QString>("start"); // the control that has the focus
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<QStringList>("toggled"); // switches whose state flips
    QTest::addColumn<int>("showMode");        // the chosen item afterwards
    QTest::addColumn<QString>("deliveredTo"); // who gets the key press; "-": not looked at
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("chooser"); // the output file chooser was opened
    QTest::addColumn<bool>("aborted"); // Abort was requested

    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
    const QString edt = QStringLiteral("edtBaseCellName"), radio = QStringLiteral("radio0"),
                  list = QStringLiteral("lbxDungeonStyle");
    const QStringList none;
    auto row = [](const char *name, const QString &start, int key, int mods, bool busy,
                  const QString &focusAfter, const QStringList &toggled, int showMode,
                  const QString &deliveredTo, bool closed = false, bool chooser = false,
                  bool aborted = false) {
        QTest::newRow(name) << start << key << mods << busy << focusAfter << toggled << showMode
                            << deliveredTo << closed << chooser << aborted;
    };

    // Focus commands; during a run their targets are disabled and nothing happens.
    row("Ctrl+D idle", edt, Qt::Key_D, ctrl, false, list, none, 2, edt);
    row("Ctrl+Shift+D idle: focus and toggle", edt, Qt::Key_D, ctrl | shift, false, list,
        {"cbxDeleteTempfiles"}, 2, edt);
    row("Ctrl+Shift+Alt+D idle", edt, Qt::Key_D, ctrl | shift | alt, false, list, {"cbxDeleteTempfiles"}, 2,
        edt);
    row("Ctrl+Shift+D busy", radio, Qt::Key_D, ctrl | shift, true, radio, none, 2, radio);
    row("Ctrl+D busy", radio, Qt::Key_D, ctrl, true, radio, none, 2, radio);
    row("Ctrl+B idle", list, Qt::Key_B, ctrl, false, edt, none, 2, list);
    row("Ctrl+H idle", edt, Qt::Key_H, ctrl, false, "edtNumberOfCells", none, 2, edt);
    row("Ctrl+V idle", edt, Qt::Key_V, ctrl, false, "edtNumberOfLevels", none, 2, edt);
    row("Ctrl+S idle", edt, Qt::Key_S, ctrl, false, "edtStartLevel", none, 2, edt);
    row("Ctrl+B busy", radio, Qt::Key_B, ctrl, true, radio, none, 2, radio);
    row("Ctrl+S busy", radio, Qt::Key_S, ctrl, true, radio, none, 2, radio);

    // Toggles: the focus stays; during a run nothing changes.
    row("Ctrl+T idle", "cbxM", Qt::Key_T, ctrl, false, "cbxM", {"cbxT"}, 2, "cbxM");
    row("Ctrl+M idle", "edtStartLevel", Qt::Key_M, ctrl, false, "edtStartLevel", {"cbxM"}, 2,
        "edtStartLevel");
    row("Ctrl+C idle", edt, Qt::Key_C, ctrl, false, edt, {"cbxC"}, 2, edt);
    row("Ctrl+Y idle", edt, Qt::Key_Y, ctrl, false, edt, {"cbxNT"}, 2, edt);
    row("Ctrl+Alt+T idle", edt, Qt::Key_T, ctrl | alt, false, edt, {"cbxT"}, 2, edt);
    row("Ctrl+N idle: no command", edt, Qt::Key_N, ctrl, false, edt, none, 2, edt);
    row("T alone", edt, Qt::Key_T, 0, false, edt, none, 2, edt);
    row("Ctrl+T busy", radio, Qt::Key_T, ctrl, true, radio, none, 2, radio);
    row("Ctrl+M busy", radio, Qt::Key_M, ctrl, true, radio, none, 2, radio);
    row("Ctrl+C busy", radio, Qt::Key_C, ctrl, true, radio, none, 2, radio);
    row("Ctrl+Y busy", radio, Qt::Key_Y, ctrl, true, radio, none, 2, radio);

    // Show mode, also during a run; only Ctrl+Shift with a main-keyboard 1 to 3.
    row("Ctrl+Shift+1 idle", edt, Qt::Key_1, ctrl | shift, false, edt, none, 0, edt);
    row("Ctrl+Shift+2 idle", edt, Qt::Key_2, ctrl | shift, false, edt, none, 1, edt);
    row("Ctrl+Shift+2 busy", radio, Qt::Key_2, ctrl | shift, true, radio, none, 1, radio);
    row("Ctrl+1", edt, Qt::Key_1, ctrl, false, edt, none, 2, edt);
    row("Ctrl+Shift+4", edt, Qt::Key_4, ctrl | shift, false, edt, none, 2, edt);
    row("Ctrl+Shift+keypad 1", edt, Qt::Key_1, ctrl | shift | Qt::KeypadModifier, false, edt, none, 2, edt);

    // Guarded commands: each acts only while its button is enabled.
    row("Ctrl+Q idle", edt, Qt::Key_Q, ctrl, false, edt, none, 2, "-", true);
    row("Ctrl+Alt+Q idle", edt, Qt::Key_Q, ctrl | alt, false, edt, none, 2, "-", true);
    row("Ctrl+Q busy", radio, Qt::Key_Q, ctrl, true, radio, none, 2, radio, false);
    row("Ctrl+F idle", edt, Qt::Key_F, ctrl, false, edt, none, 2, edt, false, true);
    row("Ctrl+F busy", radio, Qt::Key_F, ctrl, true, radio, none, 2, radio, false, false);
    row("Enter, Generate disabled", edt, Qt::Key_Return, 0, false, edt, none, 2, edt);
    row("Shift+keypad Enter, Generate disabled", edt, Qt::Key_Enter, shift | Qt::KeypadModifier, false, edt,
        none, 2, edt);
    row("Enter busy", radio, Qt::Key_Return, 0, true, radio, none, 2, radio);
    row("Esc idle", edt, Qt::Key_Escape, 0, false, edt, none, 2, edt);
    row("Esc busy", radio, Qt::Key_Escape, 0, true, radio, none, 2, radio, false, false, true);
    row("Shift+Esc busy", radio, Qt::Key_Escape, shift, true, radio, none, 2, radio, false, false, true);

    // The About chord needs all three modifiers.
    row("Ctrl+Shift+Home", edt, Qt::Key_Home, ctrl | shift, false, edt, none, 2, edt);
    row("Ctrl+Alt+Home", edt, Qt::Key_Home, ctrl | alt, false, edt, none, 2, edt);
}

void MainWindowKeysTest::commands() {
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, busy);
    QFETCH(QString, focusAfter);
    QFETCH(QStringList, toggled);
    QFETCH(int, showMode);
    QFETCH(QString, deliveredTo);
    QFETCH(bool, closed);
    QFETCH(bool, chooser);
    QFETCH(bool, aborted);

    Window win(m_about.get());
    QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
    QVERIFY(!win.w->sbtDoIt->isEnabled()); // no style: Enter must not start a run here
    bool chooserOpened = false;
    win.w->setChooserAsk([&](QWidget *, const QString &, const QString &) -> std::optional<QString> {
        chooserOpened = true;
        return std::nullopt;
    });
    QWidget *startWidget = win.widget(start);
    QVERIFY(startWidget);
    startWidget->setFocus();
    QTRY_COMPARE(win.w->focusWidget(), startWidget);
    if (busy) {
        win.w->EnableControls(false);
        QCOMPARE(win.w->focusWidget(), startWidget);
    }

    QList<bool> before;
    for (QCheckBox *box : win.switches())
        before << box->isChecked();
    // Every widget that a press of the key is delivered to, in order.
    QStringList receivers;
    EventSpy spy(qApp, [&](QObject *o, QEvent *e) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == key && o->isWidgetType())
            receivers << win.nameOf(o);
    });

    QTest::keyClick(win.w->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(m_boxes, QStringList());
    QCOMPARE(!win.w->isVisible(), closed);
    if (!closed)
        QCOMPARE(win.nameOf(win.w->focusWidget()), focusAfter);
    const QList<QCheckBox *> boxes = win.switches();
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(boxes[i]->isChecked() == (before[i] != toggled.contains(boxes[i]->objectName())),
                 qPrintable(boxes[i]->objectName()));
    QCOMPARE(win.w->rgpShowBatchProcesses->itemIndex(), showMode);
    QCOMPARE(win.w->batchShowCmd(), showCmdOf(showMode));
    if (deliveredTo != QLatin1String("-")) {
        QVERIFY(!receivers.isEmpty());
        QCOMPARE(receivers.first(), deliveredTo);
    }
    QCOMPARE(chooserOpened, chooser);
    QCOMPARE(win.w->abortRequested(), aborted);
}

#ifndef Q_OS_WIN
// A run handles the window's events while it waits, the key presses among them:
// the show mode can be changed, the switches and the focus commands do nothing, and
// Esc ends the run.
void MainWindowKeysTest::keysDuringARun() {
    Window win(m_about.get(), [](const QString &dir) {
        // A generator that never writes its batch file.
        const QString script = QStringLiteral("silent.sh");
        // It writes nothing and runs until the test releases it (or a minute has passed).
        writeFile(dir + script, "#!/bin/sh\ni=0\nwhile [ ! -f release ] && [ $i -lt 1200 ]; do sleep 0.05; "
                                "i=$((i+1)); done\n");
        QFile::setPermissions(dir + script, QFile::permissions(dir + script) | QFile::ExeOwner);
        writeFile(dir + "silent.ini", "[files]\r\n");
        writeFile(dir + "dgen.ini", "[Silent]\r\nprogram=" + script.toUtf8() + "\r\ninifile=silent.ini\r\n");
        QVERIFY(QDir().mkpath(dir + "out"));
    });
    QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
    win.w->selectStyle(0);
    win.w->edtBaseCellName->setText(QStringLiteral("CryptCell"));
    win.w->edtFileName->setText(win.folder.filePath(QStringLiteral("out/Crypt.esp")));
    QVERIFY(win.w->sbtDoIt->isEnabled());
    win.w->edtBaseCellName->setFocus();
    const bool treasure = win.w->cbxT->isChecked();

    bool sent = false, wasRunning = false;
    QWidget *focusDuring = win.w.get();
    connect(win.w->StatusBar, &dg::StatusBar::simpleTextChanged, win.w.get(), [&](const QString &text) {
        if (sent || !text.startsWith(QLatin1String("Creating .TXT files...#")))
            return;
        sent = true;
        QTimer::singleShot(0, win.w.get(), [&] {
            QWindow *handle = win.w->windowHandle();
            QTest::keyClick(handle, Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(handle, Qt::Key_T, Qt::ControlModifier);
            QTest::keyClick(handle, Qt::Key_D, Qt::ControlModifier);
            wasRunning = win.w->isRunning();
            focusDuring = win.w->focusWidget();
            QTest::keyClick(handle, Qt::Key_Escape);
        });
    });

    // Should Esc not reach the run, end it anyway so the test fails instead of hanging.
    bool rescued = false;
    QTimer::singleShot(60000, win.w.get(), [&] {
        rescued = win.w->isRunning();
        win.w->sbtAbort->onClick();
    });

    // Enter starts the run; the key press returns when the run has ended.
    QTest::keyClick(win.w->windowHandle(), Qt::Key_Return);

    QVERIFY(!rescued);
    QVERIFY(sent);
    QVERIFY(wasRunning);
    QVERIFY(!win.w->isRunning());
    QVERIFY(win.w->abortRequested());
    QCOMPARE(win.w->rgpShowBatchProcesses->itemIndex(), 1);
    QCOMPARE(win.w->batchShowCmd(), std::uint16_t(6));
    QCOMPARE(win.w->cbxT->isChecked(), treasure);
    QVERIFY(focusDuring != win.w->lbxDungeonStyle);
    QCOMPARE(m_boxes, QStringList());
    QVERIFY(win.w->sbtDoIt->isEnabled()); // idle again
    writeFile(win.folder.filePath(QStringLiteral("out/release")), "");
}
#endif

// The key press goes on to the field after the toggle: the field copies as usual.
void MainWindowKeysTest::ctrlCTogglesThenCopies() {
    Window win(m_about.get());
    QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
    QApplication::clipboard()->setText(QStringLiteral("old"));
    win.w->edtBaseCellName->setText(QStringLiteral("cave"));
    win.w->edtBaseCellName->setFocus();
    win.w->edtBaseCellName->selectAll();
    QTRY_VERIFY(win.w->edtBaseCellName->hasFocus());

    QTest::keyClick(win.w->windowHandle(), Qt::Key_C, Qt::ControlModifier);

    QVERIFY(win.w->cbxC->isChecked());
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("cave"));
    QCOMPARE(win.w->edtBaseCellName->text(), QStringLiteral("cave"));
}

void MainWindowKeysTest::aboutChord_data() {
    QTest::addColumn<QPoint>("mainAt");
    QTest::addColumn<int>("widthDiff"); // main window's outer width minus the box's
    QTest::addColumn<int>("heightDiff");
    QTest::addColumn<int>("expectedDx"); // the box's left edge minus the main window's
    QTest::addColumn<int>("expectedDy");
    QTest::addColumn<bool>("busy");

    QTest::newRow("odd differences lose their half") << QPoint(50, 40) << 323 << 371 << 161 << 185 << false;
    QTest::newRow("elsewhere, during a run") << QPoint(200, 90) << 101 << 98 << 50 << 49 << true;
    QTest::newRow("box larger: toward zero") << QPoint(120, 60) << -3 << -1 << -1 << 0 << false;
}

void MainWindowKeysTest::aboutChord() {
    QFETCH(QPoint, mainAt);
    QFETCH(int, widthDiff);
    QFETCH(int, heightDiff);
    QFETCH(int, expectedDx);
    QFETCH(int, expectedDy);
    QFETCH(bool, busy);

    Window win(m_about.get());
    win.w->move(mainAt);
    QVERIFY(QTest::qWaitForWindowActive(win.w.get()));
    QTRY_COMPARE(win.w->frameGeometry().topLeft(), mainAt);
    win.w->edtBaseCellName->setFocus();
    QTRY_VERIFY(win.w->edtBaseCellName->hasFocus());
    if (busy)
        win.w->EnableControls(false);
    const bool treasure = win.w->cbxT->isChecked();

    const QRect mainFrame = win.w->frameGeometry();
    m_about->setFixedSize(mainFrame.width() - widthDiff, mainFrame.height() - heightDiff);
    m_about->Timer->setInterval(150);

    // While the box is up: where it is, whether it is modal, and a key aimed at the
    // main window, which must have no effect.
    QPoint shownAt;
    bool modal = false;
    EventSpy onShow(m_about.get(), [&](QObject *, QEvent *e) {
        if (e->type() != QEvent::Show)
            return;
        shownAt = m_about->frameGeometry().topLeft();
        modal = m_about->isModal();
        QTimer::singleShot(0, win.w.get(),
                           [&] { QTest::keyClick(win.w->windowHandle(), Qt::Key_T, Qt::ControlModifier); });
    });
    QStringList homeReceivers;
    EventSpy spy(qApp, [&](QObject *o, QEvent *e) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Home &&
            o->isWidgetType())
            homeReceivers << o->objectName();
    });

    // Returns when the box has closed itself after its second tick.
    QTest::keyClick(win.w->windowHandle(), Qt::Key_Home,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);

    QVERIFY(!m_about->isVisible());
    QCOMPARE(m_about->ticks(), quint16(2));
    QVERIFY(modal);
    QCOMPARE(shownAt, mainFrame.topLeft() + QPoint(expectedDx, expectedDy));
    QCOMPARE(win.w->cbxT->isChecked(), treasure);
    QCOMPARE(homeReceivers, QStringList()); // consumed
    QCOMPARE(m_boxes, QStringList());

    m_about->setFixedSize(104, 99);
    m_about->Timer->setInterval(3000);
}

int main(int argc, char **argv) {
    dg::Application app(argc, argv);
    MainWindowKeysTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_keys_test.moc"
