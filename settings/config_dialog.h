#pragma once
// The style configuration dialog.
#include <QDialog>

class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfig(QWidget *parent = nullptr);
    bool Accepted = false;
};
