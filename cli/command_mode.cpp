// The command line's face of the run: options in, progress lines and the failure's
// text on standard error, Ctrl+C as Abort, an exit status out.
#include "cli/command_mode.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/error_display.h"
#include "cli/generate_command.h"
#include "cli/progress_lines.h"
#include "cli/runs_command.h"
#include "cli/batch_command.h"
#include "cli/presets_command.h"
#include "cli/style_list.h"
#include "engine/run_recorder.h"
#include "history/runs_file.h"
#include "platform/user_program_folder.h"
#include "platform/qt/handle_notifier.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "engine/batch_run.h"
#include "engine/generation_run.h"
#include "platform/file_io.h"
#include "engine/qt_text.h"
#include "engine/translations.h"
#include "run/launch_error.h"
#include "text/byte_text.h"

namespace dg {

namespace {

// The program's name at the start of its messages (the console companion's own).
std::string g_name = cli::commandLineProgramName(cli::CommandLineProgram::Window);

// Every text goes to standard error in one write, whole lines only: a hidden process's
// output comes there too (passed on as it is read), and must not land inside a line.
void writeErr(const std::string &text) {
    console::writeText(console::Stream::Error, text);
}

void say(const std::string &text) { writeErr(g_name + ": " + text + '\n'); }

// Why the run's record could not be written.
void sayNotRecorded(const run::RunRecorder &recorder) {
    say(bytesFromText(QCoreApplication::translate("CommandLine", "runs are not being recorded: %1: %2")
                          .arg(textFromBytes(recorder.runsFile()), recorder.lastProblem())));
}

// A wrapped batch file that a batch process still reads is left in place.
void sayWrappedBatchStays(const std::string &file) {
    say(bytesFromText(QCoreApplication::translate("CommandLine",
                                                  "the batch file still runs; this run's wrapped batch file %1 stays")
                          .arg(textFromBytes(file))));
}

// The line after a usage error: where the help is, for a command ("generate") or for
// the program (an empty command).
void tryHelp(const std::string &command) {
    const QString help = textFromBytes(command.empty() ? g_name : g_name + ' ' + command);
    writeErr(bytesFromText(QCoreApplication::translate("CommandLine", "Try '%1 --help'.").arg(help)) + '\n');
}

// The program file the window would work from: its own, or for an installed program
// the same name in the user's own program folder, made ready as the window makes it.
std::string programFileForRun() {
    const std::string own =
        cli::windowProgramFile(path::nativeSeparators(bytesFromText(QCoreApplication::applicationFilePath())));
    const std::optional<userfolder::Preparation> prepared = userfolder::prepareProgramFile(own);
    if (!prepared)
        return own;
    for (const Message &problem : prepared->problems)
        say(problem.text(userTexts()));
    return prepared->programFile;
}

class CommandLineFace : public run::RunFace {
public:
    CommandLineFace() {
        m_clock.start();
        m_flushTimer.setSingleShot(true);
        QObject::connect(&m_flushTimer, &QTimer::timeout,
                         [this] { write(m_lines.flush(m_clock.elapsed())); });
    }

    void showStatus(const QString &text) override {
        write(m_lines.feed(bytesFromText(text), m_clock.elapsed()));
        if (const auto due = m_lines.dueAtMs())
            m_flushTimer.start(int(std::max<qint64>(0, *due - m_clock.elapsed())));
    }

    void startFailed(const std::string &command, int resultCode, const run::LaunchSubject &subject) override {
        finish();
        writeErr(cli::terminalLines(run::launchFailureText(command, resultCode, subject, userTexts())) +
                 '\n');
    }

    void processFailed(const std::string &text) override {
        finish();
        writeErr(cli::terminalLines(text) + '\n');
    }

    // The count held back, before the run's last words.
    void finish() {
        m_flushTimer.stop();
        write(m_lines.flush(m_clock.elapsed(), true));
    }

private:
    static void write(const std::vector<std::string> &lines) {
        for (const std::string &l : lines)
            writeErr(l + '\n');
    }

