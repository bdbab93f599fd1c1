/*
 * Builds a fixed-size tool window from hand-placed parts: a command bar at the top, a status bar
 * at the bottom and the space between, which derived dialogs get from workArea(). The two buttons
 * and the keys Esc and Ctrl+Enter end in the same two methods, which set Accepted and then close
 * the dialog. Each show centres the window on its screen.
 */
#include "gui/tool_dialog.h"

#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

#include "gui/key_preview.h"
#include "gui/dialog_glyphs.h"

namespace dg {

namespace {

// The bar's 41 pixels are a 39-pixel button with one pixel above and below.
constexpr int kBarHeight = 41;
constexpr int kStatusHeight = 19;
constexpr int kButtonSize = 39;

SpeedButton *barButton(QWidget *bar, const char *name, const QString &hint, const char *const *glyph, int x) {
    auto *b = new SpeedButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setGlyph(glyph);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(x, 1, kButtonSize, kButtonSize);
    return b;
}

} // namespace

ToolDialog::ToolDialog(const QString &objectName, const QString &caption, QSize clientSize, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setAccessibleName(caption);
    QFont font(QStringLiteral("MS Sans Serif"));
    // Sized in pixels to match the geometry, which is in pixels too.
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(clientSize);

    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(tr("Commands"));
    Panel1->setGeometry(0, 0, clientSize.width(), kBarHeight);
    sbtOK = barButton(Panel1, "sbtOK", tr("OK"), glyphs::okGlyph(), 1);
    sbtCancel = barButton(Panel1, "sbtCancel", tr("Cancel"), glyphs::cancelGlyph(), 1 + kButtonSize);
    sbtOK->onClick = [this] { sbtOKClick(); };
    sbtCancel->onClick = [this] { sbtCancelClick(); };

    StatusBar1 = new StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setAccessibleName(tr("Status"));
    StatusBar1->setGeometry(0, clientSize.height() - kStatusHeight, clientSize.width(), kStatusHeight);

    // Every key press of the dialog passes through FormKeyDown first, before the
    // grid's or the memo's own handling can use it up.
    new KeyPreview(this, [this](int &key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); });
}

// A client area 300 high leaves 300 - 41 - 19 = 240 pixels, starting at y 41.
QRect ToolDialog::workArea() const {
    return QRect(0, kBarHeight, width(), height() - kBarHeight - kStatusHeight);
}

void ToolDialog::sbtOKClick() {
    // Set before accept(), whose signals may run code that reads it.
    Accepted = true;
    accept();
}

void ToolDialog::sbtCancelClick() {
    Accepted = false;
    reject();
}

void ToolDialog::FormKeyDown(int &key, Qt::KeyboardModifiers shift) {
    if (key == 27)
        sbtCancelClick();
    if (key == 13 && shift.testFlag(Qt::ControlModifier))
        sbtOKClick();
}

void ToolDialog::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window frame counts too: 400 by 300 in an area of 1920 by 1040 at 0,0 goes to x 760,
        // y 370.
        const QSize frame = frameGeometry().size();
        move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
}

} // namespace dg
