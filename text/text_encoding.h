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

// A value of a file without a byte order mark (a name or value of a settings file, a
// value of a style inifile), as the program's text, UTF-8. Each value is decided on
// its own, since a file may mix them: valid UTF-8 stays as it is; other bytes were
// written in the ANSI code page by a Windows program of old and are read in it where
// the system has one (Windows). Elsewhere, or when they are no text of that code page,
// the bytes stay as they are.
std::string plainValueText(std::string_view bytes);

// The bytes of a value (UTF-8) for a file without a byte order mark, so that the
// Windows profile functions read the same characters: in the ANSI code page where the
// system has one and it holds every character, unless those bytes would read as UTF-8
// (then plainValueText would take them for other characters); else UTF-8, which the
// program reads back as it was. Bytes that are no UTF-8 stay as they are.
std::string plainValueBytes(std::string_view text);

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
