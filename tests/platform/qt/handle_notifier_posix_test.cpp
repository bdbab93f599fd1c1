// The handle notifier on a pipe: the event loop calls back once the pipe can be read,
// while the notifier is enabled.
#include "platform/qt/handle_notifier.h"

#include <QCoreApplication>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class HandleNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void callsBackWhileEnabled_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("calledBack");
        QTest::newRow("enabled, readable") << true << true << true;
        QTest::newRow("enabled, nothing to read") << true << false << false;
        QTest::newRow("disabled, readable") << false << true << false;
    }
    void callsBackWhileEnabled() {
        QFETCH(bool, enabled);
        QFETCH(bool, written);
        QFETCH(bool, calledBack);
        int pipe[2];
        QCOMPARE(::pipe2(pipe, O_CLOEXEC), 0);
        int calls = 0;
        {
            dg::events::HandleNotifier notifier(pipe[0], [&calls] { ++calls; });
            notifier.setEnabled(enabled);
            if (written)
                QCOMPARE(::write(pipe[1], "x", 1), ssize_t(1));
            // A readable descriptor is seen by the first look of the loop, without a wait.
            QCoreApplication::processEvents();
            QCOMPARE(calls > 0, calledBack);
            // Enabled again, a readable pipe calls back at once.
            if (written && !enabled) {
                notifier.setEnabled(true);
                QTRY_VERIFY_WITH_TIMEOUT(calls > 0, 10000);
            }
        }
        ::close(pipe[0]);
        ::close(pipe[1]);
    }
};

QTEST_GUILESS_MAIN(HandleNotifierTest)
#include "handle_notifier_posix_test.moc"
