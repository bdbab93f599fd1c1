#pragma once
// The style inifile editor.
#include <QDialog>

class TfrmInifiles : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInifiles(QWidget *parent = nullptr);
    bool Accepted = false;
};
