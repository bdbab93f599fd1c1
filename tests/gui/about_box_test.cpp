// The About box: its look, its two pictures, and its ticks from showing to closing.
#include <QFontMetrics>
#include <QtTest>

#include "gui/about_box.h"
#include "gui/application.h"

namespace {

// Sum of the squared differences between horizontally neighbouring pixels: much
// less for a blurred picture, whose edges are spread over several small steps.
long long roughness(const QImage &image) {
    // One hard step of 200 in a channel adds 40,000; the same edge spread over four steps of 50
    // adds 4 × 2,500 = 10,000. A pair can add up to 3 × 255² = 195,075, so an int could overflow
    // after some 11,000 pairs.
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 1; x < image.width(); ++x) {
            const QRgb a = image.pixel(x - 1, y), b = image.pixel(x, y);
            for (int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                sum += d * d;
        }
    return sum;
}

// What a test sees of the box after a step: "<top picture> <ticks> shown|hidden running|stopped".
QString state(const TfrmOvrin &box) {
    const bool labelsOnTop = box.children().indexOf(box.lblName) > box.children().indexOf(box.imgOvrin) &&
                             box.children().indexOf(box.lblName) > box.children().indexOf(box.imgOvrinBlur) &&
                             box.children().indexOf(box.lblCopyright) > box.children().indexOf(box.lblName);
    // The last part stays empty while the labels lie on top, so a wrong order makes each expected
    // state fail without a check of its own.
    return QStringLiteral("%1 %2 %3 %4%5")
        .arg(box.topPicture() == box.imgOvrinBlur ? "blur" : "sharp")
        .arg(box.ticks())
        .arg(box.isVisible() ? "shown" : "hidden")
        .arg(box.Timer->isActive() ? "running" : "stopped")
        .arg(labelsOnTop ? "" : " labels-below");
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void look();
    void pictures();
    void steps_data();
    void steps();
    void closesItselfOnSecondTick();
    void activationDoesNotRestartTimer();
    void escapeDoesNotClose();
};

void AboutBoxTest::look() {
    TfrmOvrin box;
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(box.size(), QSize(104, 99));
    QCOMPARE(box.palette().color(QPalette::Window), QColor(Qt::black));
    // In the box of 104 by 99 this leaves a black edge of 3 pixels left, right and below, and 2
    // above.
    QCOMPARE(box.imgOvrin->geometry(), QRect(3, 2, 98, 94));
    QCOMPARE(box.imgOvrinBlur->geometry(), QRect(3, 2, 98, 94));
    QCOMPARE(box.lblName->geometry(), QRect(4, 1, 97, 13));
    QCOMPARE(box.lblCopyright->geometry(), QRect(4, 84, 97, 13));
    QCOMPARE(box.lblName->text(), QStringLiteral("an OVRIN program"));
    for (const QLabel *l : {box.lblName, box.lblCopyright}) {
        QVERIFY(l->alignment() & Qt::AlignHCenter);
        // An unfilled label lets the picture beneath show through.
        QVERIFY(!l->autoFillBackground());
        QVERIFY(l->font().bold());
        QCOMPARE(l->font().pixelSize(), 11);
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    }
    QVERIFY(!box.lblCopyright->text().isEmpty());
    // In milliseconds. The box closes on the second tick, so it stays for about six seconds if it
    // is not activated meanwhile.
    QCOMPARE(box.Timer->interval(), 3000);
    QVERIFY(!box.Timer->isActive());
    QVERIFY(!box.isVisible());

    // Shown, each line fits its label, in whatever font stands in for the window font.
    box.show();
    // Font and size are checked again because showing a widget can settle its font anew; 97 is the
    // width of the labels.
    for (const QLabel *l : {box.lblName, box.lblCopyright}) {
        QVERIFY2(QFontMetrics(l->font()).horizontalAdvance(l->text()) <= 97, qPrintable(l->text()));
        QVERIFY(l->font().bold());
        QCOMPARE(l->font().pixelSize(), 11);
    }
}

void AboutBoxTest::pictures() {
    const QImage sharp = TfrmOvrin::emblem();
    const QImage blurred = TfrmOvrin::blurredEmblem();
    for (const QImage &image : {sharp, blurred}) {
        QCOMPARE(image.size(), QSize(98, 94));
        QCOMPARE(image.format(), QImage::Format_RGB888);
        QCOMPARE(image.depth(), 24);
    }
    QCOMPARE(TfrmOvrin::emblem(), sharp); // the same picture every time
    QCOMPARE(TfrmOvrin::blurredEmblem(), blurred);
    // Multiplying the blurred side avoids a division by zero, but a picture of one colour would
    // pass with 0; the next check rules that out.
    QVERIFY2(roughness(sharp) > 4 * roughness(blurred),
             qPrintable(QStringLiteral("%1 %2").arg(roughness(sharp)).arg(roughness(blurred))));
    QVERIFY(roughness(blurred) > 0);

    TfrmOvrin box;
    // A pixmap may hold its pixels in another format than the image it was made from, so they are
    // brought back to RGB888 before being compared.
    const auto shown = [](const QLabel *l) {
        return l->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
    };
    box.show();
    QCOMPARE(shown(box.imgOvrin), sharp);
    QCOMPARE(shown(box.imgOvrinBlur), blurred);
    QCOMPARE(box.imgOvrinBlur->geometry(), box.imgOvrin->geometry());
}

// Steps: T a timer tick, A activation, D deactivation, S showing again.
void AboutBoxTest::steps_data() {
    QTest::addColumn<QString>("steps");
    // One state for each letter of the steps, in the form that state() writes.
    QTest::addColumn<QStringList>("after");

    QTest::newRow("two ticks") << "TT" << QStringList{"sharp 1 shown running", "sharp 2 hidden stopped"};
    // Activation sets the ticks back to 0 and brings the blurred picture up again, so two more
    // ticks are needed before the box closes.
    QTest::newRow("activated again after the first tick")
        << "TATT"
        << QStringList{"sharp 1 shown running", "blur 0 shown running", "sharp 1 shown running",
                       "sharp 2 hidden stopped"};
    // Deactivation changes nothing: the state after D is the one before it, and the next tick is
    // the second.
    QTest::newRow("deactivated while shown")
        << "TDT" << QStringList{"sharp 1 shown running", "sharp 1 shown running", "sharp 2 hidden stopped"};
    // Showing starts the sequence over, with the count at 0 and the timer running again.
    QTest::newRow("shown again after closing")
        << "TTSTT"
        << QStringList{"sharp 1 shown running", "sharp 2 hidden stopped", "blur 0 shown running",
                       "sharp 1 shown running", "sharp 2 hidden stopped"};
}

void AboutBoxTest::steps() {
    QFETCH(QString, steps);
    QFETCH(QStringList, after);

    TfrmOvrin box;
    // An hour, so that no real tick falls between the steps.
    box.Timer->setInterval(3600 * 1000); // the test gives the ticks itself
    box.show();
    QCOMPARE(state(box), QStringLiteral("blur 0 shown running"));
    for (int i = 0; i < steps.size(); ++i) {
        switch (steps[i].toLatin1()) {
        case 'T':
            box.TimerTimer();
            break;
        case 'A': {
            // Sent directly, so the step does not depend on the window system giving the box the
            // focus; sendEvent returns after the event has been handled.
            QEvent activate(QEvent::WindowActivate);
            QCoreApplication::sendEvent(&box, &activate);
            break;
        }
        case 'D': {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(&box, &deactivate);
            break;
        }
        case 'S':
            box.show();
            break;
        }
        // A row needs at least as many states as steps, or this reads past the end of the list.
        QCOMPARE(state(box), after[i]);
    }
}

void AboutBoxTest::closesItselfOnSecondTick() {
    TfrmOvrin box;
    box.Timer->setInterval(50);
    QStringList seen;
    // Slots run in the order they were connected. The box connected its own when it was made, so
    // the state seen here is the one the tick has led to.
    connect(box.Timer, &QTimer::timeout, this, [&] { seen << state(box); }); // after TimerTimer
    box.show();
    // Here the real timer ticks, and this wait runs the event loop it needs. The second state is
    // added during the tick that hides the box, so it is in the list when the wait ends.
    QTRY_VERIFY_WITH_TIMEOUT(!box.isVisible(), 10000);
    QCOMPARE(seen, (QStringList{"sharp 1 shown running", "sharp 2 hidden stopped"}));
}

// A box activated while its timer runs keeps the running interval.
void AboutBoxTest::activationDoesNotRestartTimer() {
    TfrmOvrin box;
    box.Timer->setInterval(60 * 1000);
    box.show();
    QVERIFY(box.Timer->isActive());
    // At least 300 ms must have passed, so that a restart, which would put the remaining time back
    // to about 60,000 ms, can be told from a timer that runs on.
    QTRY_VERIFY_WITH_TIMEOUT(box.Timer->remainingTime() < 60 * 1000 - 300, 10000);
    const int remaining = box.Timer->remainingTime();
    for (QEvent::Type type : {QEvent::WindowActivate, QEvent::WindowDeactivate}) {
        QEvent event(type);
        QCoreApplication::sendEvent(&box, &event);
        QVERIFY(box.Timer->isActive());
        // Time left can only shrink while the timer runs on; a larger value means it was started
        // again.
        QVERIFY2(box.Timer->remainingTime() <= remaining,
                 qPrintable(QString::number(box.Timer->remainingTime())));
    }
}

void AboutBoxTest::escapeDoesNotClose() {
    TfrmOvrin box;
    box.show();
    // The keys go to the native window, as real ones would, so it has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
    QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    QVERIFY(box.isVisible());
}

int main(int argc, char **argv) {
    // The application object must exist before the tests make their widgets, so main is written
    // out here to use the program's own class. The result of qExec is 0 when all tests pass and
    // becomes the exit code.
    dg::Application app(argc, argv);
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "about_box_test.moc"
