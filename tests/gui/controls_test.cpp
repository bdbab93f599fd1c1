// The style list from the keyboard, offscreen: with no style selected, Home, End, the
// arrows and Page Up/Down select a style as the system's list box does, and typing
// selects by first letters, in a list of one style too; the main window then follows
// as after a click.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "gui/application.h"
#include "gui/controls.h"
#include "gui/main_window.h"
#include "tests/support/main_window.h"

namespace {

// The keys of a row: a key name, or typed text after "type:".
void press(QWindow *window, const QString &keys) {
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown},
    };
    if (keys.startsWith(QStringLiteral("type:"))) {
        for (const QChar c : keys.mid(5))
            QTest::keyClick(window, c.toLatin1());
    } else
        QTest::keyClick(window, named.value(keys));
}

} // namespace

class StyleListBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        dg::setMessageBoxHook([this](const dg::MessageBoxRequest &r) { m_boxes << r.text; });
    }
    void cleanupTestCase() { dg::setMessageBoxHook({}); }
    void init() { m_boxes.clear(); }

    void keysSelectWhenNothingIsSelected_data() {
        QTest::addColumn<QStringList>("styles");
        QTest::addColumn<int>("current"); // the current entry before the key; -1: as the focus leaves it
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("selected");

        const QStringList one{QStringLiteral("Demo")};
        const QStringList three{QStringLiteral("Cave"), QStringLiteral("Crypt"), QStringLiteral("Demo")};
        for (const char *key : {"Home", "End", "Up", "Down", "Left", "Right", "PageUp", "PageDown"})
            QTest::addRow("one style, %s", key) << one << -1 << QString::fromLatin1(key) << 0;
        QTest::newRow("one style, typed d") << one << -1 << "type:d" << 0;
        QTest::newRow("one style, typed De") << one << -1 << "type:De" << 0;
        QTest::newRow("three, Home") << three << -1 << "Home" << 0;
        QTest::newRow("three, End") << three << -1 << "End" << 2;
        QTest::newRow("three, Down: the next") << three << -1 << "Down" << 1;
        QTest::newRow("three, Right: the next") << three << -1 << "Right" << 1;
        QTest::newRow("three, Up at the first") << three << -1 << "Up" << 0;
        QTest::newRow("three, Up from the middle") << three << 1 << "Up" << 0;
        QTest::newRow("three, Left from the last") << three << 2 << "Left" << 1;
        QTest::newRow("three, Down at the last") << three << 2 << "Down" << 2;
        QTest::newRow("three, End at the last") << three << 2 << "End" << 2;
        QTest::newRow("three, Page Down") << three << -1 << "PageDown" << 2;
        QTest::newRow("three, Page Up at the first") << three << -1 << "PageUp" << 0;
        QTest::newRow("three, typed cr") << three << -1 << "type:cr" << 1;
        QTest::newRow("three, typed d") << three << -1 << "type:d" << 2;
    }

    // Each key selects its entry and raises one key-up event for it, what the main
    // window handles as it handles a click.
    void keysSelectWhenNothingIsSelected() {
        QFETCH(QStringList, styles);
        QFETCH(int, current);
        QFETCH(QString, keys);
        QFETCH(int, selected);

        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *list = new dg::StyleListBox(&window);
        auto *other = new dg::Edit(&window);
        layout->addWidget(other);
        layout->addWidget(list);
        window.resize(200, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setSortedItems(styles);
        if (current >= 0)
            list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        list->setFocus(Qt::ShortcutFocusReason); // as Ctrl+D gives it
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->itemIndex(), -1);

        int keyUps = 0;
        int selectedAtKeyUp = -2;
        list->onKeyUp = [&] {
            ++keyUps;
            selectedAtKeyUp = list->itemIndex();
        };
        QSignalSpy selectionChanges(list, &QListWidget::itemSelectionChanged);
        press(window.windowHandle(), keys);

        QCOMPARE(list->itemIndex(), selected);
        QCOMPARE(list->currentRow(), selected);
        QCOMPARE(selectedAtKeyUp, selected);
        QCOMPARE(keyUps, keys.startsWith(QStringLiteral("type:")) ? keys.size() - 5 : 1);
        QVERIFY(selectionChanges.size() >= 1);
        QVERIFY(list->hasFocus());
    }

    // With a style selected the keys move as before: from the selection, and not past
    // the ends.
    void keysMoveTheSelection_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("selected");
        QTest::newRow("Down") << 0 << "Down" << 1;
        QTest::newRow("Up") << 2 << "Up" << 1;
        QTest::newRow("Down at the last") << 2 << "Down" << 2;
        QTest::newRow("Home") << 2 << "Home" << 0;
        QTest::newRow("End") << 0 << "End" << 2;
        QTest::newRow("typed d") << 0 << "type:d" << 2;
    }

    void keysMoveTheSelection() {
        QFETCH(int, from);
        QFETCH(QString, keys);
        QFETCH(int, selected);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *list = new dg::StyleListBox(&window);
        layout->addWidget(list);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setSortedItems({QStringLiteral("Demo"), QStringLiteral("Cave"), QStringLiteral("Crypt")});
        list->setItemIndex(from);
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        press(window.windowHandle(), keys);
        QCOMPARE(list->itemIndex(), selected);
    }

    void mainWindowFollowsTheKeys_data() {
        QTest::addColumn<QString>("keys");
        for (const char *key : {"Home", "End", "Down", "Up", "type:d"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }

    // The main window with the Demo style alone: Ctrl+D, then a key, selects the style;
    // the echo shows it and Generate and Edit inifile become usable, as after a click.
    void mainWindowFollowsTheKeys() {
        QFETCH(QString, keys);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString programFile =
            QDir::toNativeSeparators(folder.filePath(QStringLiteral("dungeon-generator")));
        {
            QFile settings(programFile + QStringLiteral(".ini"));
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write("[Demo]\r\nprogram=dungeon-demo\r\ninifile=dungeon-demo.ini\r\n");
        }
        auto w = std::make_unique<dg::test::MainWindow>(programFile);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->edtBaseCellName->setText(QStringLiteral("CryptCell"));
        w->edtFileName->setText(QDir::toNativeSeparators(folder.filePath(QStringLiteral("Crypt.esp"))));
        w->edtBaseCellName->setFocus();
        QTRY_VERIFY(w->edtBaseCellName->hasFocus());
        QCOMPARE(w->lbxDungeonStyle->count(), 1);
        QVERIFY(!w->sbtDoIt->isEnabled());

        QTest::keyClick(w->windowHandle(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(w->focusWidget(), w->lbxDungeonStyle);
        QCOMPARE(w->lbxDungeonStyle->itemIndex(), -1);
        press(w->windowHandle(), keys);

        QCOMPARE(w->lbxDungeonStyle->itemIndex(), 0);
        QCOMPARE(w->edtDungeonStyle->text(), QStringLiteral("Demo"));
        QVERIFY(w->sbtDoIt->isEnabled());
        QVERIFY(w->sbtInifiles->isEnabled());
        QCOMPARE(m_boxes, QStringList());
    }

private:
    QStringList m_boxes;
};

QTEST_MAIN(StyleListBoxTest)

#include "controls_test.moc"
