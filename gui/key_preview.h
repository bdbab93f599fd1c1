#pragma once
// Key preview for a window: its handler sees every key press in the window before
// the control that has the focus does, as a Windows virtual-key code it may clear.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QWindow;

namespace dg {

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // vk: the key's virtual-key code; set it to 0 to consume the key press. Only
    // Shift, Ctrl and Alt are passed as modifiers.
    using Handler = std::function<void(int &vk, Qt::KeyboardModifiers modifiers)>;

    // Becomes a child of window and watches the window's QWindow.
    KeyPreview(QWidget *window, Handler handler);

    // The virtual-key code of a key press, 0 for a key the program has no use for:
    // Enter 13, Esc 27, Home 36, A-Z 65-90 (with or without Shift or Caps Lock) and
    // the digits of the main keyboard 48-57 (the numeric keypad gives none). With
    // Shift a digit key arrives as its symbol on X11; its scan code tells the digit.
    static int winVirtualKey(const QKeyEvent *event, const QString &platform);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWindow *window);
    QWidget *receiver() const;

    QPointer<QWidget> m_window;
    QPointer<QWindow> m_watched;
    Handler m_handler;
};

} // namespace dg
