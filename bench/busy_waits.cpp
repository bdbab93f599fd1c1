// The run's waits as busy loops, as a first build of the program would have them:
// every pass handles the pending events without waiting for any, lists the output
// folder anew and sets the status text; the one-tick waits handle events in a tight
// loop until the tick. Built only into the benchmark (DG_BENCH_BUSY_LOOP), never into
// the program: it is the yardstick the program's waits are measured against.
#include "bench/busy_waits.h"

#include <QCoreApplication>

#include "platform/files.h"

namespace {

class BusyWaits : public dg::run::RunWaits {
public:
    explicit BusyWaits(dg::fs::FileCount &count) : m_count(count) {}
    void watchFolderOf(const std::string &) override {}
    void watchProcess(const dg::proc::ProcessWatch &) override {}
    int startCount(const std::string &mask) override {
        m_count.setMask(mask);
        return m_count.refresh();
    }
    void pass() override { QCoreApplication::processEvents(); }
    int passCount() override { return m_count.refresh(); }
    int countNow() override { return m_count.refresh(); }
    void until(const bool &flag, const QDeadlineTimer &) override {
        while (!flag)
            QCoreApplication::processEvents();
    }

private:
    dg::fs::FileCount &m_count;
};

} // namespace

std::unique_ptr<dg::run::RunWaits> makeBusyWaits(dg::fs::FileCount &count, dg::fs::FollowedFolder &) {
    return std::make_unique<BusyWaits>(count);
}
