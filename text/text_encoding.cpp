#include "text/text_encoding.h"

#include "platform/code_page.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "text/byte_text.h"

namespace dg::text {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

std::u16string unitsOf(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return units;
}

std::string bytesOf(std::u16string_view units, bool bigEndian) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t u : units) {
        const auto high = static_cast<char>(u >> 8);
        const auto low = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

FileEncoding detectEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeBom))
        return FileEncoding::Utf16Le;
    if (bytes.starts_with(kUtf16BeBom))
        return FileEncoding::Utf16Be;
    if (bytes.starts_with(kUtf8Bom))
        return FileEncoding::Utf8Bom;
    return FileEncoding::Plain;
}

FileText decodeFile(std::string_view bytes) {
    FileText result;
    result.encoding = detectEncoding(bytes);
    switch (result.encoding) {
    case FileEncoding::Plain:
        result.text = bytes;
        break;
    case FileEncoding::Utf8Bom:
        result.text = bytes.substr(kUtf8Bom.size());
        break;
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
        result.text = bytesFromUtf16(unitsOf(bytes.substr(2), result.encoding == FileEncoding::Utf16Be));
        break;
    }
    return result;
}

std::string encodeFile(std::string_view text, FileEncoding encoding) {
    switch (encoding) {
    case FileEncoding::Plain:
        // A text that begins with the bytes of a mark (its first lines were dropped or
        // removed) would be read as UTF-8 or UTF-16 next time: an empty line ahead of
        // it, which every reader passes over, keeps it plain.
        if (detectEncoding(text) != FileEncoding::Plain)
            return "\r\n" + std::string(text);
        break;
    case FileEncoding::Utf8Bom:
        return std::string(kUtf8Bom) + std::string(text);
    case FileEncoding::Utf16Le:
        return std::string(kUtf16LeBom) + bytesOf(utf16FromBytes(text), false);
    case FileEncoding::Utf16Be:
        return std::string(kUtf16BeBom) + bytesOf(utf16FromBytes(text), true);
    }
    return std::string(text);
}

std::optional<TextLines> loadTextLines(const std::string &path) {
    const std::optional<std::string> bytes = fs::readFile(path);
    if (!bytes)
        return std::nullopt;
    FileText decoded = decodeFile(*bytes);
    return TextLines{decoded.encoding, fs::splitLines(decoded.text)};
}

bool saveTextLines(const std::string &path, const TextLines &text) {
    return fs::writeFileAtomic(path, encodeFile(fs::joinLines(text.lines, "\r\n"), text.encoding));
}

std::string plainValueText(std::string_view bytes) {
    if (isUtf8(bytes))
        return std::string(bytes);
    return ansi::toUtf8(bytes).value_or(std::string(bytes));
}

std::string plainValueBytes(std::string_view text) {
    if (!isUtf8(text))
        return std::string(text);
    const std::optional<std::string> bytes = ansi::fromUtf8(text);
    if (!bytes || (*bytes != text && isUtf8(*bytes)))
        return std::string(text);
    return *bytes;
}

} // namespace dg::text
