// The main window through a real window on the offscreen platform: start, control
// state, settings file, numeric fields and the output file chooser.
#include "gui/application.h"
#include "gui/glyphs.h"
#include "gui/main_window.h"
#include "tests/support/main_window.h"
#include "gui/config_dialog.h"
#include "settings/ini_file.h"
#include "gui/inifile_editor.h"

#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

// Gives nullopt when the file cannot be opened and an empty array when it is empty, so a
// comparison tells a missing file from an emptied one. It is also nullopt where the path is a
// folder, which lets two such results compare equal.
std::optional<QByteArray> readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// Replaces whatever the file held. A short write counts as failure, and the folder must already
// exist, since opening a QFile creates no folders.
bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Resolves symbolic links, because the system may report the current folder under another spelling
// than the one the temporary folder was made with. The result is empty for a path that does not
// exist, so both sides of a comparison must exist.
QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

// A widget has the keyboard focus only while its window is active, so the tests that check focus
// or send keys through the window call this first. False means that the window did not become
// active within Qt's waiting time.
bool activate(QWidget *w) {
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// Events sent to the QWindow carry window coordinates, while a control knows only its own. Sending
// them there lets Qt choose the receiving widget and move the focus as it does for real input.
QPoint inWindow(QWidget *control, QPoint at) { return control->mapTo(control->window(), at); }
QPoint centreInWindow(QWidget *control) { return inWindow(control, control->rect().center()); }

// Keys go to the window and Qt passes them to the focus widget, so the field must have the focus
// before the call. A '\b' in the string stands for the Backspace key. The strings must stay within
// Latin-1, as toLatin1 gives 0 for other characters.
void typeInto(QWindow *window, const QString &keys) {
    for (QChar c : keys) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(window, Qt::Key_Backspace);
        else
            QTest::keyClick(window, c.toLatin1());
    }
}

// The expected box text, compared character by character, with \r as its line break. The name is
// the one the chooser returned, before any ".esp" is added to it.
QString refusal(const QString &name) {
    return QStringLiteral("The filename you selected (") + name +
           QStringLiteral(") contains spaces.\r\rUnderlying programs cannot cope with spaces in the filename or "
                          "directory name,\rplease enter a valid filename.");
}

struct Offer {
    QString dir;
    QString name;
};

} // namespace

