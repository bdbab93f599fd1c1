// The virtual-key code that the key preview gives each key press.
#include <QKeyEvent>
#include <QtTest>

#include "gui/key_preview.h"

// Builds key events by hand and checks the code winVirtualKey() returns for each; 0 means that the
// key has no code here.
class KeyPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void virtualKey_data();
    void virtualKey();
};

void KeyPreviewTest::virtualKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint32>("nativeKey");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<int>("expected");

    const QString x11 = QStringLiteral("xcb");
    const QString off = QStringLiteral("offscreen");
    const int shift = Qt::ShiftModifier;
    // With Shift held, Qt reports the character typed, such as Key_Exclam for the 1 key, so the
    // digit must be found another way.
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    auto row = [](const char *name, int key, int mods, quint32 scan, quint32 native, const QString &platform,
                  int expected) {
        QTest::newRow(name) << key << mods << scan << native << platform << expected;
    };
    row("return", Qt::Key_Return, 0, 36u, 0u, x11, 13);
    row("keypad enter", Qt::Key_Enter, keypad, 104u, 0u, x11, 13);
    row("escape", Qt::Key_Escape, 0, 9u, 0u, x11, 27);
    row("home", Qt::Key_Home, 0, 110u, 0u, x11, 36);
    row("keypad home", Qt::Key_Home, keypad, 79u, 0u, x11, 36);
    row("a", Qt::Key_A, 0, 38u, 0u, x11, 65);
    row("shift z", Qt::Key_Z, shift, 52u, 0u, x11, 90);
    row("ctrl d offscreen", Qt::Key_D, Qt::ControlModifier, 0u, 0u, off, 68);
    row("digit 1", Qt::Key_1, 0, 10u, 0u, x11, 49);
    row("digit 0 offscreen", Qt::Key_0, ctrlShift, 0u, 0u, off, 48);
    // On X11 and Wayland the scan code gives the digit: 10 to 18 are the keys 1 to 9 and 19 is 0.
    // Here 10 gives 49, the code of the character 1.
    row("ctrl shift 1 as exclam", Qt::Key_Exclam, ctrlShift, 10u, 0x21u, x11, 49);
    row("ctrl shift 2 as at", Qt::Key_At, ctrlShift, 11u, 0x40u, x11, 50);
    row("ctrl shift 3 as number sign", Qt::Key_NumberSign, ctrlShift, 12u, 0x23u, x11, 51);
    row("shift 9 as paren", Qt::Key_ParenLeft, shift, 18u, 0x28u, x11, 57);
    row("shift 0 as paren", Qt::Key_ParenRight, shift, 19u, 0x29u, x11, 48);
    row("wayland exclam", Qt::Key_Exclam, ctrlShift, 10u, 0x21u, QStringLiteral("wayland"), 49);
    // Windows has other scan codes; here the native key 0x31 is already the expected 49.
    row("windows exclam", Qt::Key_Exclam, ctrlShift, 2u, 0x31u, QStringLiteral("windows"), 49);
    // The same codes as on X11, but offscreen they are not used, so the result is 0.
    row("exclam offscreen", Qt::Key_Exclam, ctrlShift, 10u, 0x21u, off, 0);
    // Keypad digits give 0 even though Qt reports Key_2, unlike the digits of the main row.
    row("keypad 2", Qt::Key_2, ctrlShift | keypad, 88u, 0u, x11, 0);
    row("keypad 2 no numlock", Qt::Key_Down, keypad, 88u, 0u, x11, 0);
    // Scan code 20 lies just past the digit range, which ends at 19.
    row("minus next to 0", Qt::Key_Minus, 0, 20u, 0x2du, x11, 0);
    row("f5", Qt::Key_F5, 0, 71u, 0u, x11, 0);
    row("shift key itself", Qt::Key_Shift, shift, 50u, 0u, x11, 0);
    row("n", Qt::Key_N, Qt::ControlModifier, 57u, 0u, x11, 78);
}

void KeyPreviewTest::virtualKey() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(quint32, nativeKey);
    QFETCH(QString, platform);
    QFETCH(int, expected);
    // The event is only passed to the function, never sent to a window.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode, nativeKey, 0);
    QCOMPARE(dg::KeyPreview::winVirtualKey(&event, platform), expected);
}

// No application object is created, which works because the platform name is passed in as an
// argument.
QTEST_APPLESS_MAIN(KeyPreviewTest)
#include "key_preview_test.moc"
