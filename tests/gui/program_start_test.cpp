// Program start of an installed program and the program icon: a whole Demo run from a
// user's own program folder made from a read-only installed one, and the icon sizes
// the window gets at normal and at doubled scaling.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "gui/application.h"
#include "gui/main_window.h"
#include "tests/support/qt_read_all.h"

using dg::test::readAll;
#include "tests/support/main_window.h"
#include "gui/program_start.h"
#include "platform/user_program_folder.h"

#ifndef Q_OS_WIN
namespace {

void copyFile(const QString &from, const QString &to, mode_t mode) {
    QFile::remove(to);
    QVERIFY2(QFile::copy(from, to), qPrintable(from));
    ::chmod(QFile::encodeName(to).constData(), mode);
}

// Every file of a folder with its bytes, to see that nothing in it changed.
QMap<QString, QByteArray> contents(const QString &folder) {
    QMap<QString, QByteArray> result;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        result[name] = readAll(folder + name);
    return result;
}

// The folder that the output file chooser shows when it opens from the window (the
// real dialog, closed again at once); empty when no dialog opened.
QString folderTheChooserOpensIn(dg::test::MainWindow &w) {
    QString seen;
    QTimer::singleShot(0, &w, [&seen] {
        const auto dialog = [] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()); };
        if (!QTest::qWaitFor([&] { return dialog() != nullptr; }, 10000))
            return;
        seen = dialog()->directory().absolutePath();
        dialog()->reject();
    });
    w.sbtFileName->click();
    return seen;
}

// Sets an environment variable for the lifetime of the object, then restores it.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~EnvironmentVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace
#endif

class ProgramStartTest : public QObject {
    Q_OBJECT

private slots:
#ifndef Q_OS_WIN
    // The installed program on Linux: a folder without write bits, links to the tools.
    // (Windows' user folder is tested by app_user_program_folder_windows_test and the
    // installer's test.)
    void demoRunsFromTheUsersProgramFolder() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // The installed program folder, laid out as the package lays it out.
        const QString installed = tmp.path() + "/usr/lib/dungeon-generator/";
        const QString user = tmp.path() + "/home/ann/.local/share/dungeon-generator/";
        const QString out = tmp.path() + "/out/";
        QVERIFY(QDir().mkpath(installed));
        QVERIFY(QDir().mkpath(out));
        copyFile(DEMO_GENERATOR, installed + "dungeon-demo", 0755);
        copyFile(DEMO_ASSEMBLE, installed + "demo-assemble", 0755);
        copyFile(DEMO_INIFILE, installed + "dungeon-demo.ini", 0644);
        copyFile(SETTINGS_TEMPLATE, installed + "dungeon-generator.ini", 0644);
        copyFile(DEMO_ASSEMBLE, installed + "dungeon-generator", 0755); // stands in for the program
        QFile marker(installed + "dungeon-generator.installed");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        ::chmod(QFile::encodeName(installed).constData(), 0555);
        const QMap<QString, QByteArray> before = contents(installed);

        const dg::userfolder::Preparation prepared =
            dg::userfolder::prepareUserProgramFolder((installed + "dungeon-generator").toStdString(), user.toStdString());
        QVERIFY(prepared.problems.empty());

        QList<dg::MessageBoxRequest> boxes;
        dg::setMessageBoxHook([&boxes](const dg::MessageBoxRequest &r) { boxes << r; });
        {
            dg::test::MainWindow w(QString::fromStdString(prepared.programFile));
            w.show();
            QCOMPARE(w.programDir(), user.toStdString());
            QCOMPARE(w.lbxDungeonStyle->allItems(), QStringList{"Demo"});
            w.selectStyle(0);
            w.edtBaseCellName->setText(QStringLiteral("CryptCell"));
            w.edtFileName->setText(out + "Crypt.esp");
            w.cbxDeleteTempfiles->setChecked(true);
            QVERIFY(w.sbtDoIt->isEnabled());
            w.sbtDoIt->click();
            QVERIFY(readAll(out + "Crypt.esp").startsWith("DEMO-ESP"));
            QVERIFY(!QFile::exists(out + "run_it.bat"));
            QVERIFY(w.close());
        }
        dg::setMessageBoxHook({});
        QVERIFY(boxes.isEmpty());

