#pragma once
// What the tests of whole runs through the real main window share: a program folder
// (with a blank in its name) and an output folder in a scratch folder of their own,
// the window, the status texts it showed and the message boxes it asked for.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include "gui/application.h"
#include "tests/support/main_window.h"
#include "tests/support/qt_read_all.h"

namespace dg::test {


inline void writeFile(const QString &path, const QByteArray &bytes, bool executable = false) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    if (executable)
        ::chmod(QFile::encodeName(path).constData(), 0755);
}

inline void copyTool(const QString &from, const QString &to) {
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
    ::chmod(QFile::encodeName(to).constData(), 0755);
}

class RunFixture : public QObject {
protected:
    std::unique_ptr<QTemporaryDir> tmp;
    QString prog; // the program folder, with a blank in its name
    QString out;  // the output folder
    std::unique_ptr<MainWindow> w;
    QStringList statuses;
    QList<dg::MessageBoxRequest> boxes;

    // The folders, empty, and message boxes caught; the start of every case.
    void makeFolders() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        prog = tmp->path() + "/prog dir/";
        out = tmp->path() + "/out/";
        QVERIFY(QDir().mkpath(prog));
        QVERIFY(QDir().mkpath(out));
        boxes.clear();
        dg::setMessageBoxHook([this](const dg::MessageBoxRequest &r) { boxes << r; });
    }

    // The end of every case.
    void closeWindow() {
        if (w)
            w->hide();
        w.reset();
        dg::setMessageBoxHook({});
    }

    void openWindow() {
        w = std::make_unique<MainWindow>(prog + "dungeon-generator");
        connect(w->StatusBar, &dg::StatusBar::simpleTextChanged, this,
                [this](const QString &t) { statuses << t; });
        w->show();
    }

    // Chooses a style, base cell name, output file and the "Delete temporary files" box.
    void chooseStyle(const QString &style, const QString &cellName, const QString &outputFile, bool deleteTemps) {
        const int index = w->lbxDungeonStyle->allItems().indexOf(style);
        QVERIFY(index >= 0);
        w->selectStyle(index);
        w->edtBaseCellName->setText(cellName);
        w->edtFileName->setText(outputFile);
        w->cbxDeleteTempfiles->setChecked(deleteTemps);
    }

    // Runs func once, at the first status text for which when() holds.
    void onStatus(std::function<bool(const QString &)> when, std::function<void()> func) {
        auto fired = std::make_shared<bool>(false);
        connect(w->StatusBar, &dg::StatusBar::simpleTextChanged, w.get(), [this, fired, when, func](const QString &t) {
            if (!*fired && when(t)) {
                *fired = true;
                QTimer::singleShot(0, w.get(), func);
            }
        });
    }

    bool sawStatusStartingWith(const QString &lead) const {
        return std::any_of(statuses.begin(), statuses.end(), [&](const QString &s) { return s.startsWith(lead); });
    }

    // No run, and every control that a run disables enabled again.
    void verifyIdle() {
        QVERIFY(!w->isRunning());
        QVERIFY(w->sbtDoIt->isEnabled());
        QVERIFY(!w->sbtAbort->isEnabled());
        QVERIFY(w->sbtExit->isEnabled());
        QVERIFY(w->lbxDungeonStyle->isEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

} // namespace dg::test