// QTest runs each private slot as a test, once per row when a slot of the same name with _data
// exists, with init before and cleanup after each run. The members carry the set-up from init to
// the helpers and collect what the window asked and reported. Helpers stay outside the slots
// section so that QTest does not take them for tests.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Owned through a pointer so that cleanup can delete the folder at a chosen moment, after the
    // current folder has moved out of it. The helper tmp needs it to be set.
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Read by openWindow and settingsPath at the time of the call, so a test that wants another
    // program path sets it before opening the window. The tests create no file of this name; it
    // serves as a path.
    QString m_programFile;
    // Filled by the hook that init installs, in the order the boxes were raised. Tests compare the
    // count as well as the text, so an additional box makes them fail.
    QList<dg::MessageBoxRequest> m_boxes;
    QList<Offer> m_offers;
    // Taken from the front, one for each opening. A nullopt inside the list cancels at that point.
    // A refused name makes the chooser ask again, so a test lists an answer for each repeat it
    // expects.
    QList<std::optional<QString>> m_answers; // an empty list answers Cancel

    // A path in the scratch folder with the system's separators, as the program has
    // its paths.
    QString tmp(const QString &relative = {}) const {
        // With no argument the result ends in a separator, which is the form the program folder
        // and chooserFolder are compared with. Nothing is created, and a relative part ending in a
        // slash keeps it.
        return QDir::toNativeSeparators(m_tmp->path() + QLatin1Char('/') + relative);
    }
    // Appends to the program path instead of replacing an extension, so it holds for names without
    // one. For "RezEva.exe" it would give "RezEva.exe.ini" while the program uses "RezEva.ini";
    // startWithoutSettingsFile therefore takes its paths from the data row.
    QString settingsPath() const { return m_programFile + QStringLiteral(".ini"); }

    // A main window on m_programFile whose save dialog answers from m_answers.
    std::unique_ptr<dg::test::MainWindow> openWindow() {
        // The settings are read on the way to a shown window, so settings files and m_programFile
        // have to be in place before this call.
        auto w = std::make_unique<dg::test::MainWindow>(m_programFile);
        // The offer is recorded before the answer is looked up, so a cancelled opening leaves a
        // trace too. When the answers run out the chooser gets Cancel, which ends its asking
        // instead of repeating it without end.
        w->setChooserAsk([this](QWidget *, const QString &dir, const QString &name) -> std::optional<QString> {
            m_offers.append({dir, name});
            return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
        });
        w->show();
        // QVERIFY cannot be used here, since on failure it returns without a value. The null
        // pointer hands the failure to the caller, which checks it with QVERIFY.
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

    // An item view takes mouse input on its viewport, and visualItemRect uses the viewport's
    // coordinates. The row counts in the sorted list, not in the file: with [Cave] before [Abyss],
    // row 0 is Abyss and row 1 is Cave.
    static void clickItem(dg::test::MainWindow &w, int row) {
        const QPoint at = w.lbxDungeonStyle->visualItemRect(w.lbxDungeonStyle->item(row)).center();
        QTest::mouseClick(w.lbxDungeonStyle->viewport(), Qt::LeftButton, {}, at);
    }

    // A radio button reacts to clicks on its indicator and label, not on the blank space beside
    // them. A point 6 pixels from the left, at half height, meets the indicator however wide the
    // button is laid out.
    static void clickShowMode(dg::test::MainWindow &w, int item) {
        QRadioButton *b = w.rgpShowBatchProcesses->button(item);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // The controls whose state depends on idle or busy alone. Generate, the inifile button and
    // Abort are left out because the first two also need a selected style and Abort is enabled the
    // other way round, so the tests check those one by one.
    static QList<QWidget *> idleOnlyControls(dg::test::MainWindow &w) {
        return {w.sbtExit,        w.sbtConfigure,     w.lbxDungeonStyle,  w.cbxT,          w.cbxM,
                w.cbxC,           w.cbxNT,            w.edtFileName,      w.sbtFileName,   w.edtBaseCellName,
                w.edtNumberOfCells, w.edtNumberOfLevels, w.edtStartLevel, w.cbxDeleteTempfiles};
    }

    // Opens the file afresh at each call, so it sees what a close has just written. The default
    // "<absent>" keeps a missing key apart from one stored with an empty value.
    QString storedValue(const char *key) const {
        return QString::fromStdString(
            dg::ini::IniFile(settingsPath().toStdString()).readString("settings", key, "<absent>"));
    }

private slots:
    // Runs before each test and each data row, so no row sees files, boxes or answers of an
    // earlier one.
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        // A name without an extension, as settingsPath needs. Tests that use another name or
        // folder set the member again before they open a window.
        m_programFile = tmp(QStringLiteral("dungeon-generator"));
        m_boxes.clear();
        m_offers.clear();
        m_answers.clear();
        // The hook writes to m_boxes through this, so it has to be set before the first window
        // opens: a start can already raise a box.
        dg::setMessageBoxHook([this](const dg::MessageBoxRequest &r) { m_boxes.append(r); });
    }

    // QTest calls this after a failed test as well, so a test that stops halfway with a read-only
    // folder does not leave it behind. On paths that do not exist chmod just fails, and its result
    // is not used.
    void cleanup() {
        // Folders a test made unwritable must be writable again to be removed.
        for (const QString &p : {tmp(), tmp(QStringLiteral("prog"))})
            ::chmod(QFile::encodeName(p).constData(), 0755);
        // The program makes its own folder the current one at start. The process has to leave it
        // before the removal, because some systems do not delete a folder that is in use as the
        // current one.
        QDir::setCurrent(QDir::tempPath());
        m_tmp.reset();
    }

    // --- Pictures -------------------------------------------------------------------

    // The speed buttons show the left half of their glyph picture, and the right half
    // while disabled, with the colour of the picture's bottom-left pixel transparent.
    void glyphsShowTheirPictures() {
        namespace g = dg::glyphs;
        auto w = openWindow();
        QVERIFY(w);
        // Pairs each button with the XPM data its icon should come from, so a button that was
        // given another button's picture fails.
        const std::pair<dg::SpeedButton *, const char *const *> buttons[] = {
            {w->sbtExit, g::exitGlyph()},           {w->sbtDoIt, g::generateGlyph()},
            {w->sbtAbort, g::abortGlyph()},         {w->sbtConfigure, g::configureGlyph()},
            {w->sbtInifiles, g::inifileGlyph()},    {w->sbtFileName, g::chooseFileGlyph()}};
        for (const auto &[button, xpm] : buttons) {
            // Both sides are brought to ARGB32, because QImage compares pixels, and a difference
            // of format alone should not decide the result.
            const QImage read = QImage(xpm).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(read.size(), QSize(32, 16));
            // One colour for both halves: it is read at (0, 15), in the left half, and also marks
            // the transparent pixels of the right half.
            const QRgb clear = read.pixel(0, read.height() - 1);
            // The half number times 16 is the left edge of the copy: 0 for the normal picture and
            // 16 for the disabled one.
            for (const auto &[half, mode] : {std::pair{0, QIcon::Normal}, std::pair{1, QIcon::Disabled}}) {
                QImage expected = read.copy(half * 16, 0, 16, 16);
                int opaque = 0;
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) {
                        if (expected.pixel(x, y) == clear)
                            expected.setPixel(x, y, qRgba(0, 0, 0, 0));
                        else
                            ++opaque;
                    }
                // An icon that is wholly transparent would match an expected picture that is
                // wholly transparent. This makes sure there is something to compare.
                QVERIFY(opaque > 0);
                // When an icon has no picture of its own for Disabled, Qt derives a greyed one
                // from the normal picture. Asking for both modes shows that the right half was
                // really supplied.
                const QImage shown =
                    button->icon().pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
                QCOMPARE(shown, expected);
            }
        }
    }

    // --- Start and close -----------------------------------------------------------

    void startWithoutSettingsFile_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("batch");
        QTest::newRow("no extension") << "dungeon-generator" << "dungeon-generator.ini" << "dungeon-generator.bat";
        // The extension is replaced, not extended: "RezEva.exe" leads to "RezEva.ini" and
        // "RezEva.bat".
        QTest::newRow("extension") << "RezEva.exe" << "RezEva.ini" << "RezEva.bat";
        // A dot in a folder name starts no extension. Cutting at the last dot of the whole path
        // would turn "gen.d/dungeon-generator" into "gen" and put the files outside the program
        // folder.
        QTest::newRow("dot in folder") << "gen.d/dungeon-generator" << "gen.d/dungeon-generator.ini"
                                       << "gen.d/dungeon-generator.bat";
    }

    void startWithoutSettingsFile() {
        QFETCH(QString, program);
        QFETCH(QString, settings);
        QFETCH(QString, batch);
        m_programFile = tmp(program);
        // Built with a trailing separator because programDir and chooserFolder are compared with
        // it as strings.
        const QString programDir = QDir::toNativeSeparators(QFileInfo(m_programFile).path() + QLatin1Char('/'));
        QVERIFY(QDir().mkpath(programDir));
        QVERIFY(QDir().mkpath(tmp(QStringLiteral("elsewhere"))));
        // The process starts in a different folder, so that the later check of the current folder
        // can pass only if the program changed it.
        QVERIFY(QDir::setCurrent(tmp(QStringLiteral("elsewhere"))));

        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->lbxDungeonStyle->count(), 0);
        QVERIFY(!w->sbtDoIt->isEnabled());
        QVERIFY(!w->sbtAbort->isEnabled());
        QVERIFY(!w->sbtInifiles->isEnabled());
        QVERIFY(w->sbtExit->isEnabled());
        QVERIFY(w->sbtConfigure->isEnabled());
        // The defaults without a settings file are 1 cell, 1 level and start level 0, the same
        // values that reappear in the written file below.
        QCOMPARE(w->edtNumberOfCells->text(), QStringLiteral("1"));
        QCOMPARE(w->edtNumberOfLevels->text(), QStringLiteral("1"));
        QCOMPARE(w->edtStartLevel->text(), QStringLiteral("0"));
        for (QCheckBox *c : {w->cbxT, w->cbxM, w->cbxC, w->cbxNT, w->cbxDeleteTempfiles})
            QVERIFY2(!c->isChecked(), qPrintable(c->objectName()));
        QCOMPARE(w->rgpShowBatchProcesses->itemIndex(), 0);
        QCOMPARE(w->batchShowCmd(), 0);
        QCOMPARE(w->edtDungeonStyle->text(), QString());
        QCOMPARE(w->edtFileName->text(), QString());
        QCOMPARE(QString::fromStdString(w->programDir()), programDir);
        QCOMPARE(w->chooserFolder(), programDir);
        QCOMPARE(QString::fromStdString(w->runBatFile()), tmp(batch));
        QCOMPARE(QString::fromStdString(w->settingsFile()), tmp(settings));
        // The current folder comes back from the system, possibly with links resolved, so both
        // sides are made canonical before they are compared.
        QCOMPARE(canonical(QDir::currentPath()), canonical(programDir));
        QVERIFY(m_boxes.isEmpty());
        // Opening alone must not write settings; the file appears with the close below.
        QVERIFY(!QFile::exists(tmp(settings)));

        QTest::mouseClick(w->sbtExit, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(m_boxes.isEmpty());
        // Fixes the order of the keys and the CR LF line ends as well as the values. DefaultDir is
        // missing because no output folder was chosen in this run.
        QCOMPARE(readFile(tmp(settings)),
                 QByteArray("[settings]\r\nflagT=0\r\nflagM=0\r\nflagC=0\r\nflagNT=0\r\nDeleteTempFiles=0\r\n"
                            "ShowBatchProcesses=0\r\nNumberOfCells=1\r\nNumberOfLevels=1\r\nStartLevel=0\r\n"));
    }

    void startInAMissingFolderShowsTheErrorAndOpens() {
        // The folder is deliberately not created, so changing to it at start has to fail.
        m_programFile = tmp(QStringLiteral("missing/dungeon-generator"));
        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_boxes[0].text, "I/O error 3.\rThe folder " + tmp(QStringLiteral("missing")) + " does not exist.");
        // The settings were read before the failed change of folder; the step after it was not run.
        QCOMPARE(w->rgpShowBatchProcesses->itemIndex(), 0);
        QCOMPARE(w->edtNumberOfCells->text(), QStringLiteral("1"));
        QCOMPARE(QString::fromStdString(w->runBatFile()), QString());
        QVERIFY(w->isVisible());
    }

    void settingsRoundTrip() {
        // The sample mixes what a rewrite could damage: styles on both sides of [settings], an
        // unknown key, an empty value, a hexadecimal number and flags that are neither 0 nor 1.
        QVERIFY(writeFile(settingsPath(), "[Cave]\r\nprogram=gen\\cave.exe\r\ninifile=cave.ini\r\n"
                                          "[settings]\r\nflagT=1\r\nflagM=0\r\nflagC=2\r\nflagNT=yes\r\n"
                                          "DeleteTempFiles=1\r\nShowBatchProcesses=2\r\nExtra=keep me\r\n"
                                          "DefaultDir=/somewhere/\r\nNumberOfCells=0x10\r\nNumberOfLevels=250\r\n"
                                          "StartLevel=7\r\n[alpha]\r\nprogram=a\r\ninifile=\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        // Sorted without regard to case, since plain code order would put "Cave" before "alpha".
        // The settings section is not offered as a style.
        QCOMPARE(w->lbxDungeonStyle->allItems(), QStringList({"alpha", "Cave"}));
        QCOMPARE(w->lbxDungeonStyle->itemIndex(), -1);
        QVERIFY(w->cbxT->isChecked());
        QVERIFY(!w->cbxM->isChecked());
        // The stored value is 2, so a flag counts as set for a number other than 0 and 1 too. The
        // "yes" of flagNT is no number and counts as not set.
        QVERIFY(w->cbxC->isChecked());
        QVERIFY(!w->cbxNT->isChecked());
        QVERIFY(w->cbxDeleteTempfiles->isChecked());
        QCOMPARE(w->rgpShowBatchProcesses->itemIndex(), 2);
        QCOMPARE(w->batchShowCmd(), 5);
        QCOMPARE(w->chooserFolder(), QStringLiteral("/somewhere/"));
        // The stored 0x10 is read as hexadecimal and shown in decimal, as 16.
        QCOMPARE(w->edtNumberOfCells->text(), QStringLiteral("16"));
        QCOMPARE(w->edtNumberOfLevels->text(), QStringLiteral("250"));
        QCOMPARE(w->edtStartLevel->text(), QStringLiteral("7"));

        w->cbxT->setChecked(false);
        w->cbxNT->setChecked(true);
        clickShowMode(*w, 1);
        QCOMPARE(w->batchShowCmd(), 6);
        // Leading zeros disappear in the file: "007" is stored as 7. The empty start level is no
        // number, and the 7 already stored for it stays.
        w->edtNumberOfLevels->setText(QStringLiteral("007"));
        w->edtStartLevel->setText(QString());
        // The chosen "out/cave" has two effects: the field gets the name with ".esp", and
        // DefaultDir changes to the folder "out/" at the close.
        m_answers = {tmp(QStringLiteral("out/cave"))};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("out/cave.esp")));

        QTest::mouseClick(w->sbtExit, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(m_boxes.isEmpty());
        // The whole file is compared, so values must change in place. Sections and keys keep their
        // order, Extra and the styles stay untouched, flagC goes from 2 to 1 and 0x10 becomes 16.
        QCOMPARE(readFile(settingsPath()),
                 QByteArray("[Cave]\r\nprogram=gen\\cave.exe\r\ninifile=cave.ini\r\n"
                            "[settings]\r\nflagT=0\r\nflagM=0\r\nflagC=1\r\nflagNT=1\r\n"
                            "DeleteTempFiles=1\r\nShowBatchProcesses=1\r\nExtra=keep me\r\n"
                            "DefaultDir=") +
                     QFile::encodeName(tmp(QStringLiteral("out/"))) +
                     QByteArray("\r\nNumberOfCells=16\r\nNumberOfLevels=7\r\n"
                                "StartLevel=7\r\n[alpha]\r\nprogram=a\r\ninifile=\r\n"));
    }

    // Temporary files of settings writes that a crash cut short are removed at the
    // next start; files of a live writer and files the program did not make stay.
    void startRemovesLeftoversOfKilledWrites() {
        // The number after "~dg" is the process id of the writer, as the name for the live process
        // below shows. Linux hands out no id above 4194304, so there these two belong to no
        // running process.
        const QStringList dead = {QStringLiteral(".dungeon-generator.ini.~dg99999999.0123456789ab.tmp"),
                                  QStringLiteral(".dungeon-generator.bat.~dg99999998.ba9876543210.tmp")};
        // The live writer: this test's own process.
        const QString live = QStringLiteral(".dungeon-generator.ini.~dg%1.0123456789ab.tmp")
                                 .arg(QCoreApplication::applicationPid());
        // Three reasons to stay: the writer is still running, the name lacks the "~dg" part
        // although it contains the settings file's name, or the name has nothing to do with the
        // program.
        const QStringList kept = {live, QStringLiteral("dungeon-generator.ini.tmp"), QStringLiteral(".notes.tmp")};
        for (const QString &name : dead + kept)
            QVERIFY(writeFile(tmp(name), "[settings]\r\nflagT=1\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        for (const QString &name : dead)
            QVERIFY2(!QFileInfo::exists(tmp(name)), qPrintable(name));
        QVERIFY2(QFileInfo::exists(tmp(live)), qPrintable(live));
        // The first entry is the live file, checked just above, so the loop starts at the second.
        for (const QString &name : kept.mid(1))
            QVERIFY2(QFileInfo::exists(tmp(name)), qPrintable(name));
    }

    void badSettingsFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("styles");
        QTest::addColumn<bool>("flagT");
        QTest::addColumn<int>("showItem");
        QTest::addColumn<int>("showCmd");
        QTest::addColumn<QString>("defaultDir"); // "*": the program folder
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("levels");
        QTest::addColumn<QString>("start");

        QByteArray garbage;
        for (int i = 0; i < 8192; ++i) {
            // 131 is odd, so any 256 values of i in a row produce each byte value once, starting
            // 7, 138, 13. The 8192 bytes go through them 32 times and so contain zero bytes and
            // line ends as well.
            const char b = static_cast<char>((i * 131 + 7) & 0xff);
            garbage.append(b == '[' ? 'x' : b); // no header can start in it
        }
        // The garbage ends with a line break, so the header after it starts a line and its values
        // must still be found.
        QTest::newRow("binary garbage") << garbage + "\r\n[settings]\r\nNumberOfCells=5\r\n" << QStringList()
                                        << false << 0 << 0 << "*" << "5" << "1" << "0";

        // Each long part meets a limit. The name list has room for 8192 bytes: "settings" and its
        // zero take 9, the cut name needs a zero and the list a final one, which leaves 8181
        // letters of 10000. DefaultDir is cut from 5000 to 1023 characters. The 3000 nines fit no
        // number, so the levels fall back to 1, and the start level behind them is still read as
        // 3.
        const QByteArray longLines = "[settings]\r\n" + QByteArray(100000, 'x') + "\r\nDefaultDir=" +
                                     QByteArray(5000, 'd') + "\r\nNumberOfLevels=" + QByteArray(3000, '9') +
                                     "\r\nStartLevel=3\r\n[" + QByteArray(10000, 'y') + "]\r\n";
        // The name list of 8192 bytes holds "settings", a zero byte and the cut long name.
        QTest::newRow("very long lines") << longLines << QStringList({QString(8181, QLatin1Char('y'))}) << false
                                         << 0 << 0 << QString(1023, QLatin1Char('d')) << "1" << "1" << "3";

        // The length 62 is given because the text contains zero bytes, at which a plain conversion
        // from the literal would stop; it has to be counted again when the text changes. The
        // values end at the zero, so flagT is 1 and the cells are 4, and the header with a zero
        // before its bracket gives no style.
        QTest::newRow("zero bytes") << QByteArray("[settings]\r\nflagT=1\0junk\r\nNumberOfCells=4\0\r\n[Cave\0]\r\n[Abyss]\r\n", 62)
                                    << QStringList({"Abyss"}) << true << 0 << 0 << "*" << "4" << "1" << "0";
        // A lone CR, a lone LF and their mixtures all end a line, the empty lines between them do
        // no harm, and the last header counts without a line end.
        QTest::newRow("CR and LF mixed") << QByteArray("[settings]\rflagT=1\n\rNumberOfCells=6\r\r\n[Cave]\n\r[Abyss]")
                                         << QStringList({"Abyss", "Cave"}) << true << 0 << 0 << "*" << "6" << "1"
                                         << "0";
        // The three mark bytes stand directly before the first header. Taken as text they would
        // hide [settings], and the levels would stay at 1 instead of 3.
        QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF[settings]\r\nNumberOfLevels=3\r\n[Cave]\r\n")
                                    << QStringList({"Cave"}) << false << 0 << 0 << "*" << "1" << "3" << "0";
        // The bytes are taken from memory in the machine's own order, which agrees with the FF FE
        // mark on a little-endian machine. The accented name shows that styles are converted and
        // not merely passed through.
        const QString utf16Text = QStringLiteral("[settings]\r\nflagT=1\r\nNumberOfCells=7\r\n[Caf\u00e9]\r\nprogram=c\r\n");
        QTest::newRow("UTF-16 mark") << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(utf16Text.utf16()),
                                                                           utf16Text.size() * 2)
                                     << QStringList({QStringLiteral("Caf\u00e9")}) << true << 0 << 0 << "*" << "7"
                                     << "1" << "0";
        QByteArray manySections = "[settings]\r\nNumberOfCells=2\r\n";
        QStringList listed;
        // Start of a running count of the free bytes: 8192 less the list's final zero, less the 9
        // bytes of "settings" with its zero, gives 8182.
        int room = 8192 - 1 - 9; // the name list's buffer holds "settings" first
        for (int i = 0; i < 100000; ++i) {
            // Adding 100000 and dropping the first digit pads the number to five places: 42
            // becomes "s00042". All names thus have six characters and take 7 bytes with their
            // zero.
            const QByteArray name = QByteArray::number(100000 + i).mid(1).prepend('s');
            manySections += "[" + name + "]\r\n";
            // 1168 whole names use 8176 of the 8182 bytes and leave 6. The next name, "s01168",
            // loses its last character to make room for its zero and is listed as "s0116"; after
            // it nothing fits.
            if (room > name.size() + 1) {
                listed << QString::fromLatin1(name);
                room -= name.size() + 1;
            } else if (room > 1) {
                listed << QString::fromLatin1(name.left(room - 1));
                room = 0;
            }
        }
        // The cut name "s0116" was added last but sorts before "s01160", and the window shows the
        // list sorted.
        listed.sort();
        QTest::newRow("100,000 sections") << manySections << listed << false << 0 << 0 << "*" << "2" << "1" << "0";
        // 10 << 20 is 10485760 bytes in one line. The value before it and the style after it must
        // both be found.
        QTest::newRow("10 MB line") << "[settings]\r\nNumberOfCells=8\r\nx=" + QByteArray(10 << 20, 'y') +
                                           "\r\n[Cave]\r\n"
                                    << QStringList({"Cave"}) << false << 0 << 0 << "*" << "8" << "1" << "0";

        // Keys count only inside [settings]: the flagT=1 and the 9 cells under [Cave] are not
        // taken, and the defaults show.
        QTest::newRow("no settings section") << QByteArray("[Cave]\r\nflagT=1\r\nNumberOfCells=9\r\n[Abyss]\r\n")
                                             << QStringList({"Abyss", "Cave"}) << false << 0 << 0 << "*" << "1"
                                             << "1" << "0";
        // Section names match without regard to case and the first match supplies the values, so
        // the cells are 4 and not 9. The second heading stays in the list as if it were a style.
        QTest::newRow("Settings twice") << QByteArray("[Settings]\r\nNumberOfCells=4\r\nShowBatchProcesses=1\r\n"
                                                      "[SETTINGS]\r\nNumberOfCells=9\r\n[Cave]\r\n")
                                        << QStringList({"Cave", "SETTINGS"}) << false << 1 << 6 << "*" << "4"
                                        << "1" << "0";
        // A show mode past the last item becomes item 2, while -5 and 5000 are shown as stored.
        // The start level does not fit a 32-bit number and falls back to 0. A DefaultDir that is
        // present but empty gives an empty folder, not the program folder.
        QTest::newRow("out of range") << QByteArray("[settings]\r\nflagT=2\r\nShowBatchProcesses=7\r\n"
                                                    "NumberOfCells=-5\r\nNumberOfLevels=5000\r\n"
                                                    "StartLevel=99999999999\r\nDefaultDir=\r\n")
                                      << QStringList() << true << 2 << 5 << "" << "-5" << "5000" << "0";
        // A negative show mode means that no item is selected: -3 becomes -1, with the show
        // command 0. "abc" and an empty value are no numbers and give the defaults 1 and 0.
        QTest::newRow("below no item") << QByteArray("[settings]\r\nflagT=yes\r\nShowBatchProcesses=-3\r\n"
                                                     "NumberOfCells=500\r\nNumberOfLevels=abc\r\nStartLevel=\r\n")
                                       << QStringList() << false << -1 << 0 << "*" << "500" << "1" << "0";
    }

    void badSettingsFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, styles);
        QFETCH(bool, flagT);
        QFETCH(int, showItem);
        QFETCH(int, showCmd);
        QFETCH(QString, defaultDir);
        QFETCH(QString, cells);
        QFETCH(QString, levels);
        QFETCH(QString, start);
        QVERIFY(writeFile(settingsPath(), bytes));

        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(w->lbxDungeonStyle->allItems(), styles);
        QCOMPARE(w->cbxT->isChecked(), flagT);
        QCOMPARE(w->rgpShowBatchProcesses->itemIndex(), showItem);
        QCOMPARE(int(w->batchShowCmd()), showCmd);
        // The program folder differs from run to run, so the data row cannot name it; "*" is
        // replaced here by the scratch folder that contains the program path.
        QCOMPARE(w->chooserFolder(), defaultDir == QLatin1String("*") ? tmp() : defaultDir);
        QCOMPARE(w->edtNumberOfCells->text(), cells);
        QCOMPARE(w->edtNumberOfLevels->text(), levels);
        QCOMPARE(w->edtStartLevel->text(), start);

        // The window stays usable and closes normally; the file keeps its encoding and
        // every style.
        QTest::mouseClick(w->sbtExit, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(m_boxes.isEmpty());
        // The value written is the one in use, not the one read: a stored 7 comes back as 2 and a
        // stored -3 as -1.
        QCOMPARE(storedValue("ShowBatchProcesses"), QString::number(showItem));
        const QByteArray after = readFile(settingsPath()).value_or(QByteArray());
        // Compares two yes-or-no answers: the mark must be there after the close exactly when it
        // was there before.
        QCOMPARE(after.left(2) == "\xFF\xFE", bytes.left(2) == "\xFF\xFE");
        QCOMPARE(after.left(3) == "\xEF\xBB\xBF", bytes.left(3) == "\xEF\xBB\xBF");
        // A second window reads the file the first one wrote, so a style lost or altered by the
        // rewrite would show in its list.
        auto again = openWindow();
        QVERIFY(again);
        QCOMPARE(again->lbxDungeonStyle->allItems(), styles);
    }

    // Something other than a file where the settings file should be: the program
    // starts at once with every default, and nothing there is replaced or lost.
    // (FIFOs and symbolic links are POSIX's; Windows has the folder.)
    void oddThingsAtTheSettingsPath_data() {
        QTest::addColumn<QString>("kind");
#ifndef Q_OS_WIN
        QTest::newRow("FIFO") << "FIFO";
        QTest::newRow("dangling link") << "dangling link";
#endif
        QTest::newRow("folder") << "folder";
    }

    void oddThingsAtTheSettingsPath() {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(settingsPath());
#ifndef Q_OS_WIN
        if (kind == QLatin1String("FIFO"))
            QCOMPARE(::mkfifo(path.constData(), 0644), 0);
        else if (kind == QLatin1String("dangling link"))
            QCOMPARE(::symlink("missing/target.ini", path.constData()), 0);
#endif
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(settingsPath() + QStringLiteral("/keep")));

        auto w = openWindow(); // a FIFO opened for reading would block here
        QVERIFY(w);
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(w->lbxDungeonStyle->allItems().isEmpty());
        QCOMPARE(w->edtNumberOfCells->text(), QStringLiteral("1"));
        w->close();