        // What the run and the close write lands in the user's folder ...
        QVERIFY(readAll(user + "dungeon-demo.ini").contains("delete_temps\r\n"));
        QVERIFY(readAll(user + "dungeon-generator.bat").contains("PATH='" + user.toUtf8() + "'"));
        QVERIFY(readAll(user + "dungeon-generator.ini").contains("DeleteTempFiles=1"));
        // ... and the installed folder stays as the package left it.
        ::chmod(QFile::encodeName(installed).constData(), 0755);
        QCOMPARE(contents(installed), before);
    }

    // The output file chooser of an installed program opens where the user keeps
    // files, not in the hidden per-user program folder; a portable program's opens in
    // its program folder; a folder the settings file names wins in both.
    void chooserOpensWhereTheUserKeepsFiles_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("documentsExist");
        QTest::addColumn<QByteArray>("storedFolder"); // "home/..." in the scratch folder
        QTest::addColumn<QString>("expected");        // "program", or a folder in the scratch folder
        QTest::newRow("installed, documents folder") << true << true << QByteArray() << "home/ann/Dokumente";
        QTest::newRow("installed, no documents folder") << true << false << QByteArray() << "home/ann";
        QTest::newRow("installed, folder stored") << true << true << QByteArray("home/ann/maps") << "home/ann/maps";
        QTest::newRow("portable") << false << true << QByteArray() << "program";
        QTest::newRow("portable, folder stored") << false << true << QByteArray("home/ann/maps") << "home/ann/maps";
    }
    void chooserOpensWhereTheUserKeepsFiles() {
        QFETCH(bool, installed);
        QFETCH(bool, documentsExist);
        QFETCH(QByteArray, storedFolder);
        QFETCH(QString, expected);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString root = tmp.path() + "/";
        const QString home = root + "home/ann";
        const QString program = root + "usr/lib/dungeon-generator/";
        QVERIFY(QDir().mkpath(program));
        QVERIFY(QDir().mkpath(home + "/.config"));
        QVERIFY(QDir().mkpath(home + "/maps"));
        if (documentsExist)
            QVERIFY(QDir().mkpath(home + "/Dokumente"));
        // The XDG user folders name a documents folder of another name than the default.
        QFile dirs(home + "/.config/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        dirs.close();
        EnvironmentVariable homeVariable("HOME", QFile::encodeName(home));
        EnvironmentVariable configVariable("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        EnvironmentVariable dataVariable("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));

        copyFile(DEMO_ASSEMBLE, program + "dungeon-generator", 0755); // stands in for the program
        if (installed) {
            QFile marker(program + "dungeon-generator.installed");
            QVERIFY(marker.open(QIODevice::WriteOnly));
        }
        // The program folder the window works from: the per-user one when installed.
        QString programFile = program + "dungeon-generator";
        if (installed)
            programFile = QString::fromStdString(
                dg::userfolder::prepareUserProgramFolder(programFile.toStdString(),
                                                         (home + "/.local/share/dungeon-generator/").toStdString())
                    .programFile);
        if (!storedFolder.isEmpty()) {
            QFile settings(QFileInfo(programFile).path() + "/dungeon-generator.ini");
            QVERIFY(settings.open(QIODevice::WriteOnly));
            settings.write("[settings]\r\nDefaultDir=" + QFile::encodeName(root) + storedFolder + "\r\n");
        }

        dg::test::MainWindow w(programFile, nullptr, dg::firstOutputFolder(program + "dungeon-generator"));
        w.show();
        const QString opened = folderTheChooserOpensIn(w);
        QVERIFY2(!opened.isEmpty(), "the chooser did not open");
        QCOMPARE(opened, expected == "program" ? QFileInfo(programFile).absolutePath() : root + expected);
    }

    // What Qt's file dialog remembers goes to the program folder, not to the user's
    // ~/.config/QtProject.conf.
    void fileDialogHistoryStaysInTheProgramFolder() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString folder = tmp.path() + "/prog dir";
        const QString home = tmp.path() + "/home";
        const QString visited = tmp.path() + "/maps";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(home + "/.config"));
        QVERIFY(QDir().mkpath(visited));
        EnvironmentVariable homeVariable("HOME", QFile::encodeName(home));
        EnvironmentVariable configVariable("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        dg::keepQtSettingsIn(folder);

        QFile settings(folder + "/dungeon-generator.ini");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[settings]\r\nDefaultDir=" + QFile::encodeName(visited) + "/\r\n");
        settings.close();
        dg::test::MainWindow w(folder + "/dungeon-generator");
        w.show();
        QCOMPARE(folderTheChooserOpensIn(w), visited);
        QTRY_VERIFY(QFile::exists(folder + "/QtProject.conf"));
        const QByteArray kept = readAll(folder + "/QtProject.conf");
        QVERIFY2(kept.contains("[FileDialog]") && kept.contains(QFile::encodeName(visited)), kept.constData());
        QVERIFY(!QFile::exists(home + "/.config/QtProject.conf"));
    }
#endif

    void iconHasADrawnPictureForEverySize() {
        const QIcon icon = dg::programIcon();
        QList<QSize> expected;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            expected << QSize(size, size);
        QCOMPARE(icon.availableSizes(), expected);

        // At 200 % a 16-pixel icon is the 32-pixel drawing, pixel for pixel, not the
        // 16-pixel one scaled up; the same at 24 (48) and 32 (64).
        for (int size : {16, 24, 32}) {
            const QPixmap doubled = icon.pixmap(QSize(size, size), 2.0);
            QCOMPARE(doubled.size(), QSize(2 * size, 2 * size));
            const QImage drawn(QStringLiteral(":/icons/dungeon-generator-%1.png").arg(2 * size));
            QVERIFY(!drawn.isNull());
            QImage pixels = doubled.toImage().convertToFormat(QImage::Format_RGB32);
            pixels.setDevicePixelRatio(1.0);
            QCOMPARE(pixels, drawn.convertToFormat(QImage::Format_RGB32));
        }
    }

    // Every size is a shape on a transparent ground, not an opaque square: the top
    // corners show what lies behind, the middle is drawn fully opaque.
    void iconIsAShapeOnATransparentGround() {
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage image =
                QImage(QStringLiteral(":/icons/dungeon-generator-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(size, size));
            QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }

    void windowShowsTheProgramIcon() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        TfrmMain w(tmp.path() + "/dungeon-generator");
        dg::showMainWindow(w); // as the program starts: the icon follows the first show
        QTRY_VERIFY_WITH_TIMEOUT(!w.windowIcon().isNull(), 10000);
        QCOMPARE(w.windowIcon().availableSizes(), dg::programIcon().availableSizes());
        QCOMPARE(w.windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(QStringLiteral(":/icons/dungeon-generator-32.png")).convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(ProgramStartTest)
#include "program_start_test.moc"
