/*
 * Makes rows of a cell name and an output file from text or from numbering, and checks such rows
 * before they are run. Both sources give the same plain rows, so the check needs no knowledge of
 * where a row came from. The check leaves the rows as they are and reports by row index, comparing
 * outputs in their completed form. Nothing is kept between calls, and whether an output is already
 * there is asked through the function passed in.
 */
#include "run/batch_list.h"

#include <algorithm>
#include <unordered_map>

#include "run/output_name.h"
#include "run/style_inifile.h"

namespace dg::run {

namespace {

// Tab is not in the set: the caller has already split the line at its only tab, so no column can
// hold one.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\v' || s.front() == '\f'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\v' || s.back() == '\f'))
        s.remove_suffix(1);
    return s;
}

// Pads with zeros on the left and never cuts: 7 in width 2 gives "07", 123 in width 2 stays "123".
std::string numbered(int n, int width) {
    std::string digits = std::to_string(n);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

} // namespace

ParsedBatchLines parseBatchLines(std::string_view text) {
    ParsedBatchLines parsed;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t line = 0;
    std::size_t pos = 0;
    // With <=, text that ends in a line end gets one more pass for the empty line after it, which
    // the blank test then skips.
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        ++line;
        const std::string_view content = text.substr(pos, end - pos);
        // CR LF is one line end.
        pos = end + ((end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ? 2 : 1);
        // Must come before the tab search: a line holding just a tab would otherwise become a row
        // with two empty columns.
        if (content.find_first_not_of(" \t\v\f") == std::string_view::npos)
            continue; // empty, or blanks and tabs only
        const std::size_t tab = content.find('\t');
        if (tab == std::string_view::npos) {
            parsed.problems.push_back({line, BatchLineProblem::MissingTab});
            continue;
        }
        if (content.find('\t', tab + 1) != std::string_view::npos) {
            parsed.problems.push_back({line, BatchLineProblem::ExtraColumns});
            continue;
        }
        // A column may end up empty here, as in "crypt<Tab>"; checkBatchRows reports that.
        parsed.rows.push_back({std::string(trimBlanks(content.substr(0, tab))),
                               std::string(trimBlanks(content.substr(tab + 1)))});
        parsed.rowLines.push_back(line);
    }
    return parsed;
}

std::vector<BatchRow> numberedRows(const std::string &baseName, int first, int count, const std::string &outputFile,
                                   path::Flavor f) {
    std::vector<BatchRow> rows;
    if (count <= 0 || first < 0)
        return rows;
    const int last = first + count - 1;
    // The width comes from the last number so that all names are equally long: first 95 and count
    // 10 end at 104, giving 095 to 104.
    const int width = std::max<int>(2, static_cast<int>(std::to_string(last).size()));
    const std::string folder = path::folderPart(outputFile, f);
    std::string name = path::fileName(outputFile, f);
    const std::string ext = path::extension(outputFile, f);
    name.resize(name.size() - ext.size());
    rows.reserve(static_cast<std::size_t>(count));
    for (int n = first; n <= last; ++n) {
        const std::string number = numbered(n, width);
        rows.push_back({baseName + number, folder + name + number + ".esp"});
    }
    return rows;
}

std::string batchOutputFile(const std::string &output, path::Flavor f) { return completeEspName(output, f); }

std::vector<BatchRowProblem> checkBatchRows(const std::vector<BatchRow> &rows,
                                            const std::function<bool(const std::string &)> &exists, path::Flavor f) {
    std::vector<BatchRowProblem> problems;
    std::unordered_map<std::string, std::size_t> seen; // output key -> first row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BatchRow &row = rows[i];
        if (row.cell.empty()) {
            problems.push_back({i, BatchRowProblem::EmptyName});
            continue;
        }
        if (row.output.empty()) {
            problems.push_back({i, BatchRowProblem::EmptyOutput});
            continue;
        }
        if (const std::string refusal = outputNameRefusal(row.output, f); !refusal.empty()) {
            problems.push_back({i, BatchRowProblem::Refused, 0, refusal});
            continue;
        }
        if (!isAbsolutePath(row.output, f)) {
            problems.push_back({i, BatchRowProblem::NotFullPath});
            continue;
        }
        const std::string output = batchOutputFile(row.output, f);
        // The key serves comparison only; exists below is asked with the name's own letter case.
        const std::string key = f == path::Flavor::Windows ? path::asciiLower(output) : output;
        // emplace keeps the earlier entry, so a third row with the same output also points to the
        // first one. Rows stopped by a check above never get in here.
        const auto [at, fresh] = seen.emplace(key, i);
        if (!fresh) {
            problems.push_back({i, BatchRowProblem::SameOutput, at->second});
            continue;
        }
        if (exists && exists(output))
            problems.push_back({i, BatchRowProblem::OutputExists});
    }
    return problems;
}

// Also true for an empty list.
bool onlyExistingOutputs(const std::vector<BatchRowProblem> &problems) {
    return std::all_of(problems.begin(), problems.end(),
                       [](const BatchRowProblem &p) { return p.kind == BatchRowProblem::OutputExists; });
}

} // namespace dg::run