#ifdef Q_OS_WIN
        QVERIFY(QFileInfo(settingsPath()).isDir());
#else
        // The link itself must be looked at. stat would follow it to the missing target and fail,
        // where lstat reports the link.
        struct stat st {};
        QCOMPARE(::lstat(path.constData(), &st), 0);
        // Writing through the dangling link would need its missing folder: every kind
        // fails with "Unable to write to ...", and a second close ends the program.
        QCOMPARE(kind == QLatin1String("dangling link"), S_ISLNK(st.st_mode));
        QCOMPARE(kind == QLatin1String("FIFO"), S_ISFIFO(st.st_mode));
        QCOMPARE(kind == QLatin1String("folder"), S_ISDIR(st.st_mode));
#endif
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(w->isVisible());
        w->close();
        QVERIFY(!w->isVisible());
        // The second half of the condition makes this check count for the folder row alone; the
        // other kinds have no "keep".
        QVERIFY(QFileInfo(settingsPath() + QStringLiteral("/keep")).isDir() || kind != QLatin1String("folder"));
    }

    // Each row names one way to make the save fail. closeThatCannotSave acts on the same strings,
    // so a new row needs a branch there.
    void failedSave_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("read-only file") << "read-only file";
#ifndef Q_OS_WIN // write bits of a folder: POSIX's (a read-only folder on Windows takes new files)
        QTest::newRow("folder without write bits") << "folder without write bits";
