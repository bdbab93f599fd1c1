// The style inifile editor, opened from the main window on a real style inifile.
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/stat.h>

#include "tests/gui/dialog_fixture.h"

using namespace dg::test;

namespace {

// Styles, in list order: Cave (cave.ini), Deep (sub/deep.ini), Missing (no such
// file) and NoFile (no inifile value).
const QByteArray kSettings = "[settings]\r\nflagT=0\r\n"
                             "[Cave]\r\nprogram=cave.exe\r\ninifile=cave.ini\r\n"
                             "[Deep]\r\nprogram=deep.exe\r\ninifile=sub/deep.ini\r\n"
                             "[Missing]\r\nprogram=m.exe\r\ninifile=none.ini\r\n"
                             "[NoFile]\r\nprogram=n.exe\r\n";
// CR LF throughout, with a final break, so saving it unedited gives the same bytes and the tests
// can compare the file with this constant directly.
const QByteArray kCave = "[dungeon]\r\nout_bat_file=cave.bat\r\ndelete_temps=0\r\n";

// A failed QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// goes on.
void chmodFile(const QString &path, mode_t mode) { QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0); }

// Every character the memo holds, its paragraphs separated by LF.
QString memoText(const TfrmInifiles *editor) {
    // toPlainText() would turn no-break spaces into plain spaces and several separator characters
    // into LF, so a character lost by the memo could go unnoticed. The raw text keeps them, and
    // only the paragraph separator is replaced.
    return editor->mmoInifiles->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

} // namespace

// Most tests follow one path: a DialogFixture is built on kSettings, cave.ini is written, a style
// is selected by its list index, and a callback is registered with whenOpen() before sbtInifiles
// is clicked. The callback acts on the open editor and closes it. The checks on Accepted, the file
// and f.errors come after the click. Tests in which the editor must stay closed use watchOpening()
// in place of the callback.
class InifileEditorTest : public QObject {
    Q_OBJECT
private slots:
    void windowAndControls();
    void acceptingWithoutEditKeepsTheText_data();
    void acceptingWithoutEditKeepsTheText();
    void charactersOtherThanLineBreaksAreKept_data();
    void charactersOtherThanLineBreaksAreKept();
    void typedTextIsSaved();
    void closing_data();
    void closing();
    void captionShowsTheStoredName();
    void unreadableInifileIsReported_data();
    void unreadableInifileIsReported();
    void unknownEncodingIsReported();
    void unsavedTextOpensAgain_data();
    void unsavedTextOpensAgain();
    void noSelectionOrBusyWindowOpensNothing();
};

// Builds the editor on its own, with no fixture and no file, so this is the state before any
// inifile is loaded.
void InifileEditorTest::windowAndControls() {
    TfrmInifiles editor;
    // Compared exactly as spelt. The tests for unreadable files expect this same title as the sign
    // that no file was loaded.
    QCOMPARE(editor.windowTitle(), QStringLiteral("Edititng infile"));
    QCOMPARE(editor.size(), QSize(491, 310));
    QVERIFY(editor.windowFlags().testFlag(Qt::Tool));
    // The three parts fill the height of 310 without a gap: the panel takes 0 to 41, the memo the
    // next 250 up to 291, and the status bar the last 19.
    QCOMPARE(editor.Panel1->geometry(), QRect(0, 0, 491, 41));
    QCOMPARE(editor.sbtOK->size(), QSize(39, 39));
    QCOMPARE(editor.sbtOK->toolTip(), QStringLiteral("OK"));
    QCOMPARE(editor.sbtCancel->toolTip(), QStringLiteral("Cancel"));
    QCOMPARE(editor.mmoInifiles->geometry(), QRect(0, 41, 491, 250));
    QCOMPARE(editor.mmoInifiles->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(editor.StatusBar1->geometry(), QRect(0, 291, 491, 19));
    // The list type is spelt out because the pointers have different classes, from which no common
    // element type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{&editor, editor.Panel1, editor.sbtOK, editor.sbtCancel,
                                                       editor.StatusBar1, editor.mmoInifiles}) {
        QVERIFY2(!w->objectName().isEmpty(), qPrintable(w->metaObject()->className()));
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }
    // Shown centred on the screen.
    editor.show();
    // The frame's size and place are reliable only once the window system has shown the window.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QRect screen = editor.screen()->availableGeometry();
    // center() gives whole pixels, so a centred window may be off by rounding; two pixels are
    // allowed.
    QVERIFY(qAbs(editor.frameGeometry().center().x() - screen.center().x()) <= 2);
    QVERIFY(qAbs(editor.frameGeometry().center().y() - screen.center().y()) <= 2);
}

