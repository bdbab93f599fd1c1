// Fuzz target: the style inifile as the run prepares it: loading in its own encoding,
// the scan for out_bat_file, out_list_file, delete_temps and the sections, and the
// edit of the delete_temps line. Checks beyond "no crash":
// - the scan's positions lie within the lines;
// - after a checked box's edit the file has a delete_temps line inside [files] (when
//   the edit did not fail), after a clear box's edit it has one line fewer;
// - the prepared file keeps its encoding, and its lines read back as written.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "run/style_inifile.h"
#include "text/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool deleteTemps = in.ConsumeBool();
    const std::string bytes = in.ConsumeRemainingBytesAsString();

    const dg::text::FileText decoded = dg::text::decodeFile(bytes);
    std::vector<std::string> lines = dg::fs::splitLines(decoded.text);
    const dg::run::StyleIniScan scan = dg::run::scanStyleIni(lines);
    const auto count = static_cast<int>(lines.size());
    for (int at : {scan.deleteTempsLine, scan.filesLine, scan.firstOtherSectionLine})
        check(at >= -1 && at < count);

    const std::vector<std::string> before = lines;
    const dg::run::EditOutcome outcome = dg::run::editDeleteTemps(lines, scan, deleteTemps);
    if (outcome == dg::run::EditOutcome::Failed) {
        check(lines == before);
        return 0;
    }
    if (outcome == dg::run::EditOutcome::Unchanged)
        check(lines == before);
    if (outcome == dg::run::EditOutcome::Changed) {
        if (deleteTemps) {
            check(lines.size() == before.size() + 1 || lines.size() == before.size() + 2);
            check(dg::run::scanStyleIni(lines).deleteTempsLine >= 0);
        } else {
            check(lines.size() + 1 == before.size());
        }
    }

    // Written back in the file's own encoding, the lines read back the same (lines
    // holding no CR or LF, which splitLines never gives). A file whose encoding cannot
    // be told, or a plain one whose NUL bytes would tell another, is not written.
    const std::optional<std::string> maybeWritten =
        dg::text::encodeForWriting(dg::fs::joinLines(lines, "\r\n"), decoded.encoding);
    if (!dg::text::canRewrite(decoded.encoding))
        check(!maybeWritten);
    if (!maybeWritten)
        return 0;
    const std::string &written = *maybeWritten;
    const dg::text::FileText reread = dg::text::decodeFile(written);
    check(reread.encoding == decoded.encoding || decoded.encoding == dg::text::FileEncoding::Plain ||
          dg::text::isUtf16(decoded.encoding));
    // (A plain text that would begin with the bytes of a mark gets an empty line
    // ahead of it.)
    std::vector<std::string> expected = lines;
    const auto beginsWithMark = [](const std::string &line) {
        return line.starts_with("\xEF\xBB\xBF") || line.starts_with("\xFF\xFE") || line.starts_with("\xFE\xFF");
    };
    if (decoded.encoding == dg::text::FileEncoding::Plain && !lines.empty() && beginsWithMark(lines.front()))
        expected.insert(expected.begin(), "");
    if (reread.encoding == decoded.encoding && !dg::text::isUtf16(decoded.encoding))
        check(dg::fs::splitLines(reread.text) == expected);
    return 0;
}
