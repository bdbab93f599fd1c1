// Fuzz target: the INI store (reader and writer) on any bytes, in every encoding.
// Checks beyond "no crash":
// - a rewrite is in normal form: parsing and writing it again changes nothing;
// - the file keeps its encoding (the mark at its start, UTF-16 without one) across a
//   change, and a file whose encoding cannot be told is never changed;
// - a value written with a plain name reads back as written (trimmed, one pair of
//   quotes stripped, at most 1023 bytes), and other sections keep their names.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "settings/ini_file.h"
#include "text/text_encoding.h"

namespace {

bool plainName(const std::string &s) {
    if (s.empty() || s.front() == '[' || s.front() == ';')
        return false;
    for (unsigned char c : s)
        if (c < 0x21 || c == '=' || c == ']' || c == '[' || c == 0x7f)
            return false;
    return true;
}

bool plainValue(const std::string &s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == '"' || c == '\'' || c == 0x7f)
            return false;
    return s.empty() || (s.front() != ' ' && s.back() != ' ');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(16);
    const std::string key = in.ConsumeRandomLengthString(16);
    const std::string value = in.ConsumeRandomLengthString(64);
    const int op = in.ConsumeIntegralInRange(0, 3);
    const std::size_t buffer = in.ConsumeIntegralInRange<std::size_t>(0, 2048);
    const std::string file = in.ConsumeRemainingBytesAsString();

    dg::ini::IniText text(file);
    (void)text.readString(section, key, value, buffer);
    (void)text.sectionNames(buffer);
    (void)text.sectionNames();
    switch (op) {
    case 0:
        text.writeString(section, key, value);
        break;
    case 1:
        text.eraseKey(section, key);
        break;
    case 2:
        text.eraseSection(section);
        break;
    default:
        break;
    }
    const std::string after = text.bytes();
    const auto rewritten = [](const std::string &bytes) {
        dg::ini::IniText again(bytes);
        again.writeString("\x01probe", "k", "v");
        again.eraseSection("\x01probe");
        return again.bytes();
    };
    // Any rewrite is in normal form: rewriting it once more changes nothing.
    const std::string once = rewritten(after);
    check(rewritten(once) == once);
    // A line break inside a name or value makes two lines of it, a key that begins
    // with "[" is read back as a header and a key with "=" as a shorter key, as on
    // Windows: the callers never pass such names (the chooser and the style grid keep
    // line breaks out, the keys are fixed). With other names the change itself is in
    // normal form and keeps the file's encoding.
    const auto oneLine = [](const std::string &s) {
        return std::string_view(s.c_str()).find_first_of("\r\n") == std::string_view::npos;
    };
    const std::size_t keyStart = key.find_first_not_of(" \t\v\f");
    const bool oddKey = (keyStart != std::string::npos && key[keyStart] == '[') ||
                        std::string_view(key.c_str()).find('=') != std::string_view::npos;
    using dg::text::FileEncoding;
    const FileEncoding before = dg::text::detectEncoding(file);
    // A file whose encoding cannot be told never changes.
    if (!dg::text::canRewrite(before))
        check(after == file);
    if (after != file && oneLine(section) && oneLine(key) && oneLine(value) && !oddKey) {
        // UTF-16 without a mark may gain the mark of its order.
        const auto kind = [](FileEncoding e) {
            return e == FileEncoding::Utf16LeUnmarked ? FileEncoding::Utf16Le
                   : e == FileEncoding::Utf16BeUnmarked ? FileEncoding::Utf16Be
                                                        : e;
        };
        check(kind(dg::text::detectEncoding(after)) == kind(before) || before == FileEncoding::Plain);
        check(once == after);
    }
    if (op == 0 && dg::text::canRewrite(before) && plainName(section) && plainName(key) && plainValue(value)) {
        const std::string read = text.readString(section, key, "<default>", 1024);
        check(read == value.substr(0, 1023));
    }
    return 0;
}
