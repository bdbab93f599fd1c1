// The style configuration dialog, opened from the main window over a real settings file.
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "settings/ini_file.h"
#include "tests/gui/dialog_fixture.h"

using namespace dg::test;

namespace {

// The sections stand out of list order on purpose: dwarf comes first here, while the list and the
// grid show Cave first, so a test can tell file order from list order. NumberOfCells shows that a
// save leaves the settings section's own values in place, and the extra key of Cave shows what
// becomes of a key the grid has no column for.
const QByteArray kSettings = "[settings]\r\nflagT=1\r\nNumberOfCells=5\r\n"
                             "[dwarf]\r\nprogram=gen/dwarf\r\ninifile=dwarf.ini\r\n"
                             "[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\nextra=1\r\n";

// "name=program;inifile" for every style section of the file, in file order.
QStringList stylesOf(const QString &path) {
    // Reads the file afresh from disk, so the result shows what was saved and not what a window
    // still holds.
    const dg::ini::IniFile file(path.toStdString());
    QStringList out;
    for (const std::string &name : file.sectionNames())
        if (name != "settings")
            out << QString::fromStdString(name + "=" + file.readString(name, "program", "<none>") + ";" +
                                          file.readString(name, "inifile", "<none>"));
    return out;
}

// Both ends are included, and rows count as StringGrid::cell counts them, with row 0 as the
// header. An empty row gives "||".
QStringList rowsOf(const dg::StringGrid *grid, int from, int to) {
    QStringList out;
    for (int row = from; row <= to; ++row)
        out << grid->cell(row, 0) + "|" + grid->cell(row, 1) + "|" + grid->cell(row, 2);
    return out;
}

// A cell edit made in the open dialog.
struct CellEdit {
    // Counted with the header as row 0, so the first style is row 1. The table's own
    // setCurrentCell counts from the first row below the header and is one lower for the same
    // cell.
    int row;
    int column;
    QString text;
};
using CellEdits = QList<CellEdit>;

} // namespace

// Lets QVariant carry the list, which addColumn and QFETCH need. The macro specializes a template
// of Qt and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CellEdits)

class ConfigDialogTest : public QObject {
    Q_OBJECT
private slots:
    void windowAndControls();
    void opensWithTheStylesInListOrder();
    void cancelledTypingIsGoneAtTheNextOpening();
    // Qt Test calls the slot with the _data ending first and then runs the test of the same name
    // once for each row it added.
    void acceptedGridRewritesTheStyles_data();
    void acceptedGridRewritesTheStyles();
    void typedCellsAreSaved();
    void closing_data();
    void closing();
    void stylesBeyondTheGridAreKept();
    void noSettingsFileOrBusyWindowOpensNothing();
    void unwritableSettingsFileIsReported();
    void secondSettingsSectionStays();
    void namesFromAWindowsCodePageKeepTheirBytes();
};

