#pragma once
// How a generation run waits. The run's steps say what it waits for; this says how
// a pass waits and counts. The program's waits block until something happens (an
// event, a change in a watched folder, the end of the batch process, or a short
// fallback tick) and count from names that follow the output folder's changes, so a
// folder of 100,000 files is not listed on every pass.
#include <QDeadlineTimer>

#include <functional>
#include <memory>
#include <string>

namespace dg::fs {
class FileCount;
class FollowedFolder;
} // namespace dg::fs
namespace dg::proc {
class ProcessWatch;
}

namespace dg::run {

class RunWaits {
public:
    virtual ~RunWaits() = default;
    // Wakes the waits on changes in the folder that holds file.
    virtual void watchFolderOf(const std::string &file) = 0;
    // Wakes the waits when the process ends.
    virtual void watchProcess(const proc::ProcessWatch &process) = 0;
    // Sets the file count's mask and counts now: a phase's starting number.
    virtual int startCount(const std::string &mask) = 0;
    // A pass's wait: returns once something may have changed, the window's pending
    // events handled.
    virtual void pass() = 0;
    // The count for a pass. In a folder that cannot be followed it may lag behind the
    // folder, so that listings stay cheap; the end of a phase never waits for it.
    virtual int passCount() = 0;
    // A count taken now.
    virtual int countNow() = 0;
    // Handles the window's events until flag is set, which a tick due at due sets.
    virtual void until(const bool &flag, const QDeadlineTimer &due) = 0;
};

// The waits of a run that counts with count, in the folder that names follows.
using RunWaitsMaker = std::function<std::unique_ptr<RunWaits>(fs::FileCount &count, fs::FollowedFolder &names)>;
std::unique_ptr<RunWaits> makeRunWaits(fs::FileCount &count, fs::FollowedFolder &names);
// The program's own waits, whatever maker is set.
// fallbackMs: the fallback tick's interval; 0 for the program's own.
std::unique_ptr<RunWaits> makeEventWaits(fs::FileCount &count, fs::FollowedFolder &names, int fallbackMs = 0);
// Puts other waits in place of the program's (an empty maker restores them): a
// benchmark compares the program's waits with others through this.
void setRunWaitsMaker(RunWaitsMaker maker);

} // namespace dg::run
