#include "gui/key_preview.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace dg {

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler)) {
    window->winId(); // creates the QWindow now
    window->installEventFilter(this);
    watch(window->windowHandle());
}

void KeyPreview::watch(QWindow *window) {
    if (m_watched == window)
        return;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = window;
    if (window)
        window->installEventFilter(this);
}

QWidget *KeyPreview::receiver() const {
    if (!m_window)
        return nullptr;
    QWidget *focused = m_window->focusWidget();
    return focused ? focused : m_window.data();
}

int KeyPreview::winVirtualKey(const QKeyEvent *event, const QString &platform) {
    const int key = event->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Home:
        return 36;
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (event->modifiers() & Qt::KeypadModifier)
        return 0;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    // Shift turns a digit key into its symbol, which depends on the layout; the key's
    // place on the keyboard still tells the digit.
    if (platform == QLatin1String("xcb") || platform == QLatin1String("wayland")) {
        const quint32 scan = event->nativeScanCode(); // XKB key codes: 10 is the 1 key
        if (scan >= 10 && scan <= 18)
            return '1' + int(scan - 10);
        if (scan == 19)
            return '0';
    } else if (platform == QLatin1String("windows")) {
        const quint32 vk = event->nativeVirtualKey();
        if (vk >= '0' && vk <= '9')
            return int(vk);
    }
    return 0;
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window) {
        // The window may get a new QWindow (for example when its flags change).
        if (event->type() == QEvent::WinIdChange)
            watch(m_window->windowHandle());
        return false;
    }
    if (watched != m_watched || event->type() != QEvent::KeyPress || !m_window)
        return false;
    // With a menu open the key belongs to the menu.
    if (QApplication::activePopupWidget())
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    int vk = winVirtualKey(keyEvent, QGuiApplication::platformName());
    if (vk == 0)
        return false;
    const QPointer<QWidget> target = receiver();
    const QPointer<KeyPreview> alive = this;
    m_handler(vk, keyEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!alive)
        return true; // the window went away with the key press
    if (vk == 0)
        return true;
    // The key belongs to the control it was pressed in, even when the handler has
    // moved the focus elsewhere.
    if (target && target != receiver()) {
        QCoreApplication::sendEvent(target, keyEvent);
        return true;
    }
    return false;
}

} // namespace dg
