#pragma once
// The About box: a small borderless black window with two pictures and two lines.
#include <QDialog>

class TfrmOvrin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOvrin(QWidget *parent = nullptr);
};
