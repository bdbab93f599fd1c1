/*
 * Turns the text of a list file into run requests, all of them or none, and turns the finished
 * runs' results into the printed summary. The list passes three checks in turn: its lines are
 * parsed, each row is resolved through resolveGenerateRequest, and the resolved rows are compared
 * with one another. The first check that finds a problem ends the work with a usage error that
 * names line numbers of the list. batchSummary later pairs requests and results by index, so both
 * must be in the same order.
 */
#include "cli/batch_command.h"

#include <QCoreApplication>
#include <QString>

#include "engine/qt_text.h"
#include "platform/files.h"
#include "run/batch_list.h"

namespace dg::cli {

namespace {

// An n of -1 is Qt's "no count". Texts with %n pass a real one, which fills the number in and
// picks the plural form.
QString tr(const char *text, int n = -1) { return QCoreApplication::translate("BatchCommand", text, nullptr, n); }

std::string bytes(const QString &text) { return bytesFromText(text); }

// At most this many problems are listed; the rest are counted.
constexpr std::size_t kListedProblems = 15;

} // namespace

ResolvedBatch resolveBatchRequests(const GenerateOptions &options, const std::string &listText,
                                   const std::string &programFile, const std::string &currentDir,
                                   const std::string &runId) {
    ResolvedBatch b;
    // The requests already gathered are dropped, so a caller never gets half a batch along with an
    // error.
    const auto fail = [&b](const std::string &error) {
        b.requests.clear();
        b.error = error;
        b.exitCode = kExitUsage;
        return b;
    };
    const run::ParsedBatchLines parsed = run::parseBatchLines(listText);
    if (!parsed.problems.empty()) {
        std::string text = bytes(tr("%n line(s) of the list file make no run:", int(parsed.problems.size())));
        for (std::size_t i = 0; i < parsed.problems.size() && i < kListedProblems; ++i) {
            const run::BatchLineProblem &p = parsed.problems[i];
            text += "\n  " + bytes((p.kind == run::BatchLineProblem::MissingTab
                                        ? tr("line %1: no tab between the base cell name and the output file")
                                        : tr("line %1: more than two columns"))
                                       .arg(p.line));
        }
        // With 20 problems, 15 are listed and this line reads "... and 5 more".
        if (parsed.problems.size() > kListedProblems)
            text += "\n  " + bytes(tr("... and %n more", int(parsed.problems.size() - kListedProblems)));
        return fail(text);
    }
    if (parsed.rows.empty())
        return fail(bytes(tr("the list file holds no runs")));

    // Stays in step with parsed.rows and parsed.rowLines, since a row that fails to resolve ends
    // the function. That lets one row index serve all three below.
    std::vector<run::BatchRow> resolved;
    for (std::size_t i = 0; i < parsed.rows.size(); ++i) {
        // A fresh copy of the shared options for each row; only the cell and the output come from
        // the list.
        GenerateOptions row = options;
        row.cell = parsed.rows[i].cell;
        row.output = parsed.rows[i].output;
        ResolvedRequest r = resolveGenerateRequest(row, programFile, currentDir, runId, false);
        // The row's error goes in with the last arg(), so a "%1" inside it is not taken for a
        // place marker.
        if (!r.error.empty())
            return fail(bytes(tr("line %1: %2").arg(parsed.rowLines[i]).arg(textFromBytes(r.error))));
        // Copies the two fields before the next line moves the request away; the other way round
        // they would be read from a moved-from object.
        resolved.push_back({r.request.baseCellName, r.request.outputFile});
        b.requests.push_back(std::move(r.request));
    }
    std::vector<run::BatchRowProblem> problems =
        run::checkBatchRows(resolved, [](const std::string &file) { return fs::fileExists(file); });
    // --overwrite lifts only the "exists already" problems. Two rows writing the same file are
    // still refused.
    if (options.overwrite.value_or(false))
        std::erase_if(problems, [](const run::BatchRowProblem &p) { return p.kind == run::BatchRowProblem::OutputExists; });
    if (!problems.empty()) {
        std::string text = bytes(tr("the list file's runs cannot go as they are:"));
        for (std::size_t i = 0; i < problems.size() && i < kListedProblems; ++i) {
            const run::BatchRowProblem &p = problems[i];
            const std::size_t line = parsed.rowLines[p.row];
            const QString file = textFromBytes(resolved[p.row].output);
            text += "\n  ";
            if (p.kind == run::BatchRowProblem::SameOutput)
                text += bytes(tr("line %1: writes %2, as line %3 does")
                                  .arg(line)
                                  .arg(file)
                                  .arg(parsed.rowLines[p.other]));
            else if (p.kind == run::BatchRowProblem::OutputExists)
                text += bytes(tr("line %1: %2 exists already (--overwrite replaces it)").arg(line).arg(file));
            else // the single run's checks have passed every other problem already
                text += bytes(tr("line %1: %2 cannot be written").arg(line).arg(file));
        }
        if (problems.size() > kListedProblems)
            text += "\n  " + bytes(tr("... and %n more", int(problems.size() - kListedProblems)));
        return fail(text);
    }
    return b;
}

std::string batchSummary(const std::vector<run::RunRequest> &requests, const std::vector<run::BatchRowResult> &results) {
    std::string out;
    int made = 0, failed = 0, aborted = 0, notStarted = 0;
    // Bounded by both lists, as each line needs a result and its request.
    for (std::size_t i = 0; i < results.size() && i < requests.size(); ++i) {
        const run::BatchRowResult &r = results[i];
        QString state;
        switch (r.state) {
        case run::BatchRowResult::State::Made:
            state = tr("made");
            ++made;
            break;
        case run::BatchRowResult::State::Failed:
            state = tr("failed");
            ++failed;
            break;
        case run::BatchRowResult::State::Aborted:
            state = tr("aborted");
            ++aborted;
            break;
        case run::BatchRowResult::State::NotStarted:
            state = tr("not started");
            ++notStarted;
            break;
        }
        out += std::to_string(i + 1) + "\t" + bytes(state) + "\t" + requests[i].baseCellName + "\t" +
               requests[i].outputFile;
        if (!r.failure.empty()) {
            std::string failure = r.failure;
            // A tab or line break in the report would add a column or a row to the summary, so
            // each becomes a space. simplified() then trims the ends and shrinks runs of blanks:
            // "no file\r\n  made\n" comes out as "no file made".
            for (char &c : failure)
                if (c == '\r' || c == '\n' || c == '\t')
                    c = ' ';
            out += "\t" + bytes(textFromBytes(failure).simplified());
        }
        out += "\n";
    }
    // Counts of zero are left out, except for the made runs: three made, one failed and one not
    // started of five give "3 of 5 made, 1 failed, 1 not started."
    QStringList parts{tr("%1 of %2 made").arg(made).arg(results.size())};
    if (failed)
        parts << tr("%n failed", failed);
    if (aborted)
        parts << tr("%n aborted", aborted);
    if (notStarted)
        parts << tr("%n not started", notStarted);
    out += bytes(parts.join(QStringLiteral(", "))) + ".\n";
    return out;
}

} // namespace dg::cli
