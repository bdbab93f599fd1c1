#include "gui/about_box.h"

#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>

#include <algorithm>

namespace {

constexpr int kPictureWidth = 98;
constexpr int kPictureHeight = 94;

// The emblem, pixel by pixel in whole numbers, so that it comes out the same on
// every machine: a stone gate with an arched doorway inside a golden ring.
QImage drawEmblem() {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB888);
    const int cx = 49;
    const int cy = 47;
    for (int y = 0; y < kPictureHeight; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < kPictureWidth; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            const int d2 = dx * dx + dy * dy;
            int r = 0, g = 0, b = 0;
            const bool ring = d2 >= 38 * 38 && d2 <= 44 * 44;
            // The gate: a block from y 34 down, with a round top around (49, 34).
            const int gx = x - 49, gy = y - 34;
            const bool gate =
                (x >= 31 && x <= 67 && y >= 34 && y <= 80) || (y < 34 && gx * gx + gy * gy <= 18 * 18);
            const int ex = x - 49, ey = y - 56;
            const bool door =
                (x >= 42 && x <= 56 && y >= 56 && y <= 80) || (y < 56 && ex * ex + ey * ey <= 7 * 7);
            if (ring) {
                // Lighter toward the upper left.
                const int shade = 40 - (dx + dy) / 3;
                r = 200 + shade / 2;
                g = 150 + shade / 2;
                b = 30;
            } else if (door) {
                r = 30;
                g = 12;
                b = 8;
            } else if (gate) {
                // Courses of stone 6 pixels high, the joints of each course shifted.
                const bool bedJoint = (y - 16) % 6 == 0;
                const bool headJoint = ((x - 31 + ((y - 16) / 6 % 2) * 5) % 10) == 0;
                const int grey = bedJoint || headJoint ? 85 : 140 + (x * 7 + y * 13) % 17;
                r = grey;
                g = grey;
                b = grey + 12;
            }
            row[3 * x] = uchar(std::min(r, 255));
            row[3 * x + 1] = uchar(std::min(g, 255));
            row[3 * x + 2] = uchar(std::min(b, 255));
        }
    }
    return image;
}

// A box blur of the given radius along one axis; edges repeat the border pixel.
QImage boxBlur(const QImage &source, int radius, bool horizontal) {
    QImage out(source.size(), QImage::Format_RGB888);
    const int w = source.width();
    const int h = source.height();
    const int span = 2 * radius + 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[3] = {0, 0, 0};
            for (int k = -radius; k <= radius; ++k) {
                const int sx = horizontal ? std::clamp(x + k, 0, w - 1) : x;
                const int sy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                const uchar *p = source.constScanLine(sy) + 3 * sx;
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c];
            }
            uchar *q = out.scanLine(y) + 3 * x;
            for (int c = 0; c < 3; ++c)
                q[c] = uchar((sum[c] + span / 2) / span);
        }
    }
    return out;
}

QLabel *picture(QWidget *parent, const char *name, const QImage &image) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setPixmap(QPixmap::fromImage(image));
    l->setGeometry(3, 2, image.width(), image.height()); // sized to its picture
    return l;
}

QLabel *line(QWidget *parent, const char *name, const QString &caption, int top) {
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(4, top, 97, 13);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(255, 255, 0));
    l->setPalette(p);
    l->setAutoFillBackground(false); // the pictures show through
    return l;
}

// Where the window font is missing, its stand-in may run wider: narrows a line's font
// until the line fits its label. Each width tried loads a font of its own, so this
// waits until the box shows.
void fitToLabel(QLabel *l) {
    QFont font = l->font();
    for (int stretch = 95; stretch >= 50 && QFontMetrics(font).horizontalAdvance(l->text()) > l->width();
         stretch -= 5) {
        font.setStretch(stretch);
        l->setFont(font);
    }
}

} // namespace

QImage TfrmOvrin::emblem() {
    return drawEmblem();
}

QImage TfrmOvrin::blurredEmblem() {
    QImage image = drawEmblem();
    for (int pass = 0; pass < 2; ++pass) {
        image = boxBlur(image, 3, true);
        image = boxBlur(image, 3, false);
    }
    return image;
}

TfrmOvrin::TfrmOvrin(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmOvrin"));
    setFixedSize(104, 99);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    // Created in this order, each later one lying above the earlier ones. The blurred
    // picture is drawn, and the lines fitted, when the box first shows (showEvent):
    // that was most of the work the program did before its main window showed, for a
    // box that is rarely opened.
    const QImage sharp = emblem();
    imgOvrin = picture(this, "imgOvrin", sharp);
    imgOvrinBlur = picture(this, "imgOvrinBlur", QImage());
    imgOvrinBlur->setGeometry(imgOvrin->geometry());
    lblName = line(this, "lblName", tr("an OVRIN program"), 1);
    lblCopyright = line(this, "lblCopyright", tr("(c) 2026 the authors"), 84);
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(3000);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

void TfrmOvrin::FormActivate() {
    Ticks = 0;
    imgOvrinBlur->raise();
    lblName->raise();
    lblCopyright->raise();
    if (!Timer->isActive()) // a running timer keeps its interval
        Timer->start();
}

void TfrmOvrin::FormDeactivate() {
    // A hidden box has nothing to show: its timer stops, and the next showing starts
    // a fresh interval. A box that is only deactivated goes on and closes itself.
    if (!isVisible())
        Timer->stop();
    else if (!Timer->isActive())
        Timer->start();
}

void TfrmOvrin::TimerTimer() {
    ++Ticks;
    if (Ticks == 1)
        imgOvrinBlur->lower();
    else
        close();
    lblName->raise();
    lblCopyright->raise();
}

QPoint TfrmOvrin::centredOver(const QRect &outer) const {
    const QRect own = frameGeometry();
    // Integer division rounds toward zero.
    return {outer.left() + (outer.width() - own.width()) / 2,
            outer.top() + (outer.height() - own.height()) / 2};
}

const QLabel *TfrmOvrin::topPicture() const {
    const QObjectList &order = children(); // back to front
    for (auto it = order.crbegin(); it != order.crend(); ++it)
        if (*it == imgOvrin || *it == imgOvrinBlur)
            return static_cast<const QLabel *>(*it);
    return nullptr;
}

void TfrmOvrin::showEvent(QShowEvent *e) {
    if (imgOvrinBlur->pixmap().isNull()) { // the first showing
        imgOvrinBlur->setPixmap(QPixmap::fromImage(blurredEmblem()));
        fitToLabel(lblName);
        fitToLabel(lblCopyright);
    }
    QDialog::showEvent(e);
    FormActivate();
}

void TfrmOvrin::hideEvent(QHideEvent *e) {
    QDialog::hideEvent(e);
    FormDeactivate();
}

bool TfrmOvrin::event(QEvent *e) {
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    else if (e->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return handled;
}

// The box has no key handling of its own: Esc does not close it as in other dialogs.
void TfrmOvrin::keyPressEvent(QKeyEvent *e) {
    QWidget::keyPressEvent(e);
}
