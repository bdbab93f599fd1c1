#pragma once
// The wrapped batch file: the generator's batch file behind the lines that change to
// the output folder and (on Posix) put the program folder first on the search path. On Windows
// it is run by cmd.exe, on Linux by /bin/sh, so there it is written as a shell script
// with the same meaning.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"

namespace dg::run {

// CR LF on Windows, LF for /bin/sh.
std::string_view batchLineEnd(path::Flavor f = path::nativeFlavor);

// Single-quotes a word for /bin/sh; a ' inside becomes '\''.
std::string shellQuote(std::string_view word);

// True when cmd can be given text literally in a batch line: no double quote (no
// Windows file name holds one), no line end and no NUL byte.
bool cmdCanQuote(std::string_view text);
// Text inside double quotes for a line of a batch file: there cmd takes & | < > ^ ( )
// ; , = and blanks literally, and a % is doubled so that no variable is expanded.
// The batch file must run with delayed expansion off (cmd /v:off), as the process
// start does, so that ! is literal too. Only for text that cmdCanQuote accepts.
std::string cmdQuote(std::string_view text);

// True when the text is ASCII alone.
bool isAscii(std::string_view text);

// A folder as the wrapped batch file names it. cmd reads a batch file in the console's
// code page, not in UTF-8, so on Windows a folder with characters outside ASCII is
// named by its short (8.3) form where the file system keeps one; otherwise, and on
// Posix, the folder stays as it is.
std::string batchFolderName(const std::string &folder, path::Flavor f = path::nativeFlavor);

// The leading lines and the generator's lines, unchanged. Posix:
//   cd '<outputDir>' || exit 1
//   PATH='<programDir>':"$PATH"
// Windows (cmd reads every folder character literally):
//   (call ) & cd /d "<outputDir>" & if errorlevel 1 exit /b 1
// and for a network folder (\\server\share\...), which cd cannot make current:
//   (call ) & pushd "<outputDir>" & if errorlevel 1 exit /b 1
// The stop test is the error level, which "(call )" clears first and only a failed
// cd sets: Wine's cmd runs the branch after "cd ... ||" even when the cd worked, so
// || would stop every batch file there. On Windows the program folder is put first on
// the search path by the start of the batch file (the environment it gives cmd, see
// proc::startProcess), never by a line: "set PATH=...;%PATH%" would expand the
// inherited search path into the line, where cmd reads the quotes and operators of its
// entries anew (a quoted entry holding & would end the quotes early and run the rest).
// The batch file stops when it cannot change to the output folder. Returns no lines
// at all when a folder cannot be written so (see cmdCanQuote; on Windows also an
// output folder outside ASCII, which cmd would misread; a NUL byte on Posix).
std::vector<std::string> wrapBatchLines(const std::vector<std::string> &generatorBatch,
                                        const std::string &outputDir, const std::string &programDir,
                                        path::Flavor f = path::nativeFlavor);

// The first bytes of a wrapped batch file that the run keeps to show what it started.
inline constexpr std::size_t kWrappedHeadLimit = 64 * 1024;

// The generator's batch file as it is copied behind the leading lines: every line end
// (CR, LF or CR LF) becomes the flavour's, and a last line without one gets one. Takes
// the file piece by piece, so it never holds more than a piece and a CR.
class BatchLineEnds {
public:
    explicit BatchLineEnds(std::string_view eol) : m_eol(eol) {}
    // The converted bytes of the next piece.
    std::string convert(std::string_view piece);
    // What the end of the file adds: the line end of a last line that had none.
    std::string finish() const;

private:
    std::string_view m_eol;
    bool m_afterCr = false;   // the last byte was a CR, so an LF next belongs to it
    bool m_lineOpen = false;  // bytes since the last line end
};

// Wraps the generator's batch file outBatFile (lines end at CR, LF or CR LF) with the
// folders named by batchFolderName and writes runBatFile atomically with the flavour's
// line ends. The generator's file is copied through as it is read, never held whole, so
// that a batch file of any size costs the same memory. The first kWrappedHeadLimit
// bytes written go to wrappedHead when it is given. False when the batch file cannot
// be read, a folder cannot be written literally or the wrapped file cannot be written.
bool writeWrappedBatch(const std::string &runBatFile, const std::string &outBatFile,
                       const std::string &outputDir, const std::string &programDir,
                       path::Flavor f = path::nativeFlavor, std::string *wrappedHead = nullptr);

} // namespace dg::run
