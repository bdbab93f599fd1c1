#pragma once
// The runs file, dungeon-generator-runs.jsonl beside the settings file: one run a line
// as JSON (JSON Lines), newest last, UTF-8. A record is appended whole with one write,
// so writers of several programs at once never mix their lines; a line that a crash cut
// short is passed over when read, and never joins the next. The file keeps the newest
// kKeptRuns runs: the append that finds more than kKeptRuns + kTrimSlack lines rewrites
// it safely (a temporary file, then replaced) with the newest kKeptRuns, keeping the
// lines as they are, fields of newer programs too; so a full file is rewritten once in
// kTrimSlack runs, not on every run. A reading gives the newest kKeptRuns. Qt Core.
#include <QList>
#include <QString>

#include <string>

#include "history/run_record.h"

namespace dg::history {

inline constexpr const char *kRunsFileName = "dungeon-generator-runs.jsonl";
inline constexpr int kKeptRuns = 500;
inline constexpr int kTrimSlack = 50;
// A longer line is no record of this program (its records stay far below it): it is
// passed over without being held in memory.
inline constexpr qint64 kLongestLine = 4 * 1024 * 1024;

// The runs file of the program file (the settings file's folder).
std::string runsFilePath(const std::string &programFile);

// What a reading found.
struct RunsList {
    QList<RunRecord> runs; // newest first
    QList<QByteArray> lines; // each run's line as stored (its line end included), in the same order
    int skipped = 0;       // lines that were no record (torn, not JSON, another shape, too long)
    bool missing = false;  // there is no runs file yet
    QString error;         // the file is there but cannot be read: the system's reason
};

class RunsFile {
public:
    explicit RunsFile(std::string path);
    const std::string &path() const { return m_path; }

    // The newest kKeptRuns records of the file, newest first.
    RunsList read() const;

    // Appends the record as one line, under the writers' lock, then trims the file
    // when it holds more than kKeptRuns + kTrimSlack lines; with trimDue, the trim is
    // left to the caller (trim(), on a thread of its own, say) and *trimDue says
    // whether one is due. Returns the reason when the record could not be written (the
    // file is as it was then); empty when it was.
    QString append(const RunRecord &record, bool *trimDue = nullptr) const;

    // Trims now: keeps the newest kKeptRuns lines that are JSON objects (of any shape)
    // as they are, drops the rest. Under the writers' lock; false when the file could
    // not be rewritten (it is as it was then).
    bool trim() const;

    // Why runs are not being recorded (the folder or file may not be written): the
    // system's reason, or empty when records can be appended.
    QString recordingProblem() const;

private:
    std::string lockPath() const;
    bool trimLocked(bool countOnly = false) const;
    std::string m_path;
};

// A record as the line the file holds, its line end included.
QByteArray recordLine(const RunRecord &record);

} // namespace dg::history
