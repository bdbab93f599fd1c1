#include "run/style_inifile.h"

#include "platform/case_lookup.h"
#include "platform/wine.h"

#include "platform/file_io.h"
#include "platform/files.h"
#include "text/text_encoding.h"

namespace dg::run {

namespace {

bool isBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlankOrControl(s[b]))
        ++b;
    while (e > b && isBlankOrControl(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

// The value behind a key: the key and the one character after it are skipped,
// whatever that character is.
std::string valueAfter(const std::string &line, std::size_t keyPos, std::size_t keyLength) {
    const std::size_t start = keyPos + keyLength + 1;
    if (start >= line.size())
        return {};
    return trimmed(std::string_view(line).substr(start));
}

bool contains(const std::string &s, std::string_view what) { return s.find(what) != std::string::npos; }

} // namespace

StyleIniScan scanStyleIni(const std::vector<std::string> &lines) {
    static constexpr std::string_view batKey = "out_bat_file";
    static constexpr std::string_view listKey = "out_list_file";
    StyleIniScan scan;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        const std::string lower = path::asciiLower(line);
        const int index = static_cast<int>(i);
        if (const std::size_t p = lower.find(batKey); p != std::string::npos)
            scan.outBatFile = valueAfter(line, p, batKey.size());
        if (const std::size_t p = lower.find(listKey); p != std::string::npos)
            scan.outListFile = valueAfter(line, p, listKey.size());
        if (contains(lower, "delete_temps"))
            scan.deleteTempsLine = index;
        const bool files = contains(lower, "[files]");
        if (files)
            scan.filesLine = index;
        if (!files && contains(lower, "[") && scan.firstOtherSectionLine < 0)
            scan.firstOtherSectionLine = index;
    }
    return scan;
}

EditOutcome editDeleteTemps(std::vector<std::string> &lines, const StyleIniScan &scan, bool deleteTemps) {
    const auto count = static_cast<long long>(lines.size());
    if (deleteTemps && scan.deleteTempsLine < 0) {
        if (scan.filesLine < 0) {
            lines.insert(lines.begin(), {"[files]", "delete_temps"});
        } else if (scan.firstOtherSectionLine < 0) {
            lines.emplace_back("delete_temps");
        } else {
            // Ahead of the line above the next section: in the usual layout that is
            // the blank line that ends [files].
            const long long at = scan.firstOtherSectionLine - 1;
            if (at < 0 || at > count)
                return EditOutcome::Failed;
            lines.insert(lines.begin() + at, "delete_temps");
        }
        return EditOutcome::Changed;
    }
    if (!deleteTemps && scan.deleteTempsLine >= 0) {
        if (scan.deleteTempsLine >= count)
            return EditOutcome::Failed;
        lines.erase(lines.begin() + scan.deleteTempsLine);
        return EditOutcome::Changed;
    }
    return EditOutcome::Unchanged;
}

bool isAbsolutePath(std::string_view p, path::Flavor f) {
    if (f == path::Flavor::Windows)
        return (!p.empty() && p[0] == '\\') || (p.size() >= 2 && p[1] == ':');
    return !p.empty() && p[0] == '/';
}

std::string outputPathFor(const std::string &value, const std::string &outputDir, path::Flavor f) {
    // A relative value is made explicit against the output folder instead of relying
    // on the current folder at the moment of use.
    if (path::folderPart(value, f).empty() || !isAbsolutePath(value, f))
        return outputDir + value;
    return value;
}

std::string resolveOutputPath(std::string value, const std::string &outputDir, path::Flavor f) {
    const bool namesFolder = !path::folderPart(value, f).empty();
    std::string resolved = outputPathFor(value, outputDir, f);
    if (namesFolder)
        fs::forceDirectories(path::folderPart(resolved, f));
    return resolved;
}

std::string outputDirOf(std::string_view outputFile, path::Flavor f) { return path::folderPart(outputFile, f); }

bool deleteLeftover(const std::string &path, const std::string &keep) {
    if (!fs::fileExists(path) || path == keep || fs::sameFile(path, keep))
        return false;
    return fs::deleteFile(path);
}

Preparation prepareStyleInifile(const PrepareInputs &in, std::vector<std::string> &styleIniLines) {
    const path::Flavor f = in.flavor;
    Preparation p;
    p.outputDir = outputDirOf(in.outputFile, f);
    p.styleIniPath = in.programDir + in.styleInifile;

    // Temporary files of an earlier run that a crash cut short: copies in the output
    // folder, writes of the style inifile beside it.
    if (!p.outputDir.empty()) {
        if (in.outputTemporaries)
            fs::removeAbandonedTemporaries(p.outputDir, *in.outputTemporaries);
        else
            fs::removeAbandonedTemporaries(p.outputDir);
    }
    if (const std::string styleFolder = path::folderPart(p.styleIniPath, f);
        !styleFolder.empty() && styleFolder != p.outputDir)
        fs::removeAbandonedTemporaries(styleFolder);

    styleIniLines.clear();
    StyleIniScan scan;
    // The file is prepared in its own encoding: a UTF-16 or UTF-8 mark stays, and the
    // lines are its text.
    if (auto loaded = text::loadTextLines(p.styleIniPath)) {
        styleIniLines = std::move(loaded->lines);
        p.encoding = loaded->encoding;
        p.loaded = true;
        scan = scanStyleIni(styleIniLines);
    }

    p.edit = editDeleteTemps(styleIniLines, scan, in.deleteTemps);
    // A file that exists but could not be read is not replaced by the emptied list:
    // that would throw its contents away. Neither is one whose encoding cannot be told
    // (saveTextLines refuses it): its lines were never read as what they are.
    const bool unreadable = !p.loaded && fs::fileExists(p.styleIniPath);
    if (p.edit != EditOutcome::Failed && !unreadable)
        p.saved = text::saveTextLines(p.styleIniPath, {p.encoding, styleIniLines});

    // A file name that a program of old wrote in the ANSI code page is read in it, on
    // its own: the folder it is joined to is UTF-8.
    if (text::readsAsBytes(p.encoding)) {
        scan.outBatFile = text::plainValueText(scan.outBatFile);
        scan.outListFile = text::plainValueText(scan.outListFile);
    }
    if (in.windowsNames) {
        scan.outBatFile = wine::linuxFormOf(scan.outBatFile);
        scan.outListFile = wine::linuxFormOf(scan.outListFile);
    }
    p.outBatFile = resolveOutputPath(scan.outBatFile, p.outputDir, f);
    p.outListFile = resolveOutputPath(scan.outListFile, p.outputDir, f);

    for (const std::string &leftover : {p.outBatFile, p.outListFile, in.outputFile}) {
        if (!in.windowsNames)
            deleteLeftover(leftover, p.styleIniPath);
        else if (const auto found = fs::findFileIgnoringCase(leftover))
            deleteLeftover(*found, p.styleIniPath);
    }

    p.copiedStyleIni = p.outputDir + path::fileName(p.styleIniPath, f);
    // With the output folder being the style inifile's own folder the copy would land
    // on the file itself; it is skipped and the run is told not to delete it.
    p.copyIsStyleIni = p.copiedStyleIni == p.styleIniPath || fs::sameFile(p.copiedStyleIni, p.styleIniPath);
    p.copied = p.copyIsStyleIni || fs::copyFile(p.styleIniPath, p.copiedStyleIni);
    return p;
}

} // namespace dg::run