void ConfigDialogTest::windowAndControls() {
    TfrmConfig config;
    QCOMPARE(config.windowTitle(), QStringLiteral("Configure supported dungeon styles"));
    QCOMPARE(config.size(), QSize(504, 310));
    QVERIFY(config.windowFlags().testFlag(Qt::Tool));
    QCOMPARE(config.Panel1->geometry(), QRect(0, 0, 504, 41));
    QCOMPARE(config.sbtOK->size(), QSize(39, 39));
    QCOMPARE(config.sbtCancel->size(), QSize(39, 39));
    QVERIFY(config.sbtOK->x() < config.sbtCancel->x());
    QCOMPARE(config.sbtOK->toolTip(), QStringLiteral("OK"));
    QCOMPARE(config.sbtCancel->toolTip(), QStringLiteral("Cancel"));
    for (auto *button : {config.sbtOK, config.sbtCancel}) {
        const QIcon icon = button->icon();
        QVERIFY(!icon.pixmap(16, 16, QIcon::Normal).isNull());
        // A disabled button has to look different, so the two images must not be equal.
        QVERIFY(icon.pixmap(16, 16, QIcon::Normal).toImage() != icon.pixmap(16, 16, QIcon::Disabled).toImage());
    }
    QCOMPARE(config.StatusBar1->geometry(), QRect(0, 291, 504, 19));
    QCOMPARE(config.StatusBar1->simpleText(), QString());
    auto *grid = config.stgDungeonStyles;
    QCOMPARE(grid->geometry(), QRect(0, 41, 504, 250));
    // This count includes the header row, while rowCount() further down gives 255 without it.
    // Valid grid rows are thus 0 to 255, and section 254 of the vertical header is grid row 255,
    // the last one.
    QCOMPARE(grid->gridRowCount(), 256);
    QCOMPARE(grid->columnCount(), 3);
    QCOMPARE(grid->horizontalHeader()->sectionSize(2), 160);
    QCOMPARE(grid->verticalHeader()->sectionSize(254), 24);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    // The element type is spelled out because the pointers are of different classes, from which no
    // common type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{&config, config.Panel1, config.sbtOK, config.sbtCancel,
                                                       config.StatusBar1, grid}) {
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(w->metaObject()->className()));
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
    // Cells outside the grid are never written.
    grid->setCell(256, 0, "beyond");
    // Column 3 is one past the last, as row 256 is above. Reading such a cell gives an empty
    // string, and neither write may make the table grow.
    grid->setCell(1, 3, "beyond");
    QCOMPARE(grid->cell(256, 0), QString());
    QCOMPARE(grid->rowCount(), 255);
    QCOMPARE(grid->columnCount(), 3);
}

