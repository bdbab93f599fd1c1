// The program's waits for a generation run.
#include "engine/run_waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include "platform/files.h"
#include "platform/followed_folder.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/qt/handle_notifier.h"
#include "platform/qt/precise_wake_up.h"

namespace dg::run {

namespace {

// How often a wait wakes up when nothing notifies it (a file system without change
// notifications, a system that cannot watch a process).
constexpr int kFallbackMs = 250;
// In a folder that cannot be followed, a pass lists it again only when this many
// times as long as the last listing took has passed: listings then take at most
// 0.4 % of one core however large the folder grows (a small folder is still listed
// again within a millisecond). A phase's end file is checked on every pass all the same.
constexpr qint64 kListingPauseFactor = 250;
// A wait that is woken this many times in a row by changes less than kBurstSpacingMs
// apart is in a burst (thousands of new files): from then on its passes come every
// kBurstSpacingMs, so the burst costs a bounded number of passes, not one per file,
// and each still checks the phase's end. In a followed folder the changes are not
// read while the burst lasts: they wait in the system's queue, and the count shown
// stands still until no change came for a whole spacing. Then they are read at once,
// or the folder is listed again where that is cheaper, so a burst of thousands of
// files costs about one listing. A phase's end, a handful of changes, is still seen at
// once.
constexpr int kBurstWakeUps = 8;
constexpr int kBurstSpacingMs = 5;

std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    return folder;
}

class EventWaits : public RunWaits {
public:
    EventWaits(fs::FileCount &count, fs::FollowedFolder &names, int fallbackMs) : m_count(count), m_names(names) {
        m_fallback.setInterval(fallbackMs);
        m_fallback.start();
        m_listingDue.setSingleShot(true);
        m_listingDue.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_watcher, &QFileSystemWatcher::directoryChanged, [] {});
        if (m_names.live()) {
            m_namesNotifier = std::make_unique<QSocketNotifier>(m_names.descriptor(), QSocketNotifier::Read);
            // Read the changes at once: the descriptor stays readable until then.
            QObject::connect(m_namesNotifier.get(), &QSocketNotifier::activated, [this] {
                m_names.update();
                if (!m_names.live())
                    m_namesNotifier->setEnabled(false);
            });
        }
    }

    void watchFolderOf(const std::string &file) override {
        std::string folder = path::folderPart(file);
        if (folder.empty())
            folder = fs::currentDir();
        folder = withoutTrailingSeparator(folder);
        if (m_names.live() && folder == withoutTrailingSeparator(m_count.directory()))
            return; // its changes wake us through the names
        const QString q = QString::fromStdString(folder);
        if (!m_watcher.directories().contains(q))
            m_watcher.addPath(q);
    }

    void watchProcess(const proc::ProcessWatch &process) override {
        if (!process.watching())
            return;
        // Once ended the process stays signalled: one wake-up is all it is good for.
        // The run may handle that wake-up in its own pump, after it last looked at the
        // process and before its next pass: that pass must then not sleep on.
        m_processNotifier = std::make_unique<events::HandleNotifier>(process.waitHandle(), [this] {
            m_processNotifier->setEnabled(false);
            m_processEnded = true;
        });
    }

    int startCount(const std::string &mask) override {
        m_count.setMask(mask);
        leaveBurst(); // a burst of the phase before is over
        m_phaseStarted = true;
        return countNow();
    }

    void pass() override {
        // A phase's first pass does not block: its status shows at once, and its end
        // is checked again right after, before anything has to wake the wait. Nor does
        // a pass after the process ended outside a pass. The run looks at the process
        // after every pass.
        if (m_phaseStarted || m_processEnded) {
            m_phaseStarted = false;
            QCoreApplication::processEvents();
            m_processEnded = false;
            return;
        }
        if (m_inBurst) {
            QThread::msleep(kBurstSpacingMs);
            QCoreApplication::processEvents();
            m_processEnded = false;
            const std::size_t waiting = m_names.waitingBytes();
            if (waiting <= m_burstWaiting)
                leaveBurst(); // quiet for a whole spacing: the next count reads the changes
            else
                m_burstWaiting = waiting;
            return;
        }
        if (m_quickWakeUps >= kBurstWakeUps)
            QThread::msleep(kBurstSpacingMs);
        QElapsedTimer blocked;
        blocked.start();
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m_processEnded = false;
        m_quickWakeUps = blocked.elapsed() < kBurstSpacingMs ? m_quickWakeUps + 1 : 0;
        if (m_quickWakeUps >= kBurstWakeUps && m_names.live() && m_namesNotifier) {
            m_inBurst = true;
            m_namesNotifier->setEnabled(false);
            m_burstWaiting = m_names.waitingBytes();
        }
    }

    int passCount() override {
        if (m_inBurst)
            return m_count.count(); // the changes wait until the burst is over
        if (m_names.live())
            return m_count.refresh(m_names);
        const qint64 since = m_sinceListing.isValid() ? m_sinceListing.nsecsElapsed() : m_listingPauseNs;
        if (since >= m_listingPauseNs)
            return list();
        if (!m_listingDue.isActive())
            m_listingDue.start(int((m_listingPauseNs - since + 999'999) / 1'000'000));
        return m_count.count();
    }

    int countNow() override { return m_names.live() ? m_count.refresh(m_names) : list(); }

    void until(const bool &flag, const QDeadlineTimer &due) override {
        // The tick's own timer fires at that wake-up, not up to a millisecond late.
        m_tickWakeUp.wakeAt(due);
        while (!flag)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m_tickWakeUp.wakeAt(QDeadlineTimer(QDeadlineTimer::Forever));
    }

private:
    void leaveBurst() {
        m_quickWakeUps = 0;
        if (!m_inBurst)
            return;
        m_inBurst = false;
        if (m_names.live())
            m_namesNotifier->setEnabled(true);
    }

    int list() {
        QElapsedTimer took;
        took.start();
        const int n = m_count.refresh(m_names); // lists: the names are not live
        m_listingPauseNs = took.nsecsElapsed() * kListingPauseFactor;
        m_sinceListing.start();
        return n;
    }

    fs::FileCount &m_count;
    fs::FollowedFolder &m_names;
    QFileSystemWatcher m_watcher;
    QTimer m_fallback;
    QTimer m_listingDue; // wakes a wait when a held-back listing is due
    QElapsedTimer m_sinceListing;
    qint64 m_listingPauseNs = 0;
    int m_quickWakeUps = 0;
    bool m_inBurst = false;
    std::size_t m_burstWaiting = 0; // the changes waiting at the last pass of a burst
    bool m_phaseStarted = false;
    bool m_processEnded = false; // since the last pass
    std::unique_ptr<QSocketNotifier> m_namesNotifier;
    std::unique_ptr<events::HandleNotifier> m_processNotifier;
    events::PreciseWakeUp m_tickWakeUp;
};

RunWaitsMaker &maker() {
    static RunWaitsMaker m;
    return m;
}

} // namespace

std::unique_ptr<RunWaits> makeEventWaits(fs::FileCount &count, fs::FollowedFolder &names, int fallbackMs) {
    return std::make_unique<EventWaits>(count, names, fallbackMs > 0 ? fallbackMs : kFallbackMs);
}

std::unique_ptr<RunWaits> makeRunWaits(fs::FileCount &count, fs::FollowedFolder &names) {
    return maker() ? maker()(count, names) : makeEventWaits(count, names);
}

void setRunWaitsMaker(RunWaitsMaker m) { maker() = std::move(m); }

} // namespace dg::run
