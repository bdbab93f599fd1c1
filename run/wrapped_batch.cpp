#include "run/wrapped_batch.h"

#include "platform/file_io.h"
#include "platform/files.h"

namespace dg::run {

std::string_view batchLineEnd(path::Flavor f) { return f == path::Flavor::Windows ? "\r\n" : "\n"; }

std::string shellQuote(std::string_view word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    out += '\'';
    return out;
}

bool cmdCanQuote(std::string_view text) {
    return text.find_first_of(std::string_view("\"\r\n\0", 4)) == std::string_view::npos;
}

namespace {

// A % doubled: in a batch file %% is a literal %, quoted or not.
std::string doublePercent(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '%')
            out += '%';
    }
    return out;
}

} // namespace

std::string cmdQuote(std::string_view text) { return '"' + doublePercent(text) + '"'; }

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string batchFolderName(const std::string &folder, path::Flavor f) {
    if (f != path::Flavor::Windows || isAscii(folder))
        return folder;
    return fs::shortPath(folder);
}

std::vector<std::string> wrapBatchLines(const std::vector<std::string> &generatorBatch,
                                        const std::string &outputDir, const std::string &programDir,
                                        path::Flavor f) {
    std::vector<std::string> lines;
    if (f == path::Flavor::Windows) {
        if (!cmdCanQuote(outputDir) || !isAscii(outputDir))
            return lines;
        lines.reserve(generatorBatch.size() + 1);
        // /d changes the drive too, and a folder that is gone stops the batch file:
        // either way the generator's commands would otherwise run in the program folder.
        // The program folder reaches the search path through the environment that the
        // start gives cmd: a line here would have to expand the inherited search path,
        // and cmd would read the quotes and operators of its entries anew.
        // cmd cannot make a network folder (\\server\share\...) current with cd; pushd
        // can: it gives the share a free drive letter for the time of the batch file.
        const bool network = outputDir.size() >= 2 && path::isSeparator(outputDir[0], f) &&
                             path::isSeparator(outputDir[1], f);
        lines.push_back("(call ) & " + std::string(network ? "pushd " : "cd /d ") + cmdQuote(outputDir) +
                        " & if errorlevel 1 exit /b 1");
    } else {
        if (outputDir.find('\0') != std::string::npos || programDir.find('\0') != std::string::npos)
            return lines;
        lines.reserve(generatorBatch.size() + 2);
        // Should the output folder be gone, the generator's commands (deletions among
        // them) must not run in whatever folder the shell started in.
        lines.push_back("cd " + shellQuote(outputDir) + " || exit 1");
        lines.push_back("PATH=" + shellQuote(programDir) + ":\"$PATH\"");
    }
    lines.insert(lines.end(), generatorBatch.begin(), generatorBatch.end());
    return lines;
}

std::string BatchLineEnds::convert(std::string_view piece) {
    std::string out;
    out.reserve(piece.size() + piece.size() / 8);
    for (const char c : piece) {
        if (c == '\n' && m_afterCr) {
            m_afterCr = false; // the LF of a CR LF
            continue;
        }
        m_afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            out += m_eol;
            m_lineOpen = false;
        } else {
            out += c;
            m_lineOpen = true;
        }
    }
    return out;
}

std::string BatchLineEnds::finish() const { return m_lineOpen ? std::string(m_eol) : std::string(); }

bool writeWrappedBatch(const std::string &runBatFile, const std::string &outBatFile,
                       const std::string &outputDir, const std::string &programDir, path::Flavor f,
                       std::string *wrappedHead) {
    const std::vector<std::string> leading =
        wrapBatchLines({}, batchFolderName(outputDir, f), batchFolderName(programDir, f), f);
    // No lines: a folder that the batch file could not name literally.
    if (leading.empty())
        return false;
    const std::string_view eol = batchLineEnd(f);
    std::string head;
    const fs::ByteSource source = [&](const fs::ByteSink &sink) {
        head.clear();
        const auto put = [&](std::string_view bytes) {
            if (head.size() < kWrappedHeadLimit)
                head += bytes.substr(0, kWrappedHeadLimit - head.size());
            return bytes.empty() || sink(bytes);
        };
        if (!put(fs::joinLines(leading, eol)))
            return false;
        BatchLineEnds lineEnds(eol);
        return fs::readFilePieces(outBatFile, [&](std::string_view piece) { return put(lineEnds.convert(piece)); }) &&
               put(lineEnds.finish());
    };
    if (!fs::writeFileAtomic(runBatFile, source))
        return false;
    if (wrappedHead)
        *wrappedHead = std::move(head);
    return true;
}

} // namespace dg::run
