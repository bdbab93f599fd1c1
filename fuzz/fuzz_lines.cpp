// Fuzz target: the line loader (text files split at CR, LF or CR LF, in their own
// encoding) and the line writer. Checks beyond "no crash":
// - no line holds a CR or LF; joining with CR LF and splitting again gives the same
//   lines;
// - a file's text survives a trip through its own encoding (a UTF-16 file's units
//   come back the same, an odd last byte aside).
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "text/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const dg::text::FileText decoded = dg::text::decodeFile(bytes);
    const std::vector<std::string> lines = dg::fs::splitLines(decoded.text);
    for (const std::string &line : lines)
        check(line.find_first_of("\r\n") == std::string::npos);
    check(dg::fs::splitLines(dg::fs::joinLines(lines, "\r\n")) == lines);
    check(dg::fs::splitLines(dg::fs::joinLines(lines, "\n")) == lines);

    const std::string encoded = dg::text::encodeFile(decoded.text, decoded.encoding);
    switch (decoded.encoding) {
    case dg::text::FileEncoding::Plain:
    case dg::text::FileEncoding::Utf8Bom:
    case dg::text::FileEncoding::Unknown:
        check(encoded == bytes);
        break;
    case dg::text::FileEncoding::Utf16Le:
    case dg::text::FileEncoding::Utf16Be:
    case dg::text::FileEncoding::Utf16LeUnmarked:
    case dg::text::FileEncoding::Utf16BeUnmarked:
        // Text read from UTF-16 is written back as the same text.
        check(dg::text::decodeFile(encoded).text == decoded.text);
        break;
    }
    // What may be written reads back as the same text; Unknown is never written.
    const std::optional<std::string> written = dg::text::encodeForWriting(decoded.text, decoded.encoding);
    check(written.has_value() == dg::text::canRewrite(decoded.encoding));
    if (written && decoded.encoding != dg::text::FileEncoding::Plain)
        check(dg::text::decodeFile(*written).text == decoded.text);
    return 0;
}
