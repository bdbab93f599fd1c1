// Program start of an installed program and the program icon: a whole Demo run from a
// user's own program folder made from a read-only installed one, and the icon sizes
// the window gets at normal and at doubled scaling.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "app/application.h"
#include "app/main_window.h"
#include "app/program_start.h"
#include "app/user_program_folder.h"

#ifndef Q_OS_WIN
namespace {

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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

} // namespace
#endif

class TestProgramStart : public QObject {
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
            TfrmMain w(QString::fromStdString(prepared.programFile));
            w.show();
            QCOMPARE(w.programDir(), user.toStdString());
            QCOMPARE(w.lbxDungeonStyle->allItems(), QStringList{"Demo"});
            w.lbxDungeonStyle->setItemIndex(0);
            w.lbxDungeonStyleMouseDown();
            w.edtBaseCellName->setText(QStringLiteral("CryptCell"));
            w.edtFileName->setText(out + "Crypt.esp");
            w.cbxDeleteTempfiles->setChecked(true);
            QVERIFY(w.sbtDoIt->isEnabled());
            w.sbtDoItClick();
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

QTEST_MAIN(TestProgramStart)
#include "program_start_test.moc"