// Each row gives the bytes on disk, the bytes after OK without an edit, and the memo's text. CR,
// LF and CR LF each count as one break and are saved as CR LF; a missing final break is not added,
// and the encoding stays.
void InifileEditorTest::acceptingWithoutEditKeepsTheText_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF, final break") << QByteArray("a=1\r\nb=2\r\n") << QByteArray("a=1\r\nb=2\r\n")
                                        << QString("a=1\nb=2\n");
    QTest::newRow("LF, final break") << QByteArray("a=1\nb=2\n") << QByteArray("a=1\r\nb=2\r\n")
                                     << QString("a=1\nb=2\n");
    QTest::newRow("CR, no final break") << QByteArray("a=1\rb=2") << QByteArray("a=1\r\nb=2") << QString("a=1\nb=2");
    // CR LF followed by LF is two breaks, and so is CR CR. Both therefore leave one empty line,
    // giving the lines a, empty, b, empty, c and the empty one after the last break.
    QTest::newRow("mixed, empty lines") << QByteArray("a\r\n\nb\r\rc\n") << QByteArray("a\r\n\r\nb\r\n\r\nc\r\n")
                                        << QString("a\n\nb\n\nc\n");
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QString();
    QTest::newRow("only a break") << QByteArray("\n") << QByteArray("\r\n") << QString("\n");
    // The byte order mark is saved again but is not part of the shown text. The bytes C2 A0 are a
    // no-break space, which must not come back as a plain space.
    QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBFname=caf\xC3\xA9\xC2\xA0x\n")
                                     << QByteArray("\xEF\xBB\xBFname=caf\xC3\xA9\xC2\xA0x\r\n")
                                     << QString::fromUtf8("name=caf\xC3\xA9\xC2\xA0x\n");
    // UTF-16 (as Windows editors save "Unicode"): shown as text, saved as UTF-16 again.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEk\0=\0\xE9\0\x13\x27\n\0\r\0x\0", 16)
                               << QByteArray("\xFF\xFEk\0=\0\xE9\0\x13\x27\r\0\n\0\r\0\n\0x\0", 20)
                               << QString::fromUtf8("k=\xC3\xA9\xE2\x9C\x93\n\nx");
    // The length must be given, since a QByteArray made from a bare literal ends at the first NUL.
    // Here it is 2 bytes of mark and three 2-byte units, 8 in all.
    QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0a\0\r\0\n", 8) << QByteArray("\xFE\xFF\0a\0\r\0\n", 8)
                               << QString("a\n");
    // UTF-16 without a mark, told by its NUL bytes: saved without a mark again.
    QTest::newRow("UTF-16 LE without a mark") << QByteArray("k\0=\0\xE9\0\x13\x27\n\0\r\0x\0", 14)
                                              << QByteArray("k\0=\0\xE9\0\x13\x27\r\0\n\0\r\0\n\0x\0", 18)
                                              << QString::fromUtf8("k=\xC3\xA9\xE2\x9C\x93\n\nx");
    // The NUL bytes lie at the even offsets 0, 2, 4 and 6, where the little-endian row has them at
    // odd ones. That position is what tells the two byte orders apart.
    QTest::newRow("UTF-16 BE without a mark") << QByteArray("\0a\0\r\0\n\0b", 8)
                                              << QByteArray("\0a\0\r\0\n\0b", 8) << QString("a\nb");
    // E9 before a line break and a lone FF are not valid UTF-8. Each byte is then shown as the
    // Latin-1 character of the same value, so the same bytes can be written back.
    QTest::newRow("not UTF-8") << QByteArray("name=caf\xE9\n\xFF") << QByteArray("name=caf\xE9\r\n\xFF")
                               << QString::fromLatin1("name=caf\xE9\n\xFF");
}

void InifileEditorTest::acceptingWithoutEditKeepsTheText() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    QFETCH(QString, shown);
    DialogFixture f(kSettings);
    writeAll(f.path("cave.ini"), file);
    f.selectStyle(0);
    QString text;
    // The text is only recorded here and compared after the click. A QCOMPARE that failed inside
    // the lambda would return from it before closeBy() and leave the editor open.
    whenOpen(f.inifiles.get(), [&] {
        text = memoText(f.inifiles.get());
        closeBy(f.inifiles.get(), Closing::OkButton);
    });
    f.main->sbtInifiles->click();
    QCOMPARE(text, shown);
    QVERIFY(f.inifiles->Accepted);
    QCOMPARE(readAll(f.path("cave.ini")), saved);
    QVERIFY(f.errors.isEmpty());
}

