/*
 * Builds a tool window whose fixed size keeps the user from resizing it.
 */
#include "settings/config_dialog.h"

TfrmConfig::TfrmConfig(QWidget *parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("Configure supported dungeon styles"));
    setFixedSize(504, 310);
}