    cli::ProgressLines m_lines;
    QElapsedTimer m_clock;
    QTimer m_flushTimer;
};

// How long the command line waits for a batch process that goes on after the output
// file exists, before it leaves its wrapped batch file behind.
constexpr int kBatchEndGraceMs = 10000;

// Handles events until the process has ended, a stop was requested or the grace is over.
void waitForEnd(const proc::ProcessWatch &process, const bool &stopped) {
    const events::HandleNotifier wakeAtEnd(process.waitHandle());
    QDeadlineTimer grace(kBatchEndGraceMs);
    QTimer wake; // wakes the loop at the end of the grace
    wake.setSingleShot(true);
    wake.start(kBatchEndGraceMs);
    while (!process.ended() && !stopped && !grace.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int generateBatch(const cli::GenerateOptions &options, const std::string &programFile, console::StopRequests &stops);

int generate(cli::GenerateOptions options, console::StopRequests &stops) {
    const std::string programFile = programFileForRun();
    if (const std::string error = cli::applyPresetOptions(options, programFile); !error.empty()) {
        say(error);
        return cli::kExitUsage;
    }
    if (options.batch)
        return generateBatch(options, programFile, stops);
    const cli::ResolvedRequest resolved = cli::resolveGenerateRequest(
        options, programFile, fs::currentDir(), std::to_string(QCoreApplication::applicationPid()));
    if (!resolved.error.empty()) {
        say(resolved.error);
        return resolved.exitCode;
    }
    const run::RunRequest &request = resolved.request;

    run::GenerationRun generation;
    CommandLineFace face;
    run::RunRecorder recorder(run::RunRecorder::Source::CommandLine, history::runsFilePath(programFile));
    generation.setRecorder(&recorder);

    // Ctrl+C, SIGINT and SIGTERM work as Abort; one that came before starts no run.
    if (stops.take() > 0)
        return cli::kExitStopped;
    bool stopped = false;
    const auto onStop = [&] {
        if (stops.take() > 0) {
            stopped = true;
            generation.requestAbort();
            face.showStatus(QCoreApplication::translate("GenerationRun", "Aborting..."));
        }
    };
    std::unique_ptr<events::HandleNotifier> stopNotifier;
    if (stops.catching())
        stopNotifier = std::make_unique<events::HandleNotifier>(stops.waitHandle(), onStop);

    run::RunOutcome outcome;
    try {
        outcome = generation.run(request, face);
    } catch (const std::exception &error) {
        face.finish();
        say(cli::terminalLines(errorBoxText(error, userTexts())));
        return cli::kExitFailed;
    }
    face.finish();
    if (!recorder.lastProblem().isEmpty())
        sayNotRecorded(recorder);
    // This run's own wrapped batch file goes once nothing reads it any more. The run
    // may end as soon as the output file exists, while the batch file still runs (a
    // command interpreter may read its file again for each line): give it a moment.
    if (outcome.end == run::RunEnd::Made && outcome.wrappedBatchInUse() && outcome.batchProcess.watching())
        waitForEnd(outcome.batchProcess, stopped);
    if (!outcome.wrappedBatchInUse())
        fs::deleteFile(request.runBatFile);
    else
        sayWrappedBatchStays(request.runBatFile);

    if (stopped || outcome.end == run::RunEnd::Aborted)
        return cli::kExitStopped;
    switch (outcome.end) {
    case run::RunEnd::Made:
        return cli::kExitMade;
    case run::RunEnd::BatchFileError:
        say(bytesFromText(
            QCoreApplication::translate("CommandLine", "the generator's batch file %1 could not be read, or "
                                                       "the wrapped batch file %2 could not be written")
                .arg(textFromBytes(outcome.files.outBatFile), textFromBytes(request.runBatFile))));
        return cli::kExitFailed;
    default:
        return cli::kExitFailed;
    }
}

// "runs": the recorded runs, on standard output.
int runs(const std::vector<std::string> &args, cli::CommandLineProgram program) {
    const cli::RunsOptions options = cli::parseRunsArguments(args);
    if (options.help) {
        console::writeText(console::Stream::Output, cli::usageText(program));
        return cli::kExitMade;
    }
    if (!options.error.empty()) {
        say(options.error);
        tryHelp("");
        return cli::kExitUsage;
    }
    const std::string runsFile = history::runsFilePath(programFileForRun());
    const history::RunsFile file(runsFile);
    std::string out, err;
    const int status = cli::runsOutput(options, file.read(), file.recordingProblem(), runsFile, out, err);
    console::writeText(console::Stream::Output, out);
    writeErr(err);
    return status;
}

// The command line's face of a batch: a line for each run's start, its status lines
// and failure as for one run.
class BatchLineFace : public run::BatchFace {
public:
    void rowStarting(std::size_t index, std::size_t count, const run::RunRequest &r) override {
        writeErr(bytesFromText(QCoreApplication::translate("BatchCommand", "Run %1 of %2: %3 -> %4")
                                   .arg(index + 1)
                                   .arg(count)
                                   .arg(textFromBytes(r.baseCellName), textFromBytes(r.outputFile))) +
                 "\n");
    }
    void rowEnded(std::size_t, const run::BatchRowResult &result) override {
        m_face->finish();
        if (!result.failure.empty())
            writeErr(cli::terminalLines(result.failure) + '\n');
        m_face = std::make_unique<CommandLineFace>(); // the next run's counters start afresh
    }
    void showStatus(std::size_t, std::size_t, const QString &text) override { m_face->showStatus(text); }

private:
    std::unique_ptr<CommandLineFace> m_face = std::make_unique<CommandLineFace>();
};

// "generate --batch FILE": every row checked first, then run one after another; the
// summary on standard output. 0 only when every run made its file.
int generateBatch(const cli::GenerateOptions &options, const std::string &programFile, console::StopRequests &stops) {
    const std::optional<std::string> list = fs::readFile(*options.batch);
    if (!list) {
        say(bytesFromText(QCoreApplication::translate("BatchCommand", "cannot read the list file %1")
                              .arg(textFromBytes(*options.batch))));
        return cli::kExitUsage;
    }
    const cli::ResolvedBatch resolved = cli::resolveBatchRequests(
        options, *list, programFile, fs::currentDir(), std::to_string(QCoreApplication::applicationPid()));
    if (!resolved.error.empty()) {
        say(resolved.error);
        return resolved.exitCode;
    }

    run::GenerationRun generation;
    // Each of the batch's runs goes into the record of runs, as one run does.
    run::RunRecorder recorder(run::RunRecorder::Source::CommandLine, history::runsFilePath(programFile));
    generation.setRecorder(&recorder);
    run::BatchRun batch(generation);
    BatchLineFace face;
    if (stops.take() > 0)
        return cli::kExitStopped;
    bool stopped = false;
    const auto onStop = [&] {
        if (stops.take() > 0) {
            stopped = true;
            batch.abort();
            writeErr(bytesFromText(QCoreApplication::translate("GenerationRun", "Aborting...")) + '\n');
        }
    };
    std::unique_ptr<events::HandleNotifier> stopNotifier;
    if (stops.catching())
        stopNotifier = std::make_unique<events::HandleNotifier>(stops.waitHandle(), onStop);

    const std::vector<run::BatchRowResult> results =
        batch.run(resolved.requests, face, options.stopOnFailure.value_or(false));

    // The wrapped batch files go once nothing reads them any more, as after one run.
    if (batch.lastBatchInUse() && batch.lastBatchProcess().watching())
        waitForEnd(batch.lastBatchProcess(), stopped);
    const bool lastInUse = batch.lastBatchInUse() &&
                           !(batch.lastBatchProcess().watching() && batch.lastBatchProcess().ended());
    for (const std::string &file : batch.runBatFiles()) {
        if (lastInUse && file == batch.runBatFiles().back())
            sayWrappedBatchStays(file);
        else
            fs::deleteFile(file);
    }

    if (!recorder.lastProblem().isEmpty())
        sayNotRecorded(recorder);
    console::writeText(console::Stream::Output, cli::batchSummary(resolved.requests, results));
    if (stopped || batch.aborted())
        return cli::kExitStopped;
    for (const run::BatchRowResult &r : results)
        if (r.state != run::BatchRowResult::State::Made)
            return cli::kExitFailed;
    return cli::kExitMade;
}

} // namespace

bool wantsCommandLine(int argc, char **argv) {
    if (argc < 2)
        return false;
    for (const char *word : {"generate", "presets", "runs", "styles", "--help", "-h", "--version"})
        if (std::strcmp(argv[1], word) == 0)
            return true;
    return false;
}

namespace {

int commandLine(int argc, char **argv, cli::CommandLineProgram program, console::StopRequests &stops) {
    QCoreApplication app(argc, argv);
    // The texts in the system's language, from the start on.
    installTranslations();
    std::vector<std::string> args;
    if (const std::string error = cli::takeArguments(console::programArguments(argc, argv), args);
        !error.empty()) {
        say(error);
        return cli::kExitUsage;
    }

    if (args.empty()) { // the console companion, started without a command
        console::writeText(console::Stream::Error, cli::usageText(program));
        return cli::kExitUsage;
    }
    if (args[0] == "--version") {
        console::writeText(console::Stream::Output, cli::versionText());
        return cli::kExitMade;
    }
    if (args[0] == "runs")
        return runs({args.begin() + 1, args.end()}, program);
    if (args[0] == "presets") {
        std::string out, err;
        const int status = cli::presetsCommand({args.begin() + 1, args.end()}, programFileForRun(), program, out, err);
        console::writeText(console::Stream::Output, out);
        writeErr(err);
        return status;
    }
    if (args[0] == "styles") {
        const cli::StyleListing listing = cli::listStyles({args.begin() + 1, args.end()}, programFileForRun());
        if (listing.help) {
            console::writeText(console::Stream::Output, cli::usageText(program));
            return cli::kExitMade;
        }
        if (!listing.error.empty()) {
            say(listing.error);
            return listing.exitCode;
        }
        console::writeText(console::Stream::Output, listing.names);
        return cli::kExitMade;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        console::writeText(console::Stream::Output, cli::usageText(program));
        return cli::kExitMade;
    }
    // Anything else than a command is a usage error: a caller must never read a
    // mistyped command as a run that made its file.
    if (args[0] != "generate") {
        say(bytesFromText(QCoreApplication::translate("CommandLine", "unknown command %1")
                              .arg(QLatin1Char('\'') + textFromBytes(args[0]) + QLatin1Char('\''))));
        tryHelp("");
        return cli::kExitUsage;
    }
    const cli::ParsedArguments parsed = cli::parseGenerateArguments({args.begin() + 1, args.end()});
    if (parsed.help) {
        console::writeText(console::Stream::Output, cli::usageText(program));
        return cli::kExitMade;
    }
    if (parsed.version) {
        console::writeText(console::Stream::Output, cli::versionText());
        return cli::kExitMade;
    }
    if (!parsed.error.empty()) {
        say(parsed.error);
        tryHelp("generate");
        return cli::kExitUsage;
    }
    return generate(parsed.options, stops);
}

} // namespace

int runCommandLine(int argc, char **argv, bool consoleCompanion) {
    const cli::CommandLineProgram program =
        consoleCompanion ? cli::CommandLineProgram::ConsoleCompanion : cli::CommandLineProgram::Window;
    g_name = cli::commandLineProgramName(program);
    console::attachParentConsole();
    // Ctrl+C, SIGINT and SIGTERM mean exit status 130 from the start on, and never end
    // the program by the signal: the requests stay caught until the process has ended
    // (the object is never destroyed); one that comes after the last look changes
    // nothing.
    static console::StopRequests *const stops = new console::StopRequests;
    const int status = commandLine(argc, argv, program, *stops);
    return stops->take() > 0 ? cli::kExitStopped : status;
}

} // namespace dg
