#pragma once
// The list of runs of several dungeons in one go: each row a base cell name and an
// output file; the other choices are those of one run. Rows come from lines
// ("cell<Tab>output"), from numbering, or are typed; the list is checked as one run is
// checked before any of them starts. Standard library only.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace dg::run {

struct BatchRow {
    std::string cell;
    std::string output;
    bool operator==(const BatchRow &) const = default;
};

// A line of a pasted text or list file that makes no row.
struct BatchLineProblem {
    enum Kind { MissingTab, ExtraColumns };
    std::size_t line; // 1-based
    Kind kind;
    bool operator==(const BatchLineProblem &) const = default;
};

struct ParsedBatchLines {
    std::vector<BatchRow> rows;
    std::vector<std::size_t> rowLines; // the line of each row, 1-based
    std::vector<BatchLineProblem> problems;
};

// Splits a text into rows: a line is "cell<Tab>output". Lines end at CR LF, LF or CR; a
// UTF-8 byte order mark at the start is passed over; blanks around each column go;
// empty and blank lines are passed over. A line without a tab, or with more than one,
// is a problem and makes no row.
ParsedBatchLines parseBatchLines(std::string_view text);

// Rows made by numbering: count rows from first on, each baseName with its number
// (two digits at least, more when the last number needs them: Name01 .. Name12) and an
// output file beside outputFile named as it is with the same number (crypt01.esp ..).
// outputFile's folder part is kept; its extension becomes ".esp" after the number.
std::vector<BatchRow> numberedRows(const std::string &baseName, int first, int count,
                                   const std::string &outputFile, path::Flavor f = path::nativeFlavor);

// A row that would keep the list from running as it is.
struct BatchRowProblem {
    enum Kind {
        EmptyName,   // no base cell name
        EmptyOutput, // no output file
        NotFullPath, // an output file that is not a full path
        Refused,     // an output file that the chooser refuses (detail: its message)
        SameOutput,  // the same output file as an earlier row (other: that row)
        OutputExists // the output file is there already: needs the user's yes
    };
    std::size_t row; // 0-based
    Kind kind;
    std::size_t other = 0;
    std::string detail{};
    bool operator==(const BatchRowProblem &) const = default;
};

// Checks every row, in row order; a row's first problem only. outputs: the rows'
// output files as they will be written (".esp" completed). exists tells whether a file
// is there. Two outputs are the same when equal, or on Windows equal but for the case
// of A to Z.
std::vector<BatchRowProblem> checkBatchRows(const std::vector<BatchRow> &rows,
                                            const std::function<bool(const std::string &)> &exists,
                                            path::Flavor f = path::nativeFlavor);

// Whether the only problems are files that exist: the list may run once confirmed.
bool onlyExistingOutputs(const std::vector<BatchRowProblem> &problems);

// The output file a row writes: ".esp" completed as the chooser completes it.
std::string batchOutputFile(const std::string &output, path::Flavor f = path::nativeFlavor);

} // namespace dg::run
