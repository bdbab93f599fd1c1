#pragma once
// The encodings of the text files the program reads and rewrites (settings file,
// style inifiles). A file keeps its encoding at every rewrite:
// - no byte order mark: the bytes are the text, unchanged;
// - a UTF-8 mark: the text follows it, the mark is kept when writing;
// - a UTF-16 mark (little or big endian): the text is converted to the program's
//   bytes (UTF-8) for reading and back to UTF-16 with the same mark for writing;
// - UTF-16 without a mark, told by its NUL bytes: ASCII characters in UTF-16 have a
//   NUL byte at every other position, the second one of a pair for little endian, the
//   first one for big endian. Read as UTF-16 of that order and written back without a
//   mark (with one only when the text alone would no longer tell its order);
// - neither: NUL bytes in so many places that the file is no one-byte text, but not
//   in the pattern of UTF-16 either (UTF-32, UTF-16 shifted by a byte, binary data).
//   The program cannot tell what such a file holds: it reads its bytes as they are,
//   as the Windows functions would, but never writes it back (that would destroy it).
// Code units that are no valid UTF-16 (a lone surrogate) and bytes that are no valid
// UTF-8 convert as byte_text.h does, so the round trip keeps them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dg::text {

enum class FileEncoding { Plain, Utf8Bom, Utf16Le, Utf16Be, Utf16LeUnmarked, Utf16BeUnmarked, Unknown };

// UTF-16 of either order, with or without a mark.
bool isUtf16(FileEncoding encoding);
// The bytes of the file are its text as they are (no mark, no conversion): plain
// files, and files of an unknown encoding, read as plain ones.
bool readsAsBytes(FileEncoding encoding);
// Whether a text read in this encoding may be written back: not for Unknown.
bool canRewrite(FileEncoding encoding);

struct FileText {
    FileEncoding encoding = FileEncoding::Plain;
    std::string text; // without the mark; UTF-16 converted to UTF-8
};

// The file's encoding: from its mark, else from where its NUL bytes lie. A file
// without any NUL byte, or with only a few of them (a stray one the Windows functions
// take for the end of a line's content), is plain.
FileEncoding detectEncoding(std::string_view bytes);

// The text of a file's bytes. An odd last byte of a UTF-16 file is no code unit and
// is left out. A file of an unknown encoding gives its bytes as they are.
FileText decodeFile(std::string_view bytes);

// The file bytes for a text in an encoding: the mark, then the text. A plain text
// that begins with the bytes of a mark gets an empty line (CR LF) ahead of it, so
// that it is not read as UTF-8 or UTF-16 later. UTF-16 without a mark gets the mark of
// its order when its bytes alone would not be read as that UTF-16 again (an empty
// text, a text that begins with U+FEFF, one of hardly any ASCII characters). Unknown
// gives the text's bytes as they are: check canRewrite, or use encodeForWriting.
std::string encodeFile(std::string_view text, FileEncoding encoding);

// encodeFile for a file about to be written, or nullopt when the file it would make
// is not read back in the kind of encoding it is meant to have: always for Unknown,
// and for a plain text whose NUL bytes would make it look like UTF-16 or worse.
std::optional<std::string> encodeForWriting(std::string_view text, FileEncoding encoding);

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
// atomically. False on failure (the old file then stays as it was), and always for
// an encoding that encodeForWriting refuses: the file is then not touched.
bool saveTextLines(const std::string &path, const TextLines &text);

} // namespace dg::text
