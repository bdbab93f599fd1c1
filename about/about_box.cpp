/*
 * Builds a frameless, fixed-size dialog and has its background filled black through the palette.
 */
#include "about/about_box.h"

TfrmOvrin::TfrmOvrin(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmOvrin"));
    setFixedSize(104, 99);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
}
