#pragma once
// The texts of a recorded run: its line in a list and the whole of it, for the Runs
// window and the command line "runs". Qt Core.
#include <QString>

#include "history/run_record.h"

namespace dg::history {

// One line of the list: start time (local), result word, style, base cell name,
// output file, two blanks apart. Control characters of the record are shown as "?",
// so that no text of the file can steer a terminal.
QString runLine(const RunRecord &record);
// A run whole: its result, durations, choices, commands, batch file and output, one
// item a line. Control characters but line breaks and tabs are shown as "?".
QString runDetails(const RunRecord &record);
// A text of the record as shown: control characters as "?", line breaks and tabs too
// unless keepLines.
QString shownText(QString text, bool keepLines = false);

} // namespace dg::history
