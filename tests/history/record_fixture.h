/*
 * Builds a failed run whose texts hold quotes, markup, a non-ASCII letter, line breaks and escape
 * codes, so that storing or quoting it meets those cases. A caller may choose the cell name and
 * change the returned copy; apart from the new id, the rest is the same at each call.
 */
#pragma once
// A record with every field filled, for the tests of history/.
#include <QTimeZone>

#include "history/run_record.h"

namespace dg::test {

inline history::RunRecord fullRecord(const QString &cell = QStringLiteral("Cell \"A\" & <b>")) {
    history::RunRecord r;
    r.id = history::newRecordId();
    r.version = QStringLiteral("1.0.0");
    r.source = QStringLiteral("window");
    // The zone is 3600 seconds ahead of UTC, so this start is 08:30:15.250 in UTC.
    r.started = QDateTime(QDate(2026, 12, 18), QTime(9, 30, 15, 250), QTimeZone(3600));
    r.choices.style = QStringLiteral("Demo");
    r.choices.baseCellName = cell;
    r.choices.outputFile = QStringLiteral("/out/dungeon ü.esp");
    r.choices.cells = QStringLiteral("3");
    r.choices.levels = QStringLiteral("12");
    r.choices.startLevel = QStringLiteral("0");
    // Monsters and twisty are left at their defaults, so the tests see switches in both states.
    r.choices.noTreasure = true;
    r.choices.noClutter = true;
    r.choices.deleteTemporaryFiles = true;
    r.choices.show = QStringLiteral("taskbar");
    r.generatorCommand = QStringLiteral("/prog/dungeon-demo \"dungeon\" 3 \"Cell\" -t -c -l 12");
    r.batchCommand = QStringLiteral("/prog/dungeon-generator.bat");
    r.batchFile = QStringLiteral("cd '/out/'\nPATH='/prog/':\"$PATH\"\ndemo-assemble list\n");
    r.result = history::Result::Failed;
    r.failedPhase = QStringLiteral("batch");
    r.reason = QStringLiteral("The batch file ended\nwith exit status 3.");
    r.durationMs = 4321;
    r.phases = {{QStringLiteral("preparing"), 5}, {QStringLiteral("generator"), 1200}, {QStringLiteral("batch"), 3000}};
    r.generatorOutput = {true, QStringLiteral("level 1\nlevel 2\n\x1b[31mred\x1b[0m\n"), 0};
    r.batchOutput = {true, QStringLiteral("assembling\n"), 12};
    return r;
}

} // namespace dg::test
