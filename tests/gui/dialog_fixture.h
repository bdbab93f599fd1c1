#pragma once
// A real main window with its two style dialogs over a settings file in a throw-away
// folder, error boxes collected instead of shown, and helpers that act inside a modal
// dialog once it is open.
#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <utility>

#include "gui/application.h"
#include "gui/config_dialog.h"
#include "gui/inifile_editor.h"
#include "tests/support/main_window.h"
#include "tests/support/qt_read_all.h"

namespace dg::test {


inline void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

class DialogFixture {
public:
    // settings: the settings file's bytes; a null array leaves the file out.
    explicit DialogFixture(const QByteArray &settings) {
        if (!settings.isNull())
            writeAll(settingsPath(), settings);
        setMessageBoxHook([this](const MessageBoxRequest &box) {
            if (box.icon == QMessageBox::Critical)
                errors << box.text;
            if (afterError)
                std::exchange(afterError, nullptr)();
        });
        // The program hands the window its path with the system's separators.
        main = std::make_unique<MainWindow>(path(QStringLiteral("dungeon-generator")));
        config = std::make_unique<TfrmConfig>();
        inifiles = std::make_unique<TfrmInifiles>();
        main->setDialogs({.configure = config.get(), .inifileEditor = inifiles.get()});
    }
    ~DialogFixture() {
        setMessageBoxHook({});
        // The main window made the folder the current one; Windows removes no folder
        // that is a process's current folder.
        QDir::setCurrent(QDir::tempPath());
    }
    DialogFixture(const DialogFixture &) = delete;
    DialogFixture &operator=(const DialogFixture &) = delete;

    // A path in the folder, with the system's separators, as the program has its paths.
    QString path(const QString &name) const { return QDir::toNativeSeparators(dir.path() + QLatin1Char('/') + name); }
    QString settingsPath() const { return path(QStringLiteral("dungeon-generator.ini")); }

    // Selects a style in the main window as a click in the list does.
    void selectStyle(int index) { main->selectStyle(index); }

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<TfrmConfig> config;
    std::unique_ptr<TfrmInifiles> inifiles;
    QStringList errors;
    std::function<void()> afterError; // runs once, after the next collected box
};

// Runs steps inside the modal loop of the dialog's next opening, with the dialog
// active. The steps must close the dialog; when they fail to, the test fails and the
// dialog is closed all the same, so that the handler under test returns.
inline void whenOpen(QDialog *dialog, std::function<void()> steps) {
    QTimer::singleShot(0, dialog, [dialog, steps] {
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }, 10000))
            return;
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            QTest::qFail("dialog not active", __FILE__, __LINE__);
        if (!QTest::currentTestFailed())
            steps();
        // Every step list ends by closing the dialog.
        if (!QTest::currentTestFailed() && !QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 5000))
            QTest::qFail("the dialog stayed open", __FILE__, __LINE__);
        if (dialog->isVisible())
            dialog->reject();
        // A key click of the test handles its key at once and then runs the pending
        // events itself. When the key closed the dialog, that inner run takes the wake-up
        // which the dialog's own loop needs on Windows, and the loop would sleep until the
        // next message came (up to half a minute under Wine). A key typed by a user comes
        // through the dialog's own loop and keeps it.
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
    });
}

// Notes whether the dialog opens before the events already queued are handled; an
// opening that should not have happened is closed again at once.
inline std::shared_ptr<bool> watchOpening(QDialog *dialog) {
    auto opened = std::make_shared<bool>(false);
    QTimer::singleShot(0, dialog, [dialog, opened] {
        *opened = dialog->isVisible();
        if (*opened)
            dialog->reject();
    });
    return opened;
}

inline void clickInWindow(QWidget *window, QWidget *control) {
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(window, control->rect().center()));
}

inline void typeInWindow(QWidget *window, const QString &text) {
    for (QChar c : text)
        QTest::keyClick(window->windowHandle(), c.toLatin1());
}

// The ways of closing a dialog: the buttons, the keys and the close box.
enum class Closing { OkButton, CancelButton, Esc, CtrlEnter, CtrlShiftEnter, CtrlAltKeypadEnter, CloseBox };

inline void closeBy(ToolDialog *dialog, Closing how) {
    QWindow *window = dialog->windowHandle();
    switch (how) {
    case Closing::OkButton:
        clickInWindow(dialog, dialog->sbtOK);
        break;
    case Closing::CancelButton:
        clickInWindow(dialog, dialog->sbtCancel);
        break;
    case Closing::Esc:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Closing::CtrlEnter:
        QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
        break;
    case Closing::CtrlShiftEnter:
        QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Closing::CtrlAltKeypadEnter:
        QTest::keyClick(window, Qt::Key_Enter, Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
        break;
    case Closing::CloseBox:
        window->close();
        break;
    }
}

inline bool closesAsOk(Closing how) {
    return how == Closing::OkButton || how == Closing::CtrlEnter || how == Closing::CtrlShiftEnter ||
           how == Closing::CtrlAltKeypadEnter;
}

} // namespace dg::test

Q_DECLARE_METATYPE(dg::test::Closing)