// These characters can act as breaks or marks inside a Qt text document. In the file they are
// ordinary characters, so they must neither split a line nor change when saved.
void InifileEditorTest::charactersOtherThanLineBreaksAreKept_data() {
    QTest::addColumn<QByteArray>("file"); // in UTF-8, with CR LF
    QTest::addColumn<int>("lines");       // as the memo shows them
    // The literal is split because b is a hexadecimal digit and would otherwise join the escape
    // before it. The lines are the first with its separator inside, c=3, and the empty one after
    // the final break: 3, where a split at the separator would give 4.
    QTest::newRow("paragraph separator") << QByteArray("a=1\xE2\x80\xA9"
                                                       "b=2\r\nc=3\r\n")
                                         << 3;
    QTest::newRow("line separator") << QByteArray("a=1\xE2\x80\xA8"
                                                  "b=2\r\n")
                                    << 2;
    // U+FDD0 and U+FDD1, which QTextDocument itself uses to mark the beginning and end of a frame.
    QTest::newRow("frame marks") << QByteArray("a\xEF\xB7\x90"
                                               "b\xEF\xB7\x91"
                                               "c\r\n")
                                 << 2;
    // U+E000 and U+E001 stand beside real separators. Both kinds must come back unchanged, so
    // neither may be mistaken for the other, and the three separators add no lines.
    QTest::newRow("private use next to a separator")
        << QByteArray("\xEE\x80\x80\xE2\x80\xA9\xEE\x80\x81\r\n\xE2\x80\xA9\xE2\x80\xA9") << 2;
    // The length 10 keeps the bytes after the NUL. One NUL in UTF-8 text must not get the file
    // taken for UTF-16 or refused as an unknown encoding.
    QTest::newRow("no-break space, tab, NUL") << QByteArray("a\xC2\xA0"
                                                            "b\tc\0d\r\n",
                                                            10)
                                              << 2;
}

void InifileEditorTest::charactersOtherThanLineBreaksAreKept() {
    QFETCH(QByteArray, file);
    QFETCH(int, lines);
    DialogFixture f(kSettings);
    writeAll(f.path("cave.ini"), file);
    f.selectStyle(0);
    int shownLines = 0;
    whenOpen(f.inifiles.get(), [&] {
        // Counts paragraphs, including the empty one after a final break.
        shownLines = f.inifiles->mmoInifiles->document()->blockCount();
        closeBy(f.inifiles.get(), Closing::OkButton);
    });
    f.main->sbtInifiles->click();
    QVERIFY(f.inifiles->Accepted);
    QCOMPARE(shownLines, lines);
    QCOMPARE(readAll(f.path("cave.ini")), file);

    // Typing keeps them too.
    whenOpen(f.inifiles.get(), [&] {
        // This second opening reads the file that the first one saved. The x typed at the very
        // start must be the only difference.
        f.inifiles->mmoInifiles->moveCursor(QTextCursor::Start);
        typeInWindow(f.inifiles.get(), "x");
        closeBy(f.inifiles.get(), Closing::CtrlEnter);
    });
    f.main->sbtInifiles->click();
    QCOMPARE(readAll(f.path("cave.ini")), "x" + file);
}

void InifileEditorTest::typedTextIsSaved() {
    DialogFixture f(kSettings);
    writeAll(f.path("cave.ini"), kCave);
    f.selectStyle(0);
    bool openAfterEnter = false;
    whenOpen(f.inifiles.get(), [&] {
        QWindow *window = f.inifiles->windowHandle();
        // The keys go to the window and reach whichever control has the focus, so the memo must
        // have it before anything is typed.
        QTRY_COMPARE(QApplication::focusWidget(), f.inifiles->mmoInifiles);
        f.inifiles->mmoInifiles->moveCursor(QTextCursor::End);
        typeInWindow(f.inifiles.get(), "x=1");
        QTest::keyClick(window, Qt::Key_Return); // a line break, not a command
        openAfterEnter = f.inifiles->isVisible();
        typeInWindow(f.inifiles.get(), "y=2");
        // By default Qt's text controls insert a line separator (U+2028) on Shift+Return. The file
        // must get an ordinary CR LF after y=2 instead.
        QTest::keyClick(window, Qt::Key_Return, Qt::ShiftModifier);
        typeInWindow(f.inifiles.get(), "z");
        closeBy(f.inifiles.get(), Closing::CtrlEnter);
    });
    f.main->sbtInifiles->click();
    QVERIFY(openAfterEnter);
    // kCave ends in a break, so x=1 starts a line of its own. No break was typed after z, and none
    // is added.
    QCOMPARE(readAll(f.path("cave.ini")), kCave + "x=1\r\ny=2\r\nz");
}

