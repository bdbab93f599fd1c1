// The keys of the program's edit fields on X11. There Qt's edit controls also take
// Emacs-style keys (Ctrl+D deletes the next character, Ctrl+K the rest of the line,
// ...), redo and the letter of Alt+letter; the program's fields take only the keys of
// a Windows edit control. Runs on the xcb platform under a virtual display of its
// own: the offscreen platform has none of these bindings.
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include "tests/gui/dialog_fixture.h"

using namespace dg::test;

namespace {

const QByteArray kSettings = "[settings]\r\nflagT=0\r\n[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\n";
const QByteArray kCave = "[dungeon]\r\ndelete_temps=0\r\n";

// Presses each key of a list such as {"X", "Ctrl+Z"} in the window, as the user does.
void press(QWidget *window, const QStringList &keys) {
    for (const QString &k : keys) {
        const QKeySequence sequence = QKeySequence::fromString(k, QKeySequence::PortableText);
        QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown, qPrintable(k));
        QTest::keyClick(window->windowHandle(), sequence[0].key(), sequence[0].keyboardModifiers());
    }
}

// Keys that Qt's edit controls take on X11 and a Windows edit control ignores.
const QStringList kIgnored = {"Ctrl+D",         "Ctrl+E", "Ctrl+K",      "Ctrl+U",
                              "Ctrl+Shift+Ins", "Alt+X",  "Alt+Shift+X", "Meta+A"};

bool activate(QWidget *w) {
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class EditKeysX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void mainWindowField_data();
    void mainWindowField();
    void gridCellEditor();
    void inifileMemo();
};

void EditKeysX11Test::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void EditKeysX11Test::init() {
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
}

void EditKeysX11Test::mainWindowField_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("focused"); // where the focus is afterwards
    const QString field = QStringLiteral("edtBaseCellName");
    // The field holds "abcdef" with the cursor after "c".
    // The field leaves them alone; Ctrl+D and Ctrl+E are the main window's own keys.
    const QHash<QString, QString> windowKeys = {{"Ctrl+D", "lbxDungeonStyle"}, {"Ctrl+E", "lstPresets"}};
    for (const QString &k : kIgnored)
        QTest::newRow(qPrintable(k + " does nothing"))
            << QStringList{k} << "abcdef" << 3 << "" << windowKeys.value(k, field);
    QTest::newRow("no redo: Ctrl+Shift+Z")
        << QStringList{"X", "Ctrl+Z", "Ctrl+Shift+Z"} << "abcdef" << 3 << "" << field;
    QTest::newRow("no redo: Alt+Shift+Backspace")
        << QStringList{"X", "Ctrl+Z", "Alt+Shift+Backspace"} << "abcdef" << 3 << "" << field;
    // The standard editing keys.
    QTest::newRow("typing") << QStringList{"X", "Y"} << "abcxydef" << 5 << "" << field;
    QTest::newRow("Backspace") << QStringList{"Backspace"} << "abdef" << 2 << "" << field;
    QTest::newRow("Delete") << QStringList{"Del"} << "abcef" << 3 << "" << field;
    QTest::newRow("Left") << QStringList{"Left"} << "abcdef" << 2 << "" << field;
    QTest::newRow("Shift+Left") << QStringList{"Shift+Left"} << "abcdef" << 2 << "c" << field;
    QTest::newRow("Ctrl+Left") << QStringList{"Ctrl+Left"} << "abcdef" << 0 << "" << field;
    QTest::newRow("Ctrl+Shift+Right") << QStringList{"Ctrl+Shift+Right"} << "abcdef" << 6 << "def" << field;
    QTest::newRow("Home") << QStringList{"Home"} << "abcdef" << 0 << "" << field;
    QTest::newRow("Shift+End") << QStringList{"Shift+End"} << "abcdef" << 6 << "def" << field;
    QTest::newRow("select all") << QStringList{"Ctrl+A"} << "abcdef" << 6 << "abcdef" << field;
    QTest::newRow("cut") << QStringList{"Shift+Home", "Ctrl+X"} << "def" << 0 << "" << field;
    QTest::newRow("cut with Shift+Delete")
        << QStringList{"Shift+End", "Shift+Del"} << "abc" << 3 << "" << field;
    QTest::newRow("copy, paste") << QStringList{"Shift+End", "Ctrl+C", "End", "Shift+Ins"} << "abcdefdef" << 9
                                 << "" << field;
    QTest::newRow("copy with Ctrl+Insert")
        << QStringList{"Shift+Home", "Ctrl+Ins", "End", "Shift+Ins"} << "abcdefabc" << 9 << "" << field;
    // Ctrl+V moves the focus to the vertical levels and then pastes where it was pressed.
    QTest::newRow("paste with Ctrl+V") << QStringList{"Ctrl+V"} << "abcXYdef" << 5 << ""
                                       << "edtNumberOfLevels";
    QTest::newRow("undo") << QStringList{"X", "Ctrl+Z"} << "abcdef" << 3 << "" << field;
    QTest::newRow("undo with Alt+Backspace")
        << QStringList{"X", "Alt+Backspace"} << "abcdef" << 3 << "" << field;
    QTest::newRow("Ctrl+Backspace") << QStringList{"Ctrl+Backspace"} << "def" << 0 << "" << field;
    QTest::newRow("Ctrl+Delete") << QStringList{"Ctrl+Del"} << "abc" << 3 << "" << field;
}