#endif
        QTest::newRow("folder removed") << "folder removed";
        QTest::newRow("settings path is a folder") << "settings path is a folder";
    }

    // Opens a window, makes its settings file unwritable in the way of kind and closes
    // it: the error shows, the window stays open and the file keeps its old bytes.
    std::unique_ptr<dg::test::MainWindow> closeThatCannotSave(const QString &kind) {
        // A subfolder holds the program here, because some rows lock or remove the program's
        // folder and the scratch folder around it must stay usable. cleanup gives this very name
        // its write bits back.
        const QString folder = tmp(QStringLiteral("prog"));
        m_programFile = folder + QStringLiteral("/dungeon-generator");
        if (!QDir().mkpath(folder))
            return nullptr;
        // Tells the last check what to expect: the bytes the file must still hold, or null when no
        // regular file may be at the settings path.
        const QByteArray *oldBytes = nullptr;
        const QByteArray original = "[Cave]\r\nprogram=cave\r\n[settings]\r\nflagT=1\r\nNumberOfCells=3\r\n";
        // The obstacle is present from the start in this case alone. For the folder without write
        // bits no file is written, so the save has to create one; the remaining kinds begin with a
        // good file.
        if (kind == QLatin1String("settings path is a folder"))
            QDir().mkpath(settingsPath());
        else if (kind != QLatin1String("folder without write bits")) {
            if (!writeFile(settingsPath(), original))
                return nullptr;
            oldBytes = &original;
        }

        // The window opens before the path is locked or removed, so that the start succeeds
        // without a box and the failure belongs to the close.
        auto w = openWindow();
        if (!w || !m_boxes.isEmpty())
            return nullptr;
        // A change to save, differing from the file. failedSave later looks for it as flagM=1 once
        // saving works again.
        w->cbxM->setChecked(true);

        const QByteArray path = QFile::encodeName(settingsPath());
        if (kind == QLatin1String("read-only file")) {
            ::chmod(path.constData(), 0444);
        } else if (kind == QLatin1String("folder without write bits")) {
            ::chmod(QFile::encodeName(folder).constData(), 0555);
        } else if (kind == QLatin1String("folder removed")) {
            QDir(folder).removeRecursively();
            // The file went with its folder, so from here on the old bytes are not expected but
            // the absence of a file.
            oldBytes = nullptr;
        }

        // The first close: it must fail with exactly one critical box that names the settings
        // file, and leave the window visible.
        QTest::mouseClick(w->sbtExit, Qt::LeftButton);
        if (!w->isVisible() || m_boxes.size() != 1 || m_boxes[0].icon != QMessageBox::Critical ||
            m_boxes[0].text != QStringLiteral("Unable to write to ") + settingsPath() + QLatin1Char('.'))
            return nullptr;
        // With old bytes the file must match them exactly, and a missing file fails too, since
        // nullopt differs from any content. Without them no file may have appeared.
        if (oldBytes ? readFile(settingsPath()) != std::optional<QByteArray>(*oldBytes)
                     : QFileInfo(settingsPath()).isFile())
            return nullptr;
        return w;
    }

    void failedSave() {
        QFETCH(QString, kind);
#ifndef Q_OS_WIN
        // The superuser is not bound by a folder's write bits, so the save would succeed. The skip
        // has to stand in the test function itself, because QSKIP returns from the function it is
        // in.
        if (kind == QLatin1String("folder without write bits") && ::geteuid() == 0)
            QSKIP("the superuser writes into any folder");
#endif
        auto w = closeThatCannotSave(kind);
        QVERIFY(w);

        // Once the file can be written again, the next close goes through.
        const QString folder = tmp(QStringLiteral("prog"));
        ::chmod(QFile::encodeName(settingsPath()).constData(), 0644);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        // Undoes the row where a folder sits at the settings path. rmdir removes nothing but an
        // empty folder, so in the other rows a settings file stays. The repairs all run for each
        // kind, and those that do not apply have no effect.
        QDir().rmdir(settingsPath());
        QVERIFY(QDir().mkpath(folder));
        // The same window tries again with its state intact; no new box may appear, and the switch
        // set before the failure must reach the file.
        QTest::mouseClick(w->sbtExit, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(storedValue("flagM"), QStringLiteral("1"));
    }

    // When the file still cannot be written, a second close request in a row closes
    // the program without saving: the user is never locked in.
    void failedSaveThenCloseAgain_data() { failedSave_data(); }
    void failedSaveThenCloseAgain() {
        QFETCH(QString, kind);
#ifndef Q_OS_WIN
        if (kind == QLatin1String("folder without write bits") && ::geteuid() == 0)
            QSKIP("the superuser writes into any folder");
#endif
        auto w = closeThatCannotSave(kind);
        QVERIFY(w);
        // An optional, because in some rows there is no readable file. Then both readings are
        // nullopt and the comparison says that none appeared.
        const std::optional<QByteArray> before = readFile(settingsPath());
        w->close(); // the close box, Alt+F4 or the window manager
        QVERIFY(!w->isVisible());
        QCOMPARE(m_boxes.size(), 1); // the error is not shown again
        QCOMPARE(readFile(settingsPath()), before);
    }

    // --- Control state -------------------------------------------------------------

    void enablingInIdleState_data() {
        QTest::addColumn<bool>("withStyles");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("generate");
        QTest::addColumn<bool>("inifiles");
        // Just a text for the field. The tests using it do not start a generation, so nothing is
        // written there.
        const QString f = QStringLiteral("/out/cave.esp");
        // Generate needs a selected style, a base name and an output file together, the inifile
        // button the style alone. The rows remove one condition after another.
        QTest::newRow("empty list") << false << false << "cave" << f << false << false;
        QTest::newRow("no style selected") << true << false << "cave" << f << false << false;
        QTest::newRow("style only") << true << true << "" << "" << false << true;
        QTest::newRow("style and base") << true << true << "cave" << "" << false << true;
        QTest::newRow("style and file") << true << true << "" << f << false << true;
        QTest::newRow("all three") << true << true << "cave" << f << true << true;
        // The test for empty does not trim: a single blank is enough as a base name to enable
        // Generate.
        QTest::newRow("blank base counts") << true << true << " " << f << true << true;
    }

    void enablingInIdleState() {
        QFETCH(bool, withStyles);
        QFETCH(bool, select);
        QFETCH(QString, base);
        QFETCH(QString, file);
        QFETCH(bool, generate);
        QFETCH(bool, inifiles);
        if (withStyles)
            QVERIFY(writeFile(settingsPath(), "[Cave]\r\nprogram=cave\r\n[Abyss]\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        // Row 1 is Cave, since the list sorts Abyss before it. The rows that select therefore need
        // the styles written above.
        if (select)
            clickItem(*w, 1);
        QCOMPARE(w->lbxDungeonStyle->itemIndex(), select ? 1 : -1);
        // No call of EnableControls follows, so the buttons must react to the changed texts by
        // themselves.
        w->edtBaseCellName->setText(base);
        w->edtFileName->setText(file);

        QCOMPARE(w->sbtDoIt->isEnabled(), generate);
        QCOMPARE(w->sbtInifiles->isEnabled(), inifiles);
        QVERIFY(!w->sbtAbort->isEnabled());
        for (QWidget *c : idleOnlyControls(*w))
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    }

    void busyState() {
        QVERIFY(writeFile(settingsPath(), "[Cave]\r\nprogram=cave\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        clickItem(*w, 0);
        w->edtBaseCellName->setText(QStringLiteral("cave"));
        w->edtFileName->setText(QStringLiteral("/out/cave.esp"));
        QVERIFY(w->sbtDoIt->isEnabled());

        // The idle state had Generate enabled, so this shows the change to busy and not a button
        // that was off already.
        w->EnableControls(false);
        QVERIFY(!w->sbtDoIt->isEnabled());
        QVERIFY(!w->sbtInifiles->isEnabled());
        QVERIFY(w->sbtAbort->isEnabled());
        for (QWidget *c : idleOnlyControls(*w))
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        // The casts give the list one element type, as the members are of different classes. These
        // controls do not take part in the busy state.
        for (QWidget *c : {static_cast<QWidget *>(w->rgpShowBatchProcesses), static_cast<QWidget *>(w->edtDungeonStyle),
                           static_cast<QWidget *>(w->gbxSwitches), static_cast<QWidget *>(w->gbxDungeonStyle)})
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));

        // Neither the chooser nor Exit acts while busy; the show mode stays live.
        w->sbtFileName->onClick();
        w->edtFileName->onEnter(Qt::OtherFocusReason);
        QVERIFY(m_offers.isEmpty());
        w->sbtExit->onClick();
        QVERIFY(w->isVisible());
        clickShowMode(*w, 1);
        QCOMPARE(w->batchShowCmd(), 6);

        // Back to idle, the buttons are worked out again from the texts and the selection, which
        // the busy state left alone.
        w->EnableControls(true);
        QVERIFY(w->sbtDoIt->isEnabled());
        QVERIFY(w->sbtInifiles->isEnabled());
        QVERIFY(!w->sbtAbort->isEnabled());
        for (QWidget *c : idleOnlyControls(*w))
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    }

    void busyStateTakesTheFocusToTheWindow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The field holds a text that leaving must correct, so the row shows that going busy
        // counts as leaving: 0 becomes 1, below it 5000 becomes 1000 and an empty start level
        // becomes 0.
        QTest::newRow("horizontal cells") << "edtNumberOfCells" << "0" << "1";
        QTest::newRow("vertical levels") << "edtNumberOfLevels" << "5000" << "1000";
        QTest::newRow("start level") << "edtStartLevel" << "" << "0";
        QTest::newRow("base cell name") << "edtBaseCellName" << "" << "";
        QTest::newRow("last switch") << "cbxNT" << "" << "";
        QTest::newRow("style list") << "lbxDungeonStyle" << "" << "";
    }

    void busyStateTakesTheFocusToTheWindow() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QVERIFY(writeFile(settingsPath(), "[Cave]\r\nprogram=cave\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        QWidget *c = w->findChild<QWidget *>(control);
        QVERIFY(c);
        // Null for controls of another class, such as the switch and the list. Their rows have
        // empty texts, and for them only the focus is checked.
        auto *field = qobject_cast<dg::Edit *>(c);
        if (field)
            field->setText(text);
        c->setFocus();
        // The focus change may arrive with later events, so the check repeats until it holds or
        // the time runs out.
        QTRY_VERIFY(c->hasFocus());

        w->EnableControls(false);
        if (field)
            QCOMPARE(field->text(), expected);
        QWidget *focused = QApplication::focusWidget();
        // When a focused widget is disabled, Qt by itself passes the focus to the next one in the
        // tab order. Here it must end at the window or nowhere, because entering the output file
        // field opens the chooser, which the empty m_offers below confirms did not happen.
        QVERIFY2(!focused || focused == w.get(), focused ? qPrintable(focused->objectName()) : "");
        QVERIFY(m_offers.isEmpty());
        QVERIFY(m_boxes.isEmpty());
    }

    // --- Style echo and show mode ----------------------------------------------------

    void styleEcho() {
        QVERIFY(writeFile(settingsPath(), "[Cave]\r\nprogram=cave\r\n[alpha]\r\nprogram=a\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        // textChanged comes only when the text really differs, so the count separates a new echo
        // from the same text set again.
        QSignalSpy changes(w->edtDungeonStyle, &QLineEdit::textChanged);
        QWidget *viewport = w->lbxDungeonStyle->viewport();

        // Nothing selected: a key release or a click beside the items changes nothing.
        w->lbxDungeonStyle->setFocus();
        QTRY_VERIFY(w->lbxDungeonStyle->hasFocus());
        // Shift moves no selection, so its release tests the echo handler with nothing selected.
        QTest::keyClick(w->windowHandle(), Qt::Key_Shift);
        const QPoint empty(5, viewport->height() - 3);
        // Makes sure that the point near the lower edge really lies beside the items; with a
        // longer list the click would select one.
        QVERIFY(!w->lbxDungeonStyle->itemAt(empty));
        QTest::mousePress(viewport, Qt::LeftButton, {}, empty);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, empty);
        QCOMPARE(w->lbxDungeonStyle->itemIndex(), -1);
        QCOMPARE(w->edtDungeonStyle->text(), QString());
        QCOMPARE(changes.size(), 0);

        // The press shows the clicked name; the release sets the same text again.
        const QPoint cave = w->lbxDungeonStyle->visualItemRect(w->lbxDungeonStyle->item(1)).center();
        // Press and release are sent apart to show at which of them the echo changes: the count is
        // 1 after the press and must still be 1 after the release.
        QTest::mousePress(viewport, Qt::LeftButton, {}, cave);
        QCOMPARE(w->edtDungeonStyle->text(), QStringLiteral("Cave"));
        QCOMPARE(changes.size(), 1);
        QVERIFY(w->sbtInifiles->isEnabled());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, cave);
        QCOMPARE(changes.size(), 1);

        // With the keyboard the echo follows at the release.
        QTest::keyPress(w->windowHandle(), Qt::Key_Up);
        QCOMPARE(w->lbxDungeonStyle->itemIndex(), 0);
        QCOMPARE(w->edtDungeonStyle->text(), QStringLiteral("Cave"));
        QTest::keyRelease(w->windowHandle(), Qt::Key_Up);
        QCOMPARE(w->edtDungeonStyle->text(), QStringLiteral("alpha"));
        QCOMPARE(changes.size(), 2);

        // After a refill of the list (as after the style configuration) nothing is
        // selected. Choosing the style the echo still shows raises no change of the
        // echo, yet the commands follow the selection.
        w->edtBaseCellName->setText(QStringLiteral("cave"));
        w->edtFileName->setText(QStringLiteral("/out/cave.esp"));
        // The names go in unsorted and the list sorts them, so row 0 is "alpha", the text the echo
        // still holds from before.
        w->lbxDungeonStyle->setSortedItems({QStringLiteral("Cave"), QStringLiteral("alpha")});
        w->EnableControls(true);
        QVERIFY(!w->sbtDoIt->isEnabled());
        QVERIFY(!w->sbtInifiles->isEnabled());
        QCOMPARE(w->edtDungeonStyle->text(), QStringLiteral("alpha"));
        clickItem(*w, 0);
        QCOMPARE(w->edtDungeonStyle->text(), QStringLiteral("alpha"));
        QCOMPARE(changes.size(), 2);
        QVERIFY(w->sbtDoIt->isEnabled());
        QVERIFY(w->sbtInifiles->isEnabled());
    }

    void showModeFromTheSettingsFile_data() {
        QTest::addColumn<QByteArray>("stored"); // empty: no settings file
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("showCmd");
        // Item 0 gives the show command 0, item 1 gives 6 and item 2 gives 5. A stored value above
        // 2 acts as 2, and one below -1 as -1, which selects nothing and gives 0.
        QTest::newRow("no file") << QByteArray() << 0 << 0;
        QTest::newRow("0") << QByteArray("0") << 0 << 0;
        QTest::newRow("1") << QByteArray("1") << 1 << 6;
        QTest::newRow("2") << QByteArray("2") << 2 << 5;
        QTest::newRow("7") << QByteArray("7") << 2 << 5;
        QTest::newRow("-1") << QByteArray("-1") << -1 << 0;
        QTest::newRow("-3") << QByteArray("-3") << -1 << 0;
    }

    void showModeFromTheSettingsFile() {
        QFETCH(QByteArray, stored);
        QFETCH(int, item);
        QFETCH(int, showCmd);
        if (!stored.isEmpty())
            QVERIFY(writeFile(settingsPath(), "[settings]\r\nShowBatchProcesses=" + stored + "\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        QCOMPARE(w->rgpShowBatchProcesses->itemIndex(), item);
        QCOMPARE(int(w->batchShowCmd()), showCmd);
        QTest::mouseClick(w->sbtExit, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        // The file gets the item and not the raw number, so the stored 7 is replaced by 2. Without
        // a settings file the close creates one with 0.
        QCOMPARE(storedValue("ShowBatchProcesses"), QString::number(item));
    }

    void showModeFollowsClicks() {
        // Starts with no item selected, so the first click has to select one from nothing.
        QVERIFY(writeFile(settingsPath(), "[settings]\r\nShowBatchProcesses=-1\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        // The show command for each item, with the item number as the index.
        const int expected[] = {0, 6, 5};
        // The order visits each item and moves both up and down, including the step from the last
        // item to the first.
        for (int item : {1, 2, 0, 2, 1}) {
            clickShowMode(*w, item);
            QCOMPARE(w->rgpShowBatchProcesses->itemIndex(), item);
            QCOMPARE(int(w->batchShowCmd()), expected[item]);
        }
    }

    // --- Numeric fields --------------------------------------------------------------

    void numberTyping_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        // Keys other than digits are dropped one at a time and typing goes on: of "a -5+" the 5
        // remains.
        QTest::newRow("letter blank minus") << "edtNumberOfCells" << "" << false << "a -5+" << "5";
        // The cells field takes two digits and the levels field four; further digits are ignored,
        // not exchanged for earlier ones.
        QTest::newRow("two digits") << "edtNumberOfCells" << "" << false << "123" << "12";
        QTest::newRow("four digits") << "edtNumberOfLevels" << "" << false << "12345" << "1234";
        QTest::newRow("start level") << "edtStartLevel" << "" << false << "x9 .9" << "99";
        // A text set by the program may be longer than the typing limit. It stays whole and just
        // takes no further digit.
        QTest::newRow("restored 500 takes no digit") << "edtNumberOfCells" << "500" << false << "7" << "500";
        QTest::newRow("backspace passes") << "edtNumberOfCells" << "500" << false << "\b" << "50";
        // The field is already full with two digits, but the selected text makes way first, so the
        // digit is accepted.
        QTest::newRow("selection is replaced") << "edtNumberOfCells" << "12" << true << "3" << "3";
    }

    void numberTyping() {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        auto *e = w->findChild<dg::Edit *>(field);
        QVERIFY(e);
        e->setText(before);
        QCOMPARE(e->text(), before); // the typing limit does not cut what the program sets
        e->setFocus();
        QTRY_VERIFY(e->hasFocus());
        if (selectAll)
            e->selectAll();
        // The window gets the keys, not the field, so they reach the field by way of the focus, as
        // with a real keyboard.
        typeInto(w->windowHandle(), keys);
        QCOMPARE(e->text(), after);
    }

    void numberPasteIsLimitedLikeTyping() {
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        QClipboard *clipboard = QGuiApplication::clipboard();
        w->edtNumberOfLevels->setFocus();
        QTRY_VERIFY(w->edtNumberOfLevels->hasFocus());

        // The field takes four characters and holds one, so three of the five fit: "987" goes in
        // before the "1" and gives "9871".
        clipboard->setText(QStringLiteral("98765"));
        w->edtNumberOfLevels->setText(QStringLiteral("1"));
        w->edtNumberOfLevels->setCursorPosition(0);
        w->edtNumberOfLevels->paste(); // what the context menu's Paste does
        QCOMPARE(w->edtNumberOfLevels->text(), QStringLiteral("9871"));

        // Pasted text is not filtered; the correction on leaving meets it.
        clipboard->setText(QStringLiteral("-5"));
        // Emptied first, so that the pasted text is all the field contains. The minus sign would
        // be dropped as a key, but it passes by pasting.
        w->edtStartLevel->setText(QString());
        w->edtStartLevel->setFocus();
        QTRY_VERIFY(w->edtStartLevel->hasFocus());
        w->edtStartLevel->paste();
        QCOMPARE(w->edtStartLevel->text(), QStringLiteral("-5"));
        // Tab takes the focus away, and the correction raises -5 to the lowest start level, 0.
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        QCOMPARE(w->edtStartLevel->text(), QStringLiteral("0"));
    }

    void numberCorrectionOnLeaving_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("byClick"); // else by Tab
        QTest::addColumn<QString>("expected");
        // "00" is the number 0, below the minimum, and becomes "1". "07" is in range and keeps its
        // spelling: the correction replaces wrong values and does not tidy the text.
        QTest::newRow("cells 00") << "edtNumberOfCells" << "00" << false << "1";
        QTest::newRow("cells 07") << "edtNumberOfCells" << "07" << true << "07";
        QTest::newRow("cells 500") << "edtNumberOfCells" << "500" << false << "500";
        // A text that is no number stays as it is, and only an empty one gets the minimum. Compare
        // the rows "levels empty" and "start empty".
        QTest::newRow("cells 1a") << "edtNumberOfCells" << "1a" << false << "1a";
        QTest::newRow("levels 1001") << "edtNumberOfLevels" << "1001" << false << "1000";
        QTest::newRow("levels empty") << "edtNumberOfLevels" << "" << true << "1";
        QTest::newRow("levels 0001") << "edtNumberOfLevels" << "0001" << false << "0001";
        QTest::newRow("start -5") << "edtStartLevel" << "-5" << true << "0";
        // The start level row shows no upper correction at 9999, while the levels are brought down
        // from 1001 to 1000.
        QTest::newRow("start 9999") << "edtStartLevel" << "9999" << false << "9999";
        QTest::newRow("start empty") << "edtStartLevel" << "" << false << "0";
        // Pasted hexadecimal is no number here.
        QTest::newRow("levels $3E9") << "edtNumberOfLevels"
                                     << "$3E9" << false << "$3E9";
        QTest::newRow("cells 0x0") << "edtNumberOfCells"
                                   << "0x0" << true << "0x0";
    }

    void numberCorrectionOnLeaving() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, byClick);
        QFETCH(QString, expected);
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        auto *e = w->findChild<dg::Edit *>(field);
        QVERIFY(e);
        e->setFocus();
        QTRY_VERIFY(e->hasFocus());
        // Set after the focus has arrived, so that nothing but leaving the field can trigger the
        // correction.
        e->setText(text);
        QCOMPARE(e->text(), text); // no correction while the field keeps the focus
        // Two ways of leaving the field, by mouse and by keyboard, have to give the same
        // correction. The click goes through the window so that Qt moves the focus.
        if (byClick)
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centreInWindow(w->edtBaseCellName));
        else
            QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        QVERIFY(!e->hasFocus());
        QCOMPARE(e->text(), expected);
    }

    // --- Output file chooser ---------------------------------------------------------

    void chooserRefusesBlanksUntilAccepted() {
        auto w = openWindow();
        QVERIFY(w);
        const QString first = tmp(QStringLiteral("my maps/cave"));
        const QString second = tmp(QStringLiteral("maps/my cave.esp"));
        // One answer has its blank in the folder and the next in the file name; both are refused,
        // and the third is accepted.
        m_answers = {first, second, tmp(QStringLiteral("new/deep/cave"))};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);

        // One click led to three openings: the chooser repeats its question after each refusal,
        // until a name is accepted or the user cancels.
        QCOMPARE(m_offers.size(), 3);
        QCOMPARE(m_offers[0].dir, tmp());
        QCOMPARE(m_offers[0].name, QString());
        // The refused path is offered again in full, so the user can correct it without typing it
        // anew.
        QCOMPARE(m_offers[1].name, first);
        QCOMPARE(m_offers[2].name, second);
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Information);
        QCOMPARE(m_boxes[0].text, refusal(first));
        QCOMPARE(m_boxes[1].text, refusal(second));
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("new/deep/cave.esp")));
        QVERIFY(QFileInfo(tmp(QStringLiteral("new/deep"))).isDir());
        // The check comes before the folders are made, so a refused name leaves nothing behind on
        // the disk.
        QVERIFY(!QFileInfo::exists(tmp(QStringLiteral("my maps"))));
        QVERIFY(!QFileInfo::exists(tmp(QStringLiteral("maps"))));
        QCOMPARE(w->chooserFolder(), tmp(QStringLiteral("new/deep/")));

        // The next opening starts in the new folder and offers the name last returned.
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(m_offers.size(), 4);
        QCOMPARE(m_offers[3].dir, tmp(QStringLiteral("new/deep/")));
        // The name comes back as it was chosen, without the ".esp" that the field shows. No answer
        // is left at this point, so the opening counts as Cancel and the field keeps its text.
        QCOMPARE(m_offers[3].name, tmp(QStringLiteral("new/deep/cave")));
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("new/deep/cave.esp")));
    }

    // A folder with a line break in its name is refused like one with a blank, so it
    // never reaches DefaultDir (where it would add a section at every close).
    void chooserRefusesLineBreaks() {
        auto w = openWindow();
        QVERIFY(w);
        // Written as it stands into the settings file, this name would start a line with "[Evil]"
        // and so make a new section.
        const QString broken = tmp(QStringLiteral("a\n[Evil]\nprogram=x/cave"));
        // A tab is refused like a blank. The nullopt then cancels, so no name is accepted and the
        // field stays empty.
        m_answers = {broken, tmp(QStringLiteral("tab\there")), std::nullopt};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 2);
        QCOMPARE(m_boxes[0].text, refusal(broken));
        QCOMPARE(w->edtFileName->text(), QString());
        QVERIFY(!QFileInfo::exists(tmp(QStringLiteral("a\n[Evil]\nprogram=x"))));
        QTest::mouseClick(w->sbtExit, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        // Reads the file back after the close: apart from "settings" no section may have come into
        // being.
        QCOMPARE(dg::ini::IniFile(settingsPath().toStdString()).sectionNames(), std::vector<std::string>{"settings"});
    }

    // A folder alone, or the extension alone, names no dungeon: it is refused, and no
    // hidden ".esp" is made, nor its folder.
    void chooserRefusesANameWithoutBaseName() {
        auto w = openWindow();
        QVERIFY(w);
        // The first name ends in its separator and the second consists of the extension alone;
        // neither has anything that a dungeon's files could be named after.
        const QStringList chosen = {tmp(QStringLiteral("maps/")), tmp(QStringLiteral("other/.esp"))};
        m_answers = {chosen[0], chosen[1], tmp(QStringLiteral("cave"))};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(m_boxes[i].icon, QMessageBox::Information);
            QCOMPARE(m_boxes[i].text,
                     QStringLiteral("The filename you selected (") + chosen[i] +
                         QStringLiteral(") has no name before its extension.\r\rThe generator "
                                        "names the dungeon's files after the output file's "
                                        "name,\rplease enter a valid filename."));
        }
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("cave.esp")));
        QVERIFY(!QFileInfo::exists(tmp(QStringLiteral("maps"))));
        QVERIFY(!QFileInfo::exists(tmp(QStringLiteral("other"))));
    }

    // A path the system cannot take is refused before any of its folders is made.
    void chooserRefusesAPathTooLong() {
        auto w = openWindow();
        QVERIFY(w);
        // A single name of 300 letters goes past the 255 that common file systems allow for one
        // name. The folder "deep" before it would be valid, so its absence at the end shows that
        // the check came first.
        const QString tooLong = tmp(QStringLiteral("deep/") + QString(300, QLatin1Char('x')) + QStringLiteral("/cave"));
        m_answers = {tooLong, tmp(QStringLiteral("cave"))};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].icon, QMessageBox::Information);
        QCOMPARE(m_boxes[0].text, QStringLiteral("The filename you selected (") + tooLong +
                                      QStringLiteral(") is longer than the system allows.\r\rThe system limits the "
                                                     "length of a path and of each name in it,\rplease enter a "
                                                     "valid filename."));
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("cave.esp")));
        QVERIFY(!QFileInfo::exists(tmp(QStringLiteral("deep"))));
    }

