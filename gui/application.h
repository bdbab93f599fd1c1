#pragma once
// The application object and the program's message boxes.
#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <functional>

namespace dg {

// Catches an exception that escapes an event handler, shows it in the default error
// display, and lets the program go on with the next event.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Every message box of the program goes through here. Texts keep the program's own
// line separators (a lone carriage return); the box shows each as a line break.
// Tests replace the hook to answer boxes without opening them.
struct MessageBoxRequest {
    QMessageBox::Icon icon;
    QString title;
    QString text;
};
using MessageBoxHook = std::function<void(const MessageBoxRequest &)>;
void setMessageBoxHook(MessageBoxHook hook); // empty: real boxes
void showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);

// The default error display: the program's title, an error icon, an OK button and
// the error's text with the full-stop rule.
void showDefaultError(const QString &message);
void showDefaultError(const std::exception &error);

// Runs a handler; an exception that escapes it goes to the default error display.
template <typename F> void guarded(F &&handler) {
    try {
        handler();
    } catch (const std::exception &e) {
        showDefaultError(e);
    }
}

} // namespace dg