void InifileEditorTest::closing_data() {
    QTest::addColumn<Closing>("how");
    QTest::newRow("OK button") << Closing::OkButton;
    QTest::newRow("Ctrl+Enter") << Closing::CtrlEnter;
    QTest::newRow("Ctrl+Alt+keypad Enter") << Closing::CtrlAltKeypadEnter;
    QTest::newRow("Cancel button") << Closing::CancelButton;
    QTest::newRow("Esc") << Closing::Esc;
    QTest::newRow("close box") << Closing::CloseBox;
}

// The typed semicolon makes the two outcomes differ: the file starts with it when closesAsOk()
// holds for the way of closing, and otherwise stays equal to kCave.
void InifileEditorTest::closing() {
    QFETCH(Closing, how);
    DialogFixture f(kSettings);
    writeAll(f.path("cave.ini"), kCave);
    f.selectStyle(0);
    whenOpen(f.inifiles.get(), [&] {
        f.inifiles->mmoInifiles->moveCursor(QTextCursor::Start);
        typeInWindow(f.inifiles.get(), ";");
        closeBy(f.inifiles.get(), how);
        QTRY_VERIFY(!f.inifiles->isVisible());
    });
    f.main->sbtInifiles->click();
    QCOMPARE(f.inifiles->Accepted, closesAsOk(how));
    QCOMPARE(readAll(f.path("cave.ini")), closesAsOk(how) ? ";" + kCave : kCave);
    QVERIFY(f.errors.isEmpty());
}

// The caption shows the inifile value as the settings hold it, with its subfolder, not the full
// path that is opened.
void InifileEditorTest::captionShowsTheStoredName() {
    DialogFixture f(kSettings);
    QVERIFY(QDir(f.dir.path()).mkdir("sub"));
    writeAll(f.path("sub/deep.ini"), "deep\r\n");
    f.selectStyle(1);
    QString caption;
    QString text;
    whenOpen(f.inifiles.get(), [&] {
        caption = f.inifiles->windowTitle();
        text = memoText(f.inifiles.get());
        closeBy(f.inifiles.get(), Closing::OkButton);
    });
    f.main->sbtInifiles->click();
    QCOMPARE(caption, QStringLiteral("Editing sub/deep.ini"));
    QCOMPARE(text, QStringLiteral("deep\n"));
    QCOMPARE(readAll(f.path("sub/deep.ini")), QByteArray("deep\r\n"));
}

void InifileEditorTest::unreadableInifileIsReported_data() {
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("named"); // the path the error names, after the folder
    QTest::newRow("missing file") << 2 << "/none.ini";
    // An empty value leaves just the folder and the slash, so the error names the folder itself.
    QTest::newRow("no inifile value") << 3 << "/";
}

void InifileEditorTest::unreadableInifileIsReported() {
    QFETCH(int, style);
    QFETCH(QString, named);
    DialogFixture f(kSettings);
    // Marker text: finding it afterwards shows that the failed opening did not touch the memo.
    f.inifiles->mmoInifiles->setPlainText("earlier text");
    f.selectStyle(style);
    QVERIFY(f.main->sbtInifiles->isEnabled());
    const auto opened = watchOpening(f.inifiles.get());
    f.main->sbtInifiles->click(); // the button's handler hands the error to the error display
    // Lets pending events run, so that an opening that was merely queued would be noticed too.
    QTest::qWait(0);
    QVERIFY(!*opened);
    QCOMPARE(f.errors, QStringList("Cannot open file " + f.dir.path() + named + "."));
    QCOMPARE(f.inifiles->windowTitle(), QStringLiteral("Edititng infile"));
    QCOMPARE(f.inifiles->mmoInifiles->toPlainText(), QStringLiteral("earlier text"));
}

