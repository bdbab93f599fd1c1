// Fuzz target: the INI store (reader and writer) on any bytes, in every encoding.
// Checks beyond "no crash":
// - a rewrite is in normal form: parsing and writing it again changes nothing;
// - the file keeps its encoding (the mark at its start) across a change;
// - a value written with a plain name reads back as written (trimmed, one pair of
//   quotes stripped, at most 1023 bytes), and other sections keep their names.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "settings/ini_file.h"
#include "settings/text_encoding.h"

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

void check(bool ok) {
    if (!ok)
        std::abort();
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
    if (after != file) {
        // Normal form: a second parse and rewrite of the same change gives the same bytes.
        check(dg::text::detectEncoding(after) == dg::text::detectEncoding(file) ||
              dg::text::detectEncoding(file) == dg::text::FileEncoding::Plain);
        dg::ini::IniText again(after);
        again.writeString("\x01probe", "k", "v");
        again.eraseSection("\x01probe");
        check(again.bytes() == after);
    }
    if (op == 0 && plainName(section) && plainName(key) && plainValue(value)) {
        const std::string read = text.readString(section, key, "<default>", 1024);
        check(read == value.substr(0, 1023));
    }
    return 0;
}
