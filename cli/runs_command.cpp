/*
 * Turns the arguments of the runs command into options, and a list of runs that the caller has
 * already read into text for the two output streams. No file is read and nothing is printed here;
 * runsOutput appends to out and err. It relies on the list's runs and lines standing in the same
 * order, newest first, since one number picks from either.
 */
#include "cli/runs_command.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

#include "cli/generate_command.h"
#include "history/run_text.h"

namespace dg::cli {

namespace {

std::string utf8(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

// Stops at the first bad argument, but --help does not end the loop, so help and error can both be
// set.
RunsOptions parseRunsArguments(const std::vector<std::string> &args) {
    RunsOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--show" || arg.rfind("--show=", 0) == 0) {
            // Both "--show=3" and "--show 3" are taken. A --show at the end leaves the value
            // empty, which the digit test refuses.
            std::string value;
            if (arg != "--show")
                value = arg.substr(7);
            else if (i + 1 < args.size())
                value = args[++i];
            // At most six digits keep std::stoi within int, and this test comes first because
            // std::stoi throws on text without a number. "0" passes here and fails the test for
            // less than 1.
            const bool digits = !value.empty() && value.size() <= 6 &&
                                std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || std::stoi(value) < 1) {
                o.error = utf8(QCoreApplication::translate("RunsCommand", "--show needs the number of a run: 1 for the newest"));
                return o;
            }
            o.show = std::stoi(value);
        } else {
            const QString quoted = QLatin1Char('\'') + QString::fromStdString(arg) + QLatin1Char('\'');
            o.error = utf8(arg.rfind("-", 0) == 0
                               ? QCoreApplication::translate("GenerateCommand", "unknown option %1").arg(quoted)
                               : QCoreApplication::translate("GenerateCommand", "unexpected argument %1").arg(quoted));
            return o;
        }
    }
    return o;
}

int runsOutput(const RunsOptions &options, const history::RunsList &list, const QString &recordingProblem,
               const std::string &runsFile, std::string &out, std::string &err) {
    if (!recordingProblem.isEmpty())
        err += utf8(QCoreApplication::translate("RunsCommand", "dungeon-generator: runs are not being recorded: %1: %2\n")
                        .arg(QString::fromStdString(runsFile), recordingProblem));
    if (!list.error.isEmpty()) {
        err += utf8(QCoreApplication::translate("RunsCommand", "dungeon-generator: cannot read the runs file %1: %2\n")
                        .arg(QString::fromStdString(runsFile), list.error));
        return kExitFailed;
    }
    if (list.skipped > 0)
        err += utf8(QCoreApplication::translate("RunsCommand", "dungeon-generator: %1 line(s) of %2 are no run's record and were passed over\n")
                        .arg(list.skipped)
                        .arg(QString::fromStdString(runsFile)));
    if (options.show > 0) {
        if (options.show > list.runs.size()) {
            err += utf8(QCoreApplication::translate("RunsCommand", "dungeon-generator: there is no run %1 (%2 recorded)\n")
                            .arg(options.show)
                            .arg(list.runs.size()));
            return kExitFailed;
        }
        // With 3 runs, --show 3 reads index 2, and --show 4 was refused above. A stored line goes
        // out with no line end added, so it must bring its own.
        const int i = options.show - 1;
        out += options.json ? list.lines[i].toStdString() : utf8(history::runDetails(list.runs[i]));
        return kExitMade;
    }
    if (options.json) {
        for (auto line = list.lines.crbegin(); line != list.lines.crend(); ++line)
            out += line->toStdString(); // as stored: oldest first
        return kExitMade;
    }
    // The notice goes to err, so out gets no line that is not a run, and the status is still
    // success.
    if (list.runs.isEmpty())
        err += utf8(QCoreApplication::translate("RunsCommand", "dungeon-generator: no runs recorded yet in %1\n").arg(QString::fromStdString(runsFile)));
    for (const history::RunRecord &r : list.runs)
        out += utf8(history::runLine(r)) + "\n";
    return kExitMade;
}

} // namespace dg::cli