// A file whose NUL bytes lie in no pattern the program can read (UTF-32 here) is not
// shown: saved from the memo it would be destroyed. The error names it, and the file
// stays as it was.
void InifileEditorTest::unknownEncodingIsReported() {
    DialogFixture f(kSettings);
    QByteArray utf32;
    // Each character becomes itself and three NULs, as in little-endian UTF-32 without a mark: the
    // bracket becomes 5B 00 00 00.
    for (char c : QByteArray("[dungeon]\r\nout_bat_file=cave.bat\r\n")) {
        utf32 += c;
        utf32 += QByteArray(3, '\0');
    }
    const QString cave = f.path("cave.ini");
    writeAll(cave, utf32);
    f.inifiles->mmoInifiles->setPlainText("earlier text");
    f.selectStyle(0);
    const auto opened = watchOpening(f.inifiles.get());
    f.main->sbtInifiles->click();
    QTest::qWait(0);
    QVERIFY(!*opened);
    QCOMPARE(f.errors, QStringList("Cannot edit file " + cave + ": unknown text encoding."));
    QCOMPARE(f.inifiles->mmoInifiles->toPlainText(), QStringLiteral("earlier text"));
    QCOMPARE(readAll(cave), utf32);
}

void InifileEditorTest::unsavedTextOpensAgain_data() {
    QTest::addColumn<bool>("retry");
    QTest::newRow("saved at the second try") << true;
    QTest::newRow("cancelled after the error") << false;
}

// Saving fails on a read-only file, and the editor must then open again with the unsaved text. The
// second opening either saves it or drops it.
void InifileEditorTest::unsavedTextOpensAgain() {
    QFETCH(bool, retry);
    DialogFixture f(kSettings);
    const QString cave = f.path("cave.ini");
    writeAll(cave, kCave);
    // Still readable, so the editor opens and only saving fails. The root user is not bound by
    // these bits, so the test needs an ordinary account.
    chmodFile(cave, 0444);
    f.selectStyle(0);
    QString reopenedWith;
    QString reopenedCaption;
    // Set before the click because the error arises during it. The callback for the second opening
    // is registered only after the error, when the first one has been used.
    f.afterError = [&] {
        whenOpen(f.inifiles.get(), [&] {
            reopenedWith = memoText(f.inifiles.get());
            reopenedCaption = f.inifiles->windowTitle();
            if (retry) {
                chmodFile(cave, 0644);
                closeBy(f.inifiles.get(), Closing::OkButton);
            } else {
                closeBy(f.inifiles.get(), Closing::Esc);
            }
        });
    };
    whenOpen(f.inifiles.get(), [&] {
        f.inifiles->mmoInifiles->moveCursor(QTextCursor::End);
        typeInWindow(f.inifiles.get(), "kept=1");
        closeBy(f.inifiles.get(), Closing::OkButton);
    });
    f.main->sbtInifiles->click();
    // Exactly one error is expected in both rows: the second try succeeds, and Esc saves nothing.
    QCOMPARE(f.errors, QStringList("Cannot create file " + cave + "."));
    QCOMPARE(reopenedWith, QString::fromLatin1(kCave).replace("\r\n", "\n") + "kept=1");
    QCOMPARE(reopenedCaption, QStringLiteral("Editing cave.ini"));
    QCOMPARE(readAll(cave), retry ? kCave + "kept=1" : kCave);
    QVERIFY(!f.inifiles->isVisible());
}

void InifileEditorTest::noSelectionOrBusyWindowOpensNothing() {
    DialogFixture f(kSettings);
    writeAll(f.path("cave.ini"), kCave);
    QVERIFY(!f.main->sbtInifiles->isEnabled()); // nothing selected
    auto opened = watchOpening(f.inifiles.get());
    // Called directly because click() does nothing on a disabled button. The handler itself must
    // refuse.
    f.main->sbtInifiles->onClick(); // its handler, which the key command calls too
    QTest::qWait(0);
    QVERIFY(!*opened);

    f.selectStyle(0);
    QVERIFY(f.main->sbtInifiles->isEnabled());
    f.main->sbtInifiles->setEnabled(false); // as during a run
    opened = watchOpening(f.inifiles.get());
    f.main->sbtInifiles->onClick();
    QTest::qWait(0);
    QVERIFY(!*opened);
    QVERIFY(f.errors.isEmpty());
}

// Has its own main() so that the tests run under the program's application class, where QTEST_MAIN
// would create a plain QApplication.
int main(int argc, char **argv) {
    dg::Application app(argc, argv);
    InifileEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "inifile_editor_test.moc"