void ConfigDialogTest::opensWithTheStylesInListOrder() {
    DialogFixture f(kSettings);
    auto *grid = f.config->stgDungeonStyles;
    // Left-overs of an earlier opening are overwritten.
    grid->setCell(0, 1, "old header");
    grid->setCell(5, 2, "typed before");
    QStringList seen;
    // The steps are handed over before the click, because the click returns only after the dialog
    // has closed. For the same reason the steps must end by closing it.
    whenOpen(f.config.get(), [&] {
        seen = rowsOf(grid, 0, 3);
        // Focus may lie on the grid itself or on a cell editor, which is a child widget of it;
        // both count.
        QVERIFY(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(f.config->windowHandle(), Qt::Key_Escape);
    });
    f.main->sbtConfigure->click();
    QCOMPARE(seen, QStringList({"Dungeon style|Program name|Inifile name", "Cave|cave.exe|cave.ini",
                                "dwarf|gen/dwarf|dwarf.ini", "||"}));
    // Starts below the two styles and runs to the last row, so it also covers the text left in row
    // 5.
    for (int row = 3; row < grid->gridRowCount(); ++row)
        QVERIFY2(rowsOf(grid, row, row).first() == "||", qPrintable(QString::number(row)));
    QVERIFY(!f.config->Accepted);
    QCOMPARE(readAll(f.settingsPath()), kSettings);
    QVERIFY(f.errors.isEmpty());
}

void ConfigDialogTest::cancelledTypingIsGoneAtTheNextOpening() {
    const QByteArray settingsOnly = "[settings]\r\nflagT=1\r\n";
    DialogFixture f(settingsOnly);
    auto *grid = f.config->stgDungeonStyles;
    whenOpen(f.config.get(), [&] {
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        // A focused QLineEdit means the cell's editor is open, so the keys that follow go into the
        // cell.
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        typeInWindow(f.config.get(), "abc");
        // The cell already reads as the typed text although the editor has not been closed.
        QCOMPARE(grid->cell(1, 0), QStringLiteral("abc"));
        closeBy(f.config.get(), Closing::CancelButton); // the cell editor stays open
    });
    f.main->sbtConfigure->click();
    QString cell;
    QString editor;
    whenOpen(f.config.get(), [&] {
        cell = grid->cell(1, 0);
        // The cell and its editor are checked apart, since an editor kept from the first opening
        // could still show "abc" over an empty cell. The "<no editor>" text makes the later
        // comparison with an empty string fail if no editor is open.
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            editor = line->text();
        else
            editor = QStringLiteral("<no editor>");
        closeBy(f.config.get(), Closing::OkButton);
    });
    f.main->sbtConfigure->click();
    QCOMPARE(cell, QString());
    QCOMPARE(editor, QString());
    QVERIFY(f.config->Accepted);
    // Accepting an empty grid leaves a file without styles byte for byte the same.
    QCOMPARE(readAll(f.settingsPath()), settingsOnly);
    QVERIFY(f.main->lbxDungeonStyle->allItems().isEmpty());
}

void ConfigDialogTest::acceptedGridRewritesTheStyles_data() {
    QTest::addColumn<CellEdits>("edits");
    QTest::addColumn<QStringList>("styles");
    // Even without an edit the styles come out in grid order, Cave before dwarf, although the file
    // had them the other way round.
    QTest::newRow("no edit") << CellEdits{}
                             << QStringList{"Cave=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini"};
    QTest::newRow("rename") << CellEdits{{1, 0, "Zed"}}
                            << QStringList{"Zed=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini"};
    QTest::newRow("remove by clearing the name")
        << CellEdits{{2, 0, ""}} << QStringList{"Cave=cave.exe;cave.ini"};
    QTest::newRow("blank row between") << CellEdits{{4, 0, "new"}, {4, 1, "n.exe"}, {4, 2, "n.ini"}}
                                       << QStringList{"Cave=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini",
                                                      "new=n.exe;n.ini"};
    QTest::newRow("unnamed row with values") << CellEdits{{3, 1, "lost.exe"}, {3, 2, "lost.ini"}}
                                             << QStringList{"Cave=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini"};
    // Both rows end in one section: it keeps the spelling of the first row, cave, and takes the
    // values of the later row, gen/dwarf and dwarf.ini.
    QTest::newRow("names equal but for case")
        << CellEdits{{1, 0, "cave"}, {2, 0, "CAVE"}} << QStringList{"cave=gen/dwarf;dwarf.ini"};
    // The name alone keeps a style alive; its two keys are written with empty values.
    QTest::newRow("name without values") << CellEdits{{1, 1, ""}, {1, 2, ""}}
                                         << QStringList{"Cave=;", "dwarf=gen/dwarf;dwarf.ini"};
}

void ConfigDialogTest::acceptedGridRewritesTheStyles() {
    QFETCH(CellEdits, edits);
    QFETCH(QStringList, styles);
    DialogFixture f(kSettings);
    // A selected style and filled fields enable Generate; changed switches are
    // read back from the file.
    f.selectStyle(0);
    f.main->edtBaseCellName->setText("Base");
    f.main->edtFileName->setText(f.path("out.esp"));
    QVERIFY(f.main->sbtDoIt->isEnabled());
    // The file holds flagT=1, so the box must be checked again after the dialog is accepted, which
    // shows that the switches were reloaded.
    f.main->cbxT->setChecked(false);

    whenOpen(f.config.get(), [&] {
        for (const CellEdit &e : edits)
            f.config->stgDungeonStyles->setCell(e.row, e.column, e.text);
        closeBy(f.config.get(), Closing::OkButton);
    });
    f.main->sbtConfigure->click();

    QVERIFY(f.config->Accepted);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(stylesOf(f.settingsPath()), styles);
    const dg::ini::IniFile file(f.settingsPath().toStdString());
    QCOMPARE(file.sectionNames().front(), std::string("settings"));
    QCOMPARE(file.readString("settings", "NumberOfCells", ""), std::string("5"));
    // An accepted grid writes the style sections anew from its three columns, so the extra key is
    // gone even when nothing was edited.
    QCOMPARE(file.readString("Cave", "extra", "<none>"), std::string("<none>"));
    // The list mirrors the file again, nothing is selected, and the idle state
    // follows from that.
    QStringList names;
    // Builds the expected list from the expected file: the part before the first "=", without
    // names that differ only in case, then sorted without regard to case. For "rename" the file
    // has Zed, dwarf and the list dwarf, Zed.
    for (const QString &s : styles)
        if (!names.contains(s.section('=', 0, 0), Qt::CaseInsensitive))
            names << s.section('=', 0, 0);
    names.sort(Qt::CaseInsensitive);
    QCOMPARE(f.main->lbxDungeonStyle->allItems(), names);
    QCOMPARE(f.main->lbxDungeonStyle->itemIndex(), -1);
    QVERIFY(!f.main->sbtDoIt->isEnabled());
    QVERIFY(!f.main->sbtInifiles->isEnabled());
    QVERIFY(f.main->sbtConfigure->isEnabled());
    QVERIFY(f.main->cbxT->isChecked());
}

void ConfigDialogTest::typedCellsAreSaved() {
    DialogFixture f(kSettings);
    bool openAfterEnter = false;
    whenOpen(f.config.get(), [&] {
        auto *grid = f.config->stgDungeonStyles;
        QWindow *window = f.config->windowHandle();
        grid->setFocus();
        grid->setCurrentCell(2, 0); // row 3, the first empty one
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        typeInWindow(f.config.get(), "Typed");
        // Tab moves to the next cell and opens its editor, so the next text lands in column 1, and
        // after the second Tab in column 2.
        QTest::keyClick(window, Qt::Key_Tab);
        typeInWindow(f.config.get(), "t.exe");
        // Noted in a variable and checked after the click, together with the saved result.
        QTest::keyClick(window, Qt::Key_Return); // not a command: the dialog stays open
        openAfterEnter = f.config->isVisible();
        QTest::keyClick(window, Qt::Key_Tab);
        typeInWindow(f.config.get(), "t.ini");
        // The editor is still open on the last cell: its text counts all the same.
        QCOMPARE(grid->cell(3, 2), QStringLiteral("t.ini"));
        closeBy(f.config.get(), Closing::CtrlEnter);
    });
    f.main->sbtConfigure->click();
    QVERIFY(openAfterEnter);
    QVERIFY(f.config->Accepted);
    QCOMPARE(stylesOf(f.settingsPath()),
             QStringList({"Cave=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini", "Typed=t.exe;t.ini"}));
}

void ConfigDialogTest::closing_data() {
    QTest::addColumn<Closing>("how");
    QTest::newRow("OK button") << Closing::OkButton;
    QTest::newRow("Ctrl+Enter") << Closing::CtrlEnter;
    QTest::newRow("Ctrl+Shift+Enter") << Closing::CtrlShiftEnter;
    QTest::newRow("Ctrl+Alt+keypad Enter") << Closing::CtrlAltKeypadEnter;
    QTest::newRow("Cancel button") << Closing::CancelButton;
    QTest::newRow("Esc") << Closing::Esc;
    QTest::newRow("close box") << Closing::CloseBox;
}

// The expected outcome is not a data column: closesAsOk derives it from the way of closing, so a
// new row in closing_data needs a matching answer there.
void ConfigDialogTest::closing() {
    QFETCH(Closing, how);
    DialogFixture f(kSettings);
    whenOpen(f.config.get(), [&] {
        auto *grid = f.config->stgDungeonStyles;
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        // Typed into the open editor of the first name cell.
        QTest::keyClick(f.config->windowHandle(), Qt::Key_End);
        typeInWindow(f.config.get(), "2");
        closeBy(f.config.get(), how);
        QTRY_VERIFY(!f.config->isVisible());
    });
    f.main->sbtConfigure->click();
    QCOMPARE(f.config->Accepted, closesAsOk(how));
    // After OK the styles are compared, because saving reorders the sections; after a cancel the
    // file must be unchanged to the byte.
    if (closesAsOk(how))
        QCOMPARE(stylesOf(f.settingsPath()), QStringList({"Cave2=cave.exe;cave.ini", "dwarf=gen/dwarf;dwarf.ini"}));
    else
        QCOMPARE(readAll(f.settingsPath()), kSettings);
    QVERIFY(f.errors.isEmpty());
}

void ConfigDialogTest::stylesBeyondTheGridAreKept() {
    QByteArray text = "[settings]\r\nflagT=0\r\n";
    // Numbers from 1000 to 1299 have four digits each, so sorting by name gives the same order as
    // counting.
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("[s%1]\r\nprogram=p%1\r\ninifile=i%1\r\n").arg(1000 + i).toLatin1();
    DialogFixture f(text);
    QCOMPARE(f.main->lbxDungeonStyle->count(), 300);
    QStringList lastRows;
    whenOpen(f.config.get(), [&] {
        auto *grid = f.config->stgDungeonStyles;
        // The grid has 255 rows for styles, and row r shows s(999 + r): row 254 holds s1253 and
        // row 255 holds s1254. The 45 styles from s1255 to s1299 have no row, yet must survive the
        // save.
        lastRows = rowsOf(grid, 254, 255);
        grid->setCell(1, 0, "renamed");
        closeBy(f.config.get(), Closing::OkButton);
    });
    f.main->sbtConfigure->click();
    QCOMPARE(lastRows, QStringList({"s1253|p1253|i1253", "s1254|p1254|i1254"}));
    QVERIFY(f.errors.isEmpty());
    const QStringList styles = stylesOf(f.settingsPath());
    QCOMPARE(styles.size(), 300);
    QVERIFY(styles.contains("renamed=p1000;i1000"));
    QVERIFY(!styles.contains("s1000=p1000;i1000"));
    // Starts at 1 because s1000 is the style that was renamed. The order in the file is left open
    // here.
    for (int i = 1; i < 300; ++i)
        QVERIFY2(styles.contains(QStringLiteral("s%1=p%1;i%1").arg(1000 + i)), qPrintable(QString::number(i)));
    QCOMPARE(f.main->lbxDungeonStyle->count(), 300);
}

void ConfigDialogTest::noSettingsFileOrBusyWindowOpensNothing() {
    {
        DialogFixture f(QByteArray{});
        // Has to watch before the click; the flag it returns is read through the pointer
        // afterwards.
        const auto opened = watchOpening(f.config.get());
        f.main->sbtConfigure->click();
        // Lets pending events run, so that an opening that was merely queued would be noticed too.
        QTest::qWait(0);
        QVERIFY(!*opened);
        QVERIFY(!QFile::exists(f.settingsPath()));
        QVERIFY(f.errors.isEmpty());
    }
    {
        DialogFixture f(kSettings);
        f.main->sbtConfigure->setEnabled(false); // as during a run
        const auto opened = watchOpening(f.config.get());
        // A disabled button ignores click(), so the handler is called directly to show that it
        // refuses by itself.
        f.main->sbtConfigure->onClick(); // its handler, which the key command calls too
        QTest::qWait(0);
        QVERIFY(!*opened);
    }
}

void ConfigDialogTest::unwritableSettingsFileIsReported() {
    DialogFixture f(kSettings);
    // A successful save clears the selection, so a selection that is still there at the end shows
    // that the list was not reloaded.
    f.selectStyle(1);
    whenOpen(f.config.get(), [&] {
        f.config->stgDungeonStyles->setCell(1, 0, "Zed");
        // Made read-only while the dialog is open, so loading has succeeded and the failure comes
        // from the save.
        QCOMPARE(::chmod(QFile::encodeName(f.settingsPath()).constData(), 0444), 0);
        closeBy(f.config.get(), Closing::OkButton);
    });
    f.main->sbtConfigure->click(); // the button's handler hands the error to the error display
    QCOMPARE(f.errors, QStringList("Unable to write to " + f.settingsPath() + "."));
    QCOMPARE(readAll(f.settingsPath()), kSettings);
    // The file is as it was, and so is the list that mirrors it.
    QCOMPARE(f.main->lbxDungeonStyle->allItems(), QStringList({"Cave", "dwarf"}));
    QCOMPARE(f.main->lbxDungeonStyle->itemIndex(), 1);
}

void ConfigDialogTest::secondSettingsSectionStays() {
    // The second section differs from the first only in case. The main window lists it as a style,
    // and a save must neither drop it nor merge it into the settings section.
    const QByteArray text = "[settings]\r\nflagT=1\r\n[Cave]\r\nprogram=c\r\ninifile=c.ini\r\n"
                            "[SETTINGS]\r\nprogram=kept.exe\r\n";
    DialogFixture f(text);
    QCOMPARE(f.main->lbxDungeonStyle->allItems(), QStringList({"Cave", "SETTINGS"}));
    whenOpen(f.config.get(), [&] { closeBy(f.config.get(), Closing::OkButton); });
    f.main->sbtConfigure->click();
    QVERIFY(f.errors.isEmpty());
    QVERIFY2(readAll(f.settingsPath()).contains("[SETTINGS]\r\nprogram=kept.exe\r\n"),
             readAll(f.settingsPath()).constData());
    QCOMPARE(f.main->lbxDungeonStyle->allItems(), QStringList({"Cave", "SETTINGS"}));
}

int main(int argc, char **argv) {
    // Widgets need an application object, so it is created before the test runs. A main of its own
    // takes the place of QTEST_MAIN, which would create a plain Qt application instead of
    // dg::Application.
    dg::Application app(argc, argv);
    ConfigDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "config_dialog_test.moc"

// A settings file written on Windows holds names in its code page, which are no
// UTF-8: the style is found, shown, and written back under its own bytes. On Windows
// the values read as their characters (UTF-8, the program's text); elsewhere, with no
// code page, as the bytes they are.
void ConfigDialogTest::namesFromAWindowsCodePageKeepTheirBytes() {
    // The byte F6 is ö and E9 is é in code page 1252; neither is valid UTF-8 as it stands here. A
    // hex escape in a literal runs on as long as hex digits follow, and here the h and the dot end
    // it.
    DialogFixture f("[settings]\r\nflagT=0\r\n[H\xf6hle]\r\nprogram=gen\xe9.exe\r\ninifile=h.ini\r\n");
    QCOMPARE(f.main->lbxDungeonStyle->count(), 1);
#ifdef Q_OS_WIN
    // The characters expected below hold for code page 1252. Under another one these two checks
    // are passed over, while the byte comparison at the end still applies.
    if (::GetACP() == 1252) {
        QCOMPARE(f.main->lbxDungeonStyle->allItems(), QStringList{QStringLiteral("H\u00f6hle")});
        // C3 A9 is é in UTF-8: the single byte E9 of the file has been converted.
        QCOMPARE(f.main->styleProgram(0), std::string("gen\xc3\xa9.exe"));
    }
#else
    QCOMPARE(f.main->styleProgram(0), std::string("gen\xe9.exe"));
#endif
    whenOpen(f.config.get(), [&] { closeBy(f.config.get(), Closing::OkButton); });
    f.main->sbtConfigure->click();
    QVERIFY(f.errors.isEmpty());
    // With one style there is no order to change, so the whole file can be compared, line ends and
    // settings section included.
    QCOMPARE(readAll(f.settingsPath()),
             QByteArray("[settings]\r\nflagT=0\r\n[H\xf6hle]\r\nprogram=gen\xe9.exe\r\ninifile=h.ini\r\n"));
}