void EditKeysX11Test::mainWindowField() {
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, selected);
    QFETCH(QString, focused);
    DialogFixture f(kSettings);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    QVERIFY(activate(f.main.get()));
    dg::Edit *edit = f.main->edtBaseCellName;
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->setText(QStringLiteral("abcdef"));
    edit->setCursorPosition(3);

    press(f.main.get(), keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(edit->selectedText(), selected);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void EditKeysX11Test::gridCellEditor() {
    DialogFixture f(kSettings);
    QString cell;
    whenOpen(f.config.get(), [&] {
        auto *grid = f.config->stgDungeonStyles;
        grid->setFocus();
        grid->setCurrentCell(1, 0); // row 2, the first empty one
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        press(f.config.get(), {"A", "B", "C", "D", "E", "F", "Home", "Right", "Right", "Right"});
        press(f.config.get(), kIgnored);
        press(f.config.get(), {"Backspace", "Del", "X", "Ctrl+Z", "Ctrl+Shift+Z"}); // undo, but no redo
        cell = f.config->stgDungeonStyles->cell(2, 0);
        closeBy(f.config.get(), Closing::CancelButton);
    });
    f.main->sbtConfigure->click();
    QCOMPARE(cell, QStringLiteral("abef"));
}

void EditKeysX11Test::inifileMemo() {
    DialogFixture f(kSettings);
    writeAll(f.path("cave.ini"), kCave);
    f.selectStyle(0);
    whenOpen(f.inifiles.get(), [&] {
        QTRY_COMPARE(QApplication::focusWidget(), f.inifiles->mmoInifiles);
        f.inifiles->mmoInifiles->moveCursor(QTextCursor::Start);
        press(f.inifiles.get(), {"Right"});
        press(f.inifiles.get(), kIgnored);
        press(f.inifiles.get(), {"Tab", "Ctrl+Tab", "Ctrl+Return"}); // no tab typed; OK closes
    });
    f.main->sbtInifiles->click();
    QVERIFY(f.inifiles->Accepted);
    QCOMPARE(readAll(f.path("cave.ini")), kCave);

    whenOpen(f.inifiles.get(), [&] {
        QTRY_COMPARE(QApplication::focusWidget(), f.inifiles->mmoInifiles);
        f.inifiles->mmoInifiles->moveCursor(QTextCursor::Start);
        press(f.inifiles.get(),
              {"Right", "Del", "End", "Backspace", "Down", "Home", "X", "X", "Ctrl+Z", "Ctrl+Return"});
    });
    f.main->sbtInifiles->click();
    QVERIFY(f.inifiles->Accepted);
    QCOMPARE(readAll(f.path("cave.ini")), QByteArray("[ungeon\r\ndelete_temps=0\r\n"));
}

int main(int argc, char **argv) {
    dg::Application app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    EditKeysX11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "edit_keys_x11_test.moc"
