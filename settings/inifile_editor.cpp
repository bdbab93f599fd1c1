/*
 * Builds a tool dialog whose size the user cannot change.
 */
#include "settings/inifile_editor.h"

TfrmInifiles::TfrmInifiles(QWidget *parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("frmInifiles"));
    setWindowTitle(QStringLiteral("Edititng infile"));
    setFixedSize(491, 310);
}
