#pragma once
// The About box: a small borderless black window with two pictures and two yellow
// lines. It shows the blurred emblem for one timer interval, the sharp one for the
// next, and then closes itself.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QTimer>

class TfrmOvrin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOvrin(QWidget *parent = nullptr);

    // Components, in their declared order.
    QLabel *imgOvrinBlur;
    QLabel *imgOvrin;
    QTimer *Timer;
    QLabel *lblName;
    QLabel *lblCopyright;

    // Event handlers.
    void FormActivate();
    void FormDeactivate();
    void TimerTimer();

    // The top-left corner that centres the box over a window with the given outer
    // rectangle; half of an odd difference is rounded toward zero.
    QPoint centredOver(const QRect &outer) const;

    // The two pictures, 98 x 94 at 24 bits per pixel, made the same every time.
    static QImage emblem();
    static QImage blurredEmblem();

    // For tests.
    quint16 ticks() const { return Ticks; }
    const QLabel *topPicture() const; // the picture that lies above the other

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    quint16 Ticks = 0; // timer ticks since the box was last shown or activated
};
