/*
 * Builds one history record per run from the calls a run makes, and appends it to the runs file at
 * the end. begin() resets the record and starts the clock that times every phase; phase() closes
 * the phase before it, and follow() hands over processes whose output a timer then collects.
 * stopFollowing() has to come before finish() or finishWithError(), since both end in complete(),
 * which stores the record as it stands. Views learn of growth through changed() and of the end
 * through finished().
 */
#include "engine/run_recorder.h"

#include <QFileInfo>

#include <system_error>

#include "engine/generation_run.h"
#include "engine/qt_text.h"
#include "history/runs_file.h"
#include "platform/process.h"
#include "run/wrapped_batch.h"

namespace dg::run {

namespace {

// How often the output of the followed processes is taken while the run waits: often
// enough that the system's pipe (64 KB) does not fill at any usual pace of output.
constexpr int kOutputPollMs = 100;

QString utf8(const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A text of the program's own (lines separated by a lone CR) with LF line ends.
QString withLineFeeds(const std::string &text) {
    // CRLF pairs go first: replacing lone CRs first would turn "a\r\nb" into "a\n\nb", an extra
    // empty line.
    QString t = utf8(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Decodes the whole tail anew rather than appending decoded pieces, so a UTF-8 character split
// between two reads comes out right once its second half has arrived.
history::CapturedOutput captured(const history::OutputTail &tail, bool followed) {
    history::CapturedOutput out;
    out.captured = followed;
    out.text = utf8(tail.text());
    out.dropped = qint64(tail.dropped());
    return out;
}

} // namespace

RunRecorder::RunRecorder(Source source, std::string runsFile, QObject *parent)
    : QObject(parent), m_source(source), m_runsFile(std::move(runsFile)) {
    // At ten reads a second, a 64 KB pipe fills up only above roughly 640 KB of output per second.
    // The timer fires only while the run's waits process events.
    m_poll.setInterval(kOutputPollMs);
    connect(&m_poll, &QTimer::timeout, this, &RunRecorder::takeOutput);
}

RunRecorder::~RunRecorder() {
    // Destroying a thread that is still joinable would terminate the program, so this waits for a
    // trim in progress.
    if (m_trim.joinable())
        m_trim.join();
}

void RunRecorder::begin(const RunRequest &request) {
    m_clock.start();
    m_record = history::RunRecord{};
    m_record.id = history::newRecordId();
    m_record.version = QStringLiteral(DG_VERSION);
    m_record.source = m_source == Source::Window ? QStringLiteral("window") : QStringLiteral("command line");
    m_record.started = QDateTime::currentDateTime();
    history::Choices &c = m_record.choices;
    c.style = utf8(request.styleName);
    c.baseCellName = utf8(request.baseCellName);
    c.outputFile = utf8(request.outputFile);
    c.cells = utf8(request.numberOfCells);
    c.levels = utf8(request.numberOfLevels);
    c.startLevel = utf8(request.startLevel);
    c.noTreasure = request.flagT;
    c.noMonsters = request.flagM;
    c.noClutter = request.flagC;
    c.noTwisty = request.flagNT;
    c.deleteTemporaryFiles = request.deleteTemps;
    c.show = history::showWord(request.showCmd);
    m_generatorTail = history::OutputTail();
    m_batchTail = history::OutputTail();
    m_generator = m_batch = nullptr;
    m_phase.clear();
    m_problem.clear();
    // Set before phase(), whose changed() signal may make a listener ask running() at once.
    m_running = true;
    phase(history::kPhasePreparing);
}

void RunRecorder::closePhase() {
    if (m_phase.isEmpty())
        return;
    const qint64 now = m_clock.elapsed();
    // Phases lie end to end on the run's clock: one begun at 1200 ms and closed at 5000 ms is
    // recorded with 3800 ms.
    m_record.phases.append(history::Phase{m_phase, now - m_phaseStart});
    m_phaseStart = now;
}

void RunRecorder::phase(const char *name) {
    closePhase();
    m_phase = QLatin1String(name);
    m_phaseStart = m_clock.elapsed();
    emit changed();
}

void RunRecorder::generatorStarting(const std::string &commandText) {
    m_record.generatorCommand = utf8(commandText);
    emit changed();
}

void RunRecorder::batchStarting(const std::string &runBatFile, const std::string &head) {
    m_record.batchCommand = utf8(runBatFile);
    // A file of the head's full length may go on beyond it.
    m_record.batchFileCut = head.size() >= kWrappedHeadLimit;
    QString text = utf8(head);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_record.batchFile = text;
    emit changed();
}

// Only the address is kept, so the process object must stay alive and in place until
// stopFollowing().
void RunRecorder::follow(proc::ProcessWatch &process, bool generator) {
    (generator ? m_generator : m_batch) = &process;
    (generator ? m_record.generatorOutput : m_record.batchOutput).captured = process.outputKept();
    if (!m_poll.isActive())
        m_poll.start();
}

void RunRecorder::takeOutput() {
    bool grew = false;
    for (auto [watch, tail, out] : {std::tuple{m_generator, &m_generatorTail, &m_record.generatorOutput},
                                    std::tuple{m_batch, &m_batchTail, &m_record.batchOutput}}) {
        if (!watch)
            continue;
        const std::string bytes = watch->takeOutput();
        if (bytes.empty())
            continue;
        tail->add(bytes);
        *out = captured(*tail, out->captured);
        grew = true;
    }
    if (grew)
        emit changed();
}

void RunRecorder::startFailed(int code, const std::string &text) {
    m_record.launchCode = code;
    m_record.launchText = withLineFeeds(text);
}

void RunRecorder::failed(const std::string &text) { m_record.reason = withLineFeeds(text); }

void RunRecorder::stopFollowing() {
    // Must precede clearing the pointers, or output written since the last tick would be lost.
    takeOutput();
    m_poll.stop();
    m_generator = m_batch = nullptr;
}

void RunRecorder::finish(RunEnd end, const std::string &outputFile) {
    switch (end) {
    case RunEnd::Made: {
        m_record.result = history::Result::Made;
        // The path is converted byte for byte, not by utf8(), which would replace invalid bytes
        // and so look for a different file.
        const QFileInfo output(textFromBytes(outputFile));
        m_record.outputSize = output.exists() ? output.size() : -1;
        break;
    }
    case RunEnd::Aborted:
        m_record.result = history::Result::Aborted;
        break;
    case RunEnd::StartFailed:
        m_record.result = history::Result::NotStarted;
        break;
    case RunEnd::BatchFileError:
        m_record.result = history::Result::Failed;
        // A reason already stored by failed() wins over the general text.
        if (m_record.reason.isEmpty())
            m_record.reason = batchFileErrorText();
        break;
    case RunEnd::ProcessFailed:
        m_record.result = history::Result::Failed;
        break;
    }
    // Read before complete(), which clears m_phase.
    if (end != RunEnd::Made)
        m_record.failedPhase = m_phase;
    complete();
}

void RunRecorder::finishWithError(const std::string &text) {
    m_record.result = history::Result::Failed;
    m_record.failedPhase = m_phase;
    m_record.reason = withLineFeeds(text);
    complete();
}

void RunRecorder::complete() {
    closePhase();
    m_phase.clear();
    m_record.durationMs = m_clock.elapsed();
    m_running = false;
    m_problem.clear();
    if (!m_runsFile.empty()) {
        bool trimDue = false;
        m_problem = history::RunsFile(m_runsFile).append(m_record, &trimDue);
        if (trimDue) {
            // Assigning to a thread that is still joinable would terminate the program, so the
            // earlier trim is joined first, even if it has long finished.
            if (m_trim.joinable())
                m_trim.join();
            try {
                // The lambda holds its own copy of the path and touches no member of the recorder.
                m_trim = std::thread([file = m_runsFile] { history::RunsFile(file).trim(); });
            } catch (const std::system_error &) {
                history::RunsFile(m_runsFile).trim(); // no thread: now, then
            }
        }
    }
    emit finished();
}

} // namespace dg::run
