/*
 * Turns exceptions into error boxes and sends message boxes through one replaceable function. An
 * exception that leaves an event handler is caught in notify, worded by a showDefaultError
 * overload and handed to showMessageBox, which passes it to the hook if one is set and otherwise
 * opens a modal box.
 */
#include "gui/application.h"

#include "gui/controls.h"

#include "engine/error_display.h"
#include "engine/translations.h"

namespace dg {

// A function-local static is built at its first use, so the hook can be set at any point of the
// program's start.
static MessageBoxHook &messageBoxHook() {
    static MessageBoxHook hook;
    return hook;
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showDefaultError(e);
    } catch (...) {
        showDefaultError(QCoreApplication::translate("Application", "Unknown error"));
    }
    return false;
}

void setMessageBoxHook(MessageBoxHook hook) { messageBoxHook() = std::move(hook); }

void showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text) {
    if (messageBoxHook()) {
        messageBoxHook()({icon, title, text});
        return;
    }
    QString shown = text;
    // The pair must go first: replacing lone carriage returns first would turn each pair into two
    // line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, title, shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void showDefaultError(const QString &message) {
    const QString title =
        QString::fromStdString(programTitle(bytesFromText(nativePath(QCoreApplication::applicationFilePath()))));
    const QString text = QString::fromStdString(errorBoxText(message.toStdString()));
    showMessageBox(QApplication::activeWindow(), QMessageBox::Critical, title, text);
}

void showDefaultError(const std::exception &error) {
    const QString title =
        QString::fromStdString(programTitle(bytesFromText(nativePath(QCoreApplication::applicationFilePath()))));
    showMessageBox(QApplication::activeWindow(), QMessageBox::Critical, title,
                   QString::fromStdString(errorBoxText(error, userTexts())));
}

} // namespace dg