#ifdef Q_OS_WIN
    // A device name is refused on Windows with its own message, in any spelling.
    void chooserRefusesDeviceNames() {
        auto w = openWindow();
        QVERIFY(w);
        // A device name counts in upper or lower case, with or without an extension, and below a
        // folder.
        const QStringList devices = {tmp(QStringLiteral("CON")), tmp(QStringLiteral("maps/aux.esp")),
                                     tmp(QStringLiteral("com1.bat"))};
        // "console" merely begins with CON and must be accepted, so the comparison has to use the
        // whole name before the extension.
        m_answers = {devices[0], devices[1], devices[2], tmp(QStringLiteral("console"))};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(m_boxes.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m_boxes[i].icon, QMessageBox::Information);
            QCOMPARE(m_boxes[i].text,
                     QStringLiteral("The filename you selected (") + devices[i] +
                         QStringLiteral(") is the name of a device.\r\rWindows keeps CON, PRN, AUX, NUL, COM1 to "
                                        "COM9 and LPT1 to LPT9, with any extension, for devices,\rplease enter a "
                                        "valid filename."));
        }
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("console.esp")));
        QVERIFY(!QFileInfo::exists(tmp(QStringLiteral("maps"))));
    }
#endif

    void chooserCancelAfterRefusalKeepsTheField() {
        auto w = openWindow();
        QVERIFY(w);
        m_answers = {tmp(QStringLiteral("a"))};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("a.esp")));
        // Created after the first choice, so it counts changes from the second opening alone.
        QSignalSpy changes(w->edtFileName, &QLineEdit::textChanged);

        // A refusal followed by Cancel: the refused name must not have reached the field or the
        // chooser's folder on the way.
        m_answers = {tmp(QStringLiteral("b c")), std::nullopt};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(m_offers.size(), 3);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("a.esp")));
        QCOMPARE(changes.size(), 0);
        QCOMPARE(w->chooserFolder(), tmp());
    }

    void chooserCompletesTheNameAndMakesTheFolder_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("folderMade");
        QTest::newRow("no extension") << "out/cave" << "out/cave.esp" << "out/" << true;
        // Any ending other than ".esp" in exactly this spelling counts as part of the name, so
        // "cave.txt" becomes "cave.txt.esp" and "cave.ESP" becomes "cave.ESP.esp".
        QTest::newRow("txt") << "out/cave.txt" << "out/cave.txt.esp" << "out/" << true;
        QTest::newRow("upper-case ESP") << "out/cave.ESP" << "out/cave.ESP.esp" << "out/" << true;
        QTest::newRow("esp") << "out/cave.esp" << "out/cave.esp" << "out/" << true;
        QTest::newRow("dot in folder") << "maps.old/x/cave" << "maps.old/x/cave.esp" << "maps.old/x/" << true;
        // A plain file stands where the folder would have to be, so it cannot be made. The choice
        // is accepted all the same and no box appears.
        QTest::newRow("folder cannot be made") << "blocker/sub/cave" << "blocker/sub/cave.esp" << "blocker/sub/"
                                               << false;
    }

    void chooserCompletesTheNameAndMakesTheFolder() {
        QFETCH(QString, chosen);
        QFETCH(QString, field);
        QFETCH(QString, folder);
        QFETCH(bool, folderMade);
        // Written in each row, though just one needs it; the others use different folders.
        QVERIFY(writeFile(tmp(QStringLiteral("blocker")), "a file, not a folder"));
        auto w = openWindow();
        QVERIFY(w);
        m_answers = {tmp(chosen)};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(w->edtFileName->text(), tmp(field));
        QCOMPARE(QFileInfo(tmp(folder)).isDir(), folderMade);
        QCOMPARE(w->chooserFolder(), tmp(folder));
        QVERIFY(m_boxes.isEmpty());
    }

    void chooserOpensOnceForAMouseClickOnTheField() {
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        w->edtBaseCellName->setFocus();
        QTRY_VERIFY(w->edtBaseCellName->hasFocus());

        // A real modal window stands in for the dialog, so that the main window is
        // deactivated while it is open, as with the real dialog.
        int asks = 0;
        bool dialogWasActive = false;
        w->setChooserAsk([&](QWidget *parent, const QString &, const QString &) -> std::optional<QString> {
            ++asks;
            QDialog dialog(parent);
            // Ends the dialog after 10 seconds if it never becomes active. Otherwise exec would
            // keep the test waiting for good; dialogWasActive then shows the failure.
            QElapsedTimer clock;
            clock.start();
            QTimer poll;
            // exec does not return until the dialog closes, so the closing has to come from a
            // timer that runs in the dialog's own event loop. The dialog as context ends the
            // connection along with it.
            connect(&poll, &QTimer::timeout, &dialog, [&] {
                if (dialog.isActiveWindow()) {
                    dialogWasActive = true;
                    dialog.reject();
                } else if (clock.elapsed() > 10000) {
                    dialog.reject();
                }
            });
            poll.start(10);
            dialog.exec();
            return std::nullopt;
        });

        // Sent through the window, so the click both moves the focus and presses the field. These
        // two reasons to open must add up to one opening.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centreInWindow(w->edtFileName));
        QCOMPARE(asks, 1);
        QVERIFY(dialogWasActive);
        // The field gets the focus back when its window is active again; that is no
        // reason to open the chooser again.
        QVERIFY(activate(w.get()));
        QTRY_VERIFY(w->edtFileName->hasFocus());
        // Gives a delayed second opening the time to happen before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(asks, 1);

        // A click on the field that already has the focus opens it again.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, centreInWindow(w->edtFileName));
        QCOMPARE(asks, 2);
    }

    void chooserOpensOnceForTabIntoTheField() {
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        w->edtBaseCellName->setFocus();
        QTRY_VERIFY(w->edtBaseCellName->hasFocus());
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        QVERIFY(w->edtFileName->hasFocus());
        // The answer was Cancel and the focus stayed in the field, so the next Tab moves on
        // without another question.
        QCOMPARE(m_offers.size(), 1);
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        QVERIFY(w->edtNumberOfCells->hasFocus());
        QCOMPARE(m_offers.size(), 1);
        // Coming back is a new entry by keyboard and opens the chooser a second time, from the
        // other direction.
        QTest::keyClick(w->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(w->edtFileName->hasFocus());
        QCOMPARE(m_offers.size(), 2);
    }

    void chooserOpensForFocusByAnyMouseButton_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void chooserOpensForFocusByAnyMouseButton() {
        QFETCH(Qt::MouseButton, button);
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        w->edtBaseCellName->setFocus();
        QTRY_VERIFY(w->edtBaseCellName->hasFocus());

        // The press gives the focus; the chooser opens once, when the press ends, and
        // no context menu comes with it.
        QTest::mousePress(w->windowHandle(), button, {}, centreInWindow(w->edtFileName));
        QVERIFY(w->edtFileName->hasFocus());
        QCOMPARE(m_offers.size(), 0);
        QTest::mouseRelease(w->windowHandle(), button, {}, centreInWindow(w->edtFileName));
        QCOMPARE(m_offers.size(), 1);
        // A context menu could appear with a later event, so the loop runs for a moment before the
        // check for popups.
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(m_offers.size(), 1);

        // A press that ends outside the field is a focus entry all the same.
        w->edtBaseCellName->setFocus();
        QTRY_VERIFY(w->edtBaseCellName->hasFocus());
        QTest::mousePress(w->windowHandle(), button, {}, centreInWindow(w->edtFileName));
        // The release happens over another field, yet the chooser must open because the press
        // already moved the focus.
        QTest::mouseRelease(w->windowHandle(), button, {}, centreInWindow(w->edtBaseCellName));
        QCOMPARE(m_offers.size(), 2);
        QVERIFY(!QApplication::activePopupWidget());
    }

    // The real save dialog. After a refusal for a name whose folder does not exist yet,
    // it offers that very name again; a name accepted from it lands where it says.
    void chooserOffersTheRefusedNameAgain() {
        auto w = openWindow();
        QVERIFY(w);
        w->setChooserAsk(dg::SaveDialog::askWithQFileDialog);
        const QString refused = tmp(QStringLiteral("new maps/deep/cave.esp"));
        // Collects what the dialog shows when it opens again, for comparison with the refused name
        // after it has closed.
        QStringList offered;
        // One step per opening of the dialog, given its file name field.
        QList<std::function<void(QLineEdit *)>> steps = {
            [&](QLineEdit *name) { name->setText(refused); },
            [&](QLineEdit *name) {
                offered << name->text();
                name->setText(name->text().remove(QLatin1Char(' '))); // the user takes the blank out
            },
        };
        // Remembers the dialog already answered, as the timer may fire again before it has closed.
        // A QPointer becomes null when the dialog is deleted, so a later dialog at the same
        // address is still taken as new.
        QPointer<QFileDialog> answered;
        QTimer answer;
        // The click below does not return while the modal dialog is open, so the answers come from
        // a timer that keeps running inside the dialog's event loop.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == answered || !dialog->isVisible())
                return;
            answered = dialog;
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // With the name field not found or no step left, the dialog is cancelled. That ends
            // the chooser's asking, and the checks below report the failure instead of the test
            // hanging.
            if (!name || steps.isEmpty()) {
                dialog->reject();
                return;
            }
            // A step is used up by each opening, so an empty list at the end shows that the dialog
            // opened twice.
            steps.takeFirst()(name);
            // accept is protected in QFileDialog and public in QDialog. The call is virtual, so
            // the file dialog's own version still runs with its checks.
            static_cast<QDialog *>(dialog)->accept(); // what its Save button does
        });
        answer.start(20);
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        answer.stop();

        QVERIFY(steps.isEmpty());
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].text, refusal(refused));
        QCOMPARE(offered, QStringList(refused));
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("newmaps/deep/cave.esp")));
        QVERIFY(QFileInfo(tmp(QStringLiteral("newmaps/deep"))).isDir());
        // Lists the folders that exist after both rounds: "newmaps" from the accepted name, and no
        // "new maps" from the refused one.
        const QStringList made = QDir(tmp()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(made, QStringList(QStringLiteral("newmaps")));
    }

    // --- Tool bar ----------------------------------------------------------------------

    // The bars of the main window and of the two dialogs: a lowered outer and a raised
    // inner bevel, one pixel each.
    void toolBarsHaveALoweredOuterAndARaisedInnerBevel() {
        auto w = openWindow();
        QVERIFY(w);
        // The two dialogs are never shown; grab draws a widget that is not visible too.
        TfrmConfig config;
        TfrmInifiles inifiles;
        for (QWidget *panel : {static_cast<QWidget *>(w->Panel1), static_cast<QWidget *>(config.Panel1),
                               static_cast<QWidget *>(inifiles.Panel1)}) {
            const QImage image = panel->grab().toImage();
            QCOMPARE(image.size(), QSize(panel->window()->width(), 41));
            const QRgb dark = panel->palette().dark().color().rgb();
            const QRgb light = panel->palette().light().color().rgb();
            // With equal colours the checks below could not tell a lowered edge from a raised one.
            QVERIFY(dark != light);
            const int right = image.width() - 1;
            const int bottom = image.height() - 1;
            const int x = image.width() - 20; // clear of the buttons
            const int y = image.height() / 2;
            // A lowered edge is dark at the top and left and light at the bottom and right; a
            // raised one is the reverse. Going inward at the top, the pixels are therefore dark,
            // then light, and at the bottom light, then dark.
            QCOMPARE(image.pixel(x, 0), dark); // outer: lowered
            QCOMPARE(image.pixel(0, y), dark);
            QCOMPARE(image.pixel(x, bottom), light);
            QCOMPARE(image.pixel(right, y), light);
            QCOMPARE(image.pixel(x, 1), light); // inner: raised
            QCOMPARE(image.pixel(x, bottom - 1), dark);
            QCOMPARE(image.pixel(right - 1, y), dark);
        }
    }

    void generateFollowsTheTexts() {
        QVERIFY(writeFile(settingsPath(), "[Cave]\r\nprogram=cave\r\n"));
        auto w = openWindow();
        QVERIFY(w);
        QVERIFY(activate(w.get()));
        clickItem(*w, 0);
        m_answers = {tmp(QStringLiteral("out/cave"))};
        QTest::mouseClick(w->sbtFileName, Qt::LeftButton);
        QCOMPARE(w->edtFileName->text(), tmp(QStringLiteral("out/cave.esp")));
        // Style and output file are set and the base name is still empty, so the one typed letter
        // below decides.
        QVERIFY(!w->sbtDoIt->isEnabled());

        w->edtBaseCellName->setFocus();
        QTRY_VERIFY(w->edtBaseCellName->hasFocus());
        QTest::keyClick(w->windowHandle(), 'c');
        QVERIFY(w->sbtDoIt->isEnabled());
        // Emptying the field must disable Generate again: the condition is checked at each change,
        // not just once when it is first met.
        QTest::keyClick(w->windowHandle(), Qt::Key_Backspace);
        QCOMPARE(w->edtBaseCellName->text(), QString());
        QVERIFY(!w->sbtDoIt->isEnabled());
    }
};

// The application object must exist before any widget and outlive the tests. The exit code is
// QTest's count of failures, so 0 means that all passed.
int main(int argc, char **argv) {
    dg::Application app(argc, argv);
    // The tests close their windows one after another. By default Qt asks the application to quit
    // when the last one closes, which could cut short the event loops of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
