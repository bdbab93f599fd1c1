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

bool isUtf16(FileEncoding encoding) {
    return encoding == FileEncoding::Utf16Le || encoding == FileEncoding::Utf16Be ||
           encoding == FileEncoding::Utf16LeUnmarked || encoding == FileEncoding::Utf16BeUnmarked;
}

bool readsAsBytes(FileEncoding encoding) {
    return encoding == FileEncoding::Plain || encoding == FileEncoding::Unknown;
}

bool canRewrite(FileEncoding encoding) { return encoding != FileEncoding::Unknown; }

namespace {

bool bigEndian(FileEncoding encoding) {
    return encoding == FileEncoding::Utf16Be || encoding == FileEncoding::Utf16BeUnmarked;
}

// A file without a mark that holds NUL bytes. Each pair of bytes at an even offset is
// looked at as a UTF-16 code unit: ASCII text in UTF-16 little endian gives pairs of a
// character and a NUL ("[\0s\0]\0"), in big endian the other way round; a NUL byte
// in one-byte text lies anywhere, rarely, and UTF-32 or UTF-16 shifted by one byte
// give pairs of both kinds or pairs of two NULs.
FileEncoding detectUnmarked(std::string_view bytes) {
    const std::size_t units = bytes.size() / 2;
    std::size_t asciiLe = 0, asciiBe = 0, zeros = 0, oneNul = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        if (first == 0 && second == 0) {
            ++zeros;
        } else if (second == 0) {
            ++oneNul;
            asciiLe += first < 0x80 ? 1 : 0;
        } else if (first == 0) {
            ++oneNul;
            asciiBe += second < 0x80 ? 1 : 0;
        }
    }
    // A NUL byte or two, or NUL bytes in fewer than one unit in eight, are stray bytes
    // of a plain file (runs of NUL bytes alone, as a file zeroed by a crash holds, say
    // nothing either way).
    if (oneNul < 3 || oneNul * 8 < units)
        return FileEncoding::Plain;
    // UTF-16: at least a quarter of the units are ASCII characters of one byte order
    // (every line of a settings file has its brackets or "=" and its line end), and
    // the other order and U+0000 are rare beside them.
    const auto fits = [&](std::size_t ascii, std::size_t other) {
        return ascii * 4 >= units && other * 8 <= ascii && zeros * 8 <= ascii;
    };
    if (fits(asciiLe, asciiBe))
        return FileEncoding::Utf16LeUnmarked;
    if (fits(asciiBe, asciiLe))
        return FileEncoding::Utf16BeUnmarked;
    return FileEncoding::Unknown;
}

} // namespace

FileEncoding detectEncoding(std::string_view bytes) {
    if (bytes.starts_with(kUtf16LeBom))
        return FileEncoding::Utf16Le;
    if (bytes.starts_with(kUtf16BeBom))
        return FileEncoding::Utf16Be;
    if (bytes.starts_with(kUtf8Bom))
        return FileEncoding::Utf8Bom;
    if (bytes.find('\0') == std::string_view::npos)
        return FileEncoding::Plain;
    return detectUnmarked(bytes);
}

FileText decodeFile(std::string_view bytes) {
    FileText result;
    result.encoding = detectEncoding(bytes);
    switch (result.encoding) {
    case FileEncoding::Plain:
    case FileEncoding::Unknown:
        result.text = bytes;
        break;
    case FileEncoding::Utf8Bom:
        result.text = bytes.substr(kUtf8Bom.size());
        break;
    case FileEncoding::Utf16Le:
    case FileEncoding::Utf16Be:
        result.text = bytesFromUtf16(unitsOf(bytes.substr(2), bigEndian(result.encoding)));
        break;
    case FileEncoding::Utf16LeUnmarked:
    case FileEncoding::Utf16BeUnmarked:
        result.text = bytesFromUtf16(unitsOf(bytes, bigEndian(result.encoding)));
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
        if (text.starts_with(kUtf8Bom) || text.starts_with(kUtf16LeBom) || text.starts_with(kUtf16BeBom))
            return "\r\n" + std::string(text);
        break;
    case FileEncoding::Utf8Bom:
        return std::string(kUtf8Bom) + std::string(text);
    case FileEncoding::Utf16Le:
        return std::string(kUtf16LeBom) + bytesOf(utf16FromBytes(text), false);
    case FileEncoding::Utf16Be:
        return std::string(kUtf16BeBom) + bytesOf(utf16FromBytes(text), true);
    case FileEncoding::Utf16LeUnmarked:
    case FileEncoding::Utf16BeUnmarked: {
        const bool big = bigEndian(encoding);
        std::string bytes = bytesOf(utf16FromBytes(text), big);
        // Without a mark the text itself must tell its order next time; where it
        // cannot, the mark does (the encoding is kept, the file gains two bytes).
        if (detectEncoding(bytes) != encoding)
            bytes.insert(0, big ? kUtf16BeBom : kUtf16LeBom);
        return bytes;
    }
    case FileEncoding::Unknown:
        break;
    }
    return std::string(text);
}

std::optional<std::string> encodeForWriting(std::string_view text, FileEncoding encoding) {
    if (!canRewrite(encoding))
        return std::nullopt;
    std::string bytes = encodeFile(text, encoding);
    const FileEncoding reread = detectEncoding(bytes);
    // UTF-16 of the same order is the same kind, with a mark or without one.
    const bool sameKind = reread == encoding || (isUtf16(reread) && isUtf16(encoding) &&
                                                 bigEndian(reread) == bigEndian(encoding));
    if (!sameKind)
        return std::nullopt;
    return bytes;
}

std::optional<TextLines> loadTextLines(const std::string &path) {
    const std::optional<std::string> bytes = fs::readFile(path);
    if (!bytes)
        return std::nullopt;
    FileText decoded = decodeFile(*bytes);
    return TextLines{decoded.encoding, fs::splitLines(decoded.text)};
}

bool saveTextLines(const std::string &path, const TextLines &text) {
    const std::optional<std::string> bytes = encodeForWriting(fs::joinLines(text.lines, "\r\n"), text.encoding);
    return bytes && fs::writeFileAtomic(path, *bytes);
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
