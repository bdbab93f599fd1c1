// The texts of a recorded run, for the Runs window and the command line.
#include "history/run_text.h"

#include <QCoreApplication>

namespace dg::history {

namespace {

// Control characters as "?" (line breaks and tabs too, unless kept).
QString shown(QString text, bool keepLines = false) {
    // The text came by value, so the caller's string keeps its characters. Each one is swapped for
    // exactly one "?", so the length stays the same.
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (keepLines && (u == u'\n' || u == u'\t'))
            continue;
        // The ranges are the control codes below the blank, delete (0x7f), and the second control
        // block 0x80 to 0x9f, which some terminals obey like escape sequences. So ESC (0x1b)
        // becomes "?", while 0xa0 and accented letters pass. A carriage return becomes "?" even
        // with keepLines.
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            c = QLatin1Char('?');
    }
    return text;
}

QString yesNo(bool on) { return on ? QCoreApplication::translate("RunText", "yes") : QCoreApplication::translate("RunText", "no"); }

} // namespace

QString shownText(QString text, bool keepLines) { return shown(std::move(text), keepLines); }

// The start is converted to the reader's own time zone here, while runDetails prints it as
// recorded.
QString runLine(const RunRecord &r) {
    // Eleven is the length of "not started", the longest stored word, so "made" gets seven blanks
    // and the style starts in the same column. The style and the names after it are not padded.
    return shown(r.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) + QLatin1String("  ") +
           resultWord(r.result).leftJustified(11) + QLatin1String("  ") + shown(r.choices.style) +
           QLatin1String("  ") + shown(r.choices.baseCellName) + QLatin1String("  ") + shown(r.choices.outputFile);
}

// Builds the text from top to bottom in t through two helpers: line for items of one line, block
// for the batch file and the outputs.
QString runDetails(const RunRecord &r) {
    const Choices &c = r.choices;
    QString t;
    // Filters the value without keepLines, so a line break inside a recorded value cannot pass for
    // another item. The name goes in as it is: a name that comes from the record must be filtered
    // by the caller.
    const auto line = [&t](const QString &name, const QString &value) {
        t += name + QLatin1String(": ") + shown(value) + QLatin1Char('\n');
    };
    line(QCoreApplication::translate("RunText", "Started"), r.started.toString(Qt::ISODateWithMs) + QLatin1String(" (UTC ") +
                            r.started.toUTC().toString(Qt::ISODateWithMs) + QLatin1Char(')'));
    line(QCoreApplication::translate("RunText", "Result"), resultWord(r.result));
    // A size of -1 means that none was recorded; an empty output file, size 0, is still printed.
    if (r.result == Result::Made && r.outputSize >= 0)
        line(QCoreApplication::translate("RunText", "Output file size"), QCoreApplication::translate("RunText", "%1 bytes").arg(r.outputSize));
    if (!r.failedPhase.isEmpty())
        line(QCoreApplication::translate("RunText", "Ended in phase"), r.failedPhase);
    // The code is -1 unless the start failed, so a code of 0 is printed too. The text goes on
    // lines of its own because it may hold several.
    if (r.launchCode >= 0) {
        line(QCoreApplication::translate("RunText", "Launch code"), QString::number(r.launchCode));
        t += QCoreApplication::translate("RunText", "Launch failure") + QLatin1String(":\n") + shown(r.launchText, true) + QLatin1Char('\n');
    }
    if (!r.reason.isEmpty())
        t += QCoreApplication::translate("RunText", "Reason") + QLatin1String(":\n") + shown(r.reason, true) + QLatin1Char('\n');
    line(QCoreApplication::translate("RunText", "Duration"), QCoreApplication::translate("RunText", "%1 ms").arg(r.durationMs));
    // The phases keep the order of the record and are set in by two blanks, as in "  settling: 100
    // ms". Their names come from the record, hence the filter on the name as well.
    for (const Phase &p : r.phases)
        line(QLatin1String("  ") + shown(p.name), QCoreApplication::translate("RunText", "%1 ms").arg(p.ms));
    line(QCoreApplication::translate("RunText", "Program version"), r.version);
    // Printed as stored, like the phase names and the show word: labels are translated, these
    // recorded words are not.
    line(QCoreApplication::translate("RunText", "Started from"), r.source);
    line(QCoreApplication::translate("RunText", "Style"), c.style);
    line(QCoreApplication::translate("RunText", "Base cell name"), c.baseCellName);
    line(QCoreApplication::translate("RunText", "Output file"), c.outputFile);
    // Cells and levels are texts from the window's fields, not parsed numbers, so odd input shows
    // up as it was entered.
    line(QCoreApplication::translate("RunText", "Horizontal cells"), c.cells);
    line(QCoreApplication::translate("RunText", "Vertical levels"), c.levels);
    line(QCoreApplication::translate("RunText", "Start level"), c.startLevel);
    line(QCoreApplication::translate("RunText", "Turn off treasure generation"), yesNo(c.noTreasure));
    line(QCoreApplication::translate("RunText", "Turn off monster generation"), yesNo(c.noMonsters));
    line(QCoreApplication::translate("RunText", "Turn off clutter generation"), yesNo(c.noClutter));
    line(QCoreApplication::translate("RunText", "No twisty dungeon"), yesNo(c.noTwisty));
    line(QCoreApplication::translate("RunText", "Delete temporary files"), yesNo(c.deleteTemporaryFiles));
    line(QCoreApplication::translate("RunText", "Show processes"), c.show);
    line(QCoreApplication::translate("RunText", "Generator command"), r.generatorCommand);
    line(QCoreApplication::translate("RunText", "Batch file command"), r.batchCommand);
    // Writes a blank line, the title with its note in brackets, then the text with its line
    // breaks, for example "Generator output (the first 120 bytes left out):".
    const auto block = [&t](const QString &title, const QString &text, const QString &note) {
        t += QLatin1Char('\n') + title + (note.isEmpty() ? QString() : QLatin1String(" (") + note + QLatin1Char(')')) +
             QLatin1String(":\n") + shown(text, true);
        // Ends an unfinished last line, so that the next block's leading break gives a blank line.
        // An empty text needs nothing, as the title already ended its line.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            t += QLatin1Char('\n');
    };
    if (!r.batchFile.isEmpty())
        block(QCoreApplication::translate("RunText", "Batch file as started"), r.batchFile, r.batchFileCut ? QCoreApplication::translate("RunText", "its end cut off") : QString());
    // Pointers spare a copy of the outputs, which may be long; they point into r, which outlives
    // the loop.
    for (const auto &[title, out] : {std::pair{QCoreApplication::translate("RunText", "Generator output"), &r.generatorOutput},
                                     std::pair{QCoreApplication::translate("RunText", "Batch file output"), &r.batchOutput}}) {
        // An output that was not read differs from one that was read and is empty: the latter goes
        // to block and prints its title alone.
        if (!out->captured) {
            t += QLatin1Char('\n') + title + QLatin1String(": ") + QCoreApplication::translate("RunText", "not captured (shown processes, or not started)") +
                 QLatin1Char('\n');
            continue;
        }
        block(title, out->text, out->dropped > 0 ? QCoreApplication::translate("RunText", "the first %1 bytes left out").arg(out->dropped) : QString());
    }
    return t;
}

} // namespace dg::history
