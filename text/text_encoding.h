#pragma once
// The encodings of the text files the program reads and rewrites (settings file,
// style inifiles). A file keeps its encoding at every rewrite:
// - no byte order mark: the bytes are the text, unchanged;
// - a UTF-8 mark: the text follows it, the mark is kept when writing;
// - a UTF-16 mark (little or big endian): the text is converted to the program's
//   bytes (UTF-8) for reading and back to UTF-16 with the same mark for writing.
// Code units that are no valid UTF-16 (a lone surrogate) and bytes that are no valid
// UTF-8 convert as byte_text.h does, so the round trip keeps them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dg::text {

enum class FileEncoding { Plain, Utf8Bom, Utf16Le, Utf16Be };

struct FileText {
    FileEncoding encoding = FileEncoding::Plain;
    std::string text; // without the mark; UTF-16 converted to UTF-8
};

// The file's encoding, from its first bytes.
FileEncoding detectEncoding(std::string_view bytes);

// The text of a file's bytes. An odd last byte of a UTF-16 file is no code unit and
// is left out.
FileText decodeFile(std::string_view bytes);

// The file bytes for a text in an encoding: the mark, then the text. A plain text
// that begins with the bytes of a mark gets an empty line (CR LF) ahead of it, so
// that it is not read as UTF-8 or UTF-16 later.
std::string encodeFile(std::string_view text, FileEncoding encoding);

// A text file as lines (split at CR, LF or CR LF) and the encoding it came in.
struct TextLines {
    FileEncoding encoding = FileEncoding::Plain;
    std::vector<std::string> lines;
};

// Loads a text file in its own encoding; nullopt when it cannot be read.
std::optional<TextLines> loadTextLines(const std::string &path);
// Saves lines, each followed by CR LF, in the given encoding, replacing the file
// atomically. False on failure (the old file then stays as it was).
bool saveTextLines(const std::string &path, const TextLines &text);

} // namespace dg::text
