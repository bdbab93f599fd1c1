#pragma once
// One run's record: when it started, the program's version, the style and every choice,
// the commands and the batch file as started, how it ended, how long it and each of its
// phases took, and the output of its hidden processes. As JSON it is one line of the
// runs file (runs_file.h). Qt Core.
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace dg::history {

// How a run ended; Running only for the run in progress, never stored.
enum class Result { Made, Failed, NotStarted, Aborted, Running };

// The word a record stores and `runs` prints: "made", "failed", "not started",
// "aborted" ("running" for the run in progress).
QString resultWord(Result result);
std::optional<Result> resultFromWord(const QString &word);

// The run's phases, in their order, by the names the record gives them.
inline constexpr const char *kPhasePreparing = "preparing"; // to the generator's start
inline constexpr const char *kPhaseGenerator = "generator"; // until its batch or list file
inline constexpr const char *kPhaseSettling = "settling";   // the tick after it
inline constexpr const char *kPhaseWrapping = "wrapping";   // the wrapped batch file and its start
inline constexpr const char *kPhaseBatch = "batch";         // until the output file
inline constexpr const char *kPhaseCleaning = "cleaning";   // the helper files' removal

struct Phase {
    QString name;
    qint64 ms = 0;
};

// The choices of the run, as the window's controls hold them.
struct Choices {
    QString style;
    QString baseCellName;
    QString outputFile;
    QString cells;      // the three numbers, as the fields hold them
    QString levels;
    QString startLevel;
    bool noTreasure = false;
    bool noMonsters = false;
    bool noClutter = false;
    bool noTwisty = false;
    bool deleteTemporaryFiles = false;
    QString show; // "hide", "taskbar" or "show", as the command line's --show
};

// The show word for a show state (0, 6, 5), and back (-1 for an unknown word).
QString showWord(int showCmd);
int showCmdFromWord(const QString &word);

// The last of a process's standard output and error, in the order they came.
struct CapturedOutput {
    bool captured = false; // the program read it (a hidden process)
    QString text;          // at most the last kKeptOutput bytes
    qint64 dropped = 0;    // bytes cut off at its start
};

struct RunRecord {
    QString id;          // unique: the runs' own key
    QString version;     // the program's version
    QString source;      // "window" or "command line"
    QDateTime started;   // local time, with its offset from UTC
    Choices choices;
    QString generatorCommand; // as started (program, blank, arguments)
    QString batchCommand;     // the wrapped batch file's path, as started
    QString batchFile;        // its lines as started, LF between them
    bool batchFileCut = false; // longer than kKeptOutput bytes: its end was cut
    Result result = Result::Running;
    qint64 outputSize = -1;    // made: the output file's size
    QString failedPhase;       // failed, not started, aborted: the phase it ended in
    QString reason;            // failed: the text the user saw
    int launchCode = -1;       // not started: the start's result code
    QString launchText;        // and the text the user saw
    qint64 durationMs = 0;
    QList<Phase> phases;
    CapturedOutput generatorOutput;
    CapturedOutput batchOutput;
};

// The version of the record's shape; a newer program's records keep the fields this
// one reads, and may add more.
inline constexpr int kRecordFormat = 1;

QJsonObject toJson(const RunRecord &record);
// A record from a line's object; nothing when the object is not a record (a field this
// program reads missing or of another type). Fields it does not know are passed over.
std::optional<RunRecord> fromJson(const QJsonObject &object);

// A new record's id.
QString newRecordId();

} // namespace dg::history
