/*
 * Builds the messages for a generator or batch file that could not be started, or that ended
 * without leaving its files. A failed start is explained from its result code: a fixed text with
 * the command and the code, then a note or a line on the cause. A process that ended is explained
 * by its exit status or signal and the last lines of its kept output. The pieces are joined with a
 * bare CR, and lastLines brings the process's own line ends to the same form.
 */
#include "run/launch_error.h"

#include "platform/start_failure.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace dg::run {

namespace {

// Codes 2, 3 and 11 are shown by name, the others as a number: 5 gives "ReturnCode=5".
std::string resultText(int resultCode, const Translator &t) {
    // The missing blank in "followingresult" and the trailing blanks are part of the
    // texts users know.
    const TextSource lead = DG_TRANSLATE_NOOP("LaunchError", "gave the followingresult: %1");
    switch (resultCode) {
    case 2:
        return t.text(lead, {"ERROR_FILE_NOT_FOUND"});
    case 3:
        return t.text(lead, {"ERROR_PATH_NOT_FOUND "});
    case 11:
        return t.text(lead, {"ERROR_BAD_FORMAT "});
    default:
        return t.text(lead, {"ReturnCode=" + std::to_string(resultCode)});
    }
}

bool isGenerator(const LaunchSubject &s) {
    return s.role == LaunchSubject::Role::Generator;
}

// A folder in place of the file gets its own message, as talk of permissions would mislead there.
// If the status cannot be read, the general line is used.
std::string accessDeniedLine(const LaunchSubject &s, const Translator &t) {
    namespace sfs = std::filesystem;
    std::error_code ec;
    // Going through u8string makes the path read as UTF-8 whatever the system's narrow encoding
    // is. With ec given, a failing status call reports there instead of throwing.
    const sfs::file_status st = sfs::status(sfs::path(std::u8string(s.file.begin(), s.file.end())), ec);
    if (!ec && sfs::is_directory(st))
        return isGenerator(s)
                   ? t.text(DG_TRANSLATE_NOOP("LaunchError",
                                              "The generator program %1 is a folder, not a program."),
                            {s.file})
                   : t.text(DG_TRANSLATE_NOOP("LaunchError", "The batch file %1 is a folder, not a file."),
                            {s.file});
    return proc::accessDeniedLine(s.file, isGenerator(s), t);
}

// The numbers are those of Linux; SIGBUS, for one, differs on other systems. An unlisted signal
// gives an empty name, and the caller then shows the number alone.
std::string signalName(int signal, const Translator &t) {
    switch (signal) {
    case 1:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGHUP, hang-up"));
    case 2:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGINT, interrupted"));
    case 4:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGILL, illegal instruction"));
    case 6:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGABRT, aborted"));
    case 7:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGBUS, bus error"));
    case 8:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGFPE, arithmetic error"));
    case 9:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGKILL, killed"));
    case 11:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGSEGV, a crash: invalid memory access"));
    case 13:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGPIPE, broken pipe"));
    case 15:
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "SIGTERM, terminated"));
    default:
        return {};
    }
}

std::string howItEnded(const proc::ProcessEnd &end, const Translator &t) {
    switch (end.kind) {
    case proc::ProcessEnd::Kind::Exited:
        // 0 to 255 is the range of a POSIX exit status. Values outside it are shown in hex, the
        // usual way to write Windows codes: -1073741819 becomes 0xC0000005.
        if (end.value >= 0 && end.value <= 255)
            return t.text(DG_TRANSLATE_NOOP("LaunchError", "It exited with status %1."),
                          {std::to_string(end.value)});
        else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(end.value));
            return t.text(DG_TRANSLATE_NOOP("LaunchError", "It exited with code %1."), {hex});
        }
    case proc::ProcessEnd::Kind::Signalled: {
        const std::string name = signalName(end.value, t);
        if (name.empty())
            return t.text(DG_TRANSLATE_NOOP("LaunchError", "It was ended by signal %1."),
                          {std::to_string(end.value)});
        return t.text(DG_TRANSLATE_NOOP("LaunchError", "It was ended by signal %1 (%2)."),
                      {std::to_string(end.value), name});
    }
    case proc::ProcessEnd::Kind::Unknown:
        break;
    }
    return t.text(DG_TRANSLATE_NOOP("LaunchError", "How it ended is not known."));
}

std::string endLines(const proc::ProcessEnd &end, const Translator &t) {
    std::string text = howItEnded(end, t);
    // Without kept output nothing can be said about it, so the text stops here instead of claiming
    // that the process wrote nothing.
    if (!end.outputKept)
        return text;
    // Output that reaches the tail's size is taken to have lost its beginning, so its first line
    // may be only part of a line.
    const std::string lines = lastLines(end.output, kFailureLines, end.output.size() >= proc::kOutputTail);
    if (lines.empty())
        return text + "\r" +
               t.text(DG_TRANSLATE_NOOP("LaunchError", "It wrote nothing to its standard output or error."));
    return text + "\r\r" + t.text(DG_TRANSLATE_NOOP("LaunchError", "The last lines it wrote:")) + "\r" +
           lines;
}

} // namespace

std::string launchFailureText(std::string_view command, int resultCode, const Translator &t) {
    std::string text = t.text(DG_TRANSLATE_NOOP("LaunchError", "Executing command:"));
    text += "\r\r\"";
    text += command;
    text += "\" \r\r";
    text += resultText(resultCode, t);
    // The note is empty for codes that have none; launchFailureLine tests the same note to decide
    // whether its own line is needed.
    const std::string note = proc::startFailureNote(resultCode, t);
    if (!note.empty())
        text += "\r\r" + note;
    return text;
}

// Gives the line on the cause for codes without a note of their own. For codes with one it returns
// an empty string, so that the full text does not explain the same failure twice. The default case
// means that a code unknown here still gets a line naming the file.
std::string launchFailureLine(int resultCode, const LaunchSubject &subject, const Translator &t) {
    if (!proc::startFailureNote(resultCode).empty())
        return {}; // the box says it
    const bool generator = isGenerator(subject);
    const std::string &file = subject.file;
    switch (resultCode) {
    case proc::kFileNotFound:
        return generator
                   ? t.text(DG_TRANSLATE_NOOP("LaunchError", "The generator program %1 was not found."),
                            {file})
                   : t.text(DG_TRANSLATE_NOOP("LaunchError", "The batch file %1 was not found."), {file});
    case proc::kPathNotFound: {
        const std::string folder = proc::startFileFolder(file);
        // With no folder to name, the message leaves it out rather than showing an empty %2.
        if (folder.empty())
            return generator
                       ? t.text(DG_TRANSLATE_NOOP(
                                    "LaunchError",
                                    "The generator program %1 was not found: its folder does not exist."),
                                {file})
                       : t.text(
                             DG_TRANSLATE_NOOP("LaunchError",
                                               "The batch file %1 was not found: its folder does not exist."),
                             {file});
        return generator
                   ? t.text(DG_TRANSLATE_NOOP(
                                "LaunchError",
                                "The generator program %1 was not found: the folder %2 does not exist."),
                            {file, folder})
                   : t.text(
                         DG_TRANSLATE_NOOP("LaunchError",
                                           "The batch file %1 was not found: the folder %2 does not exist."),
                         {file, folder});
    }
    case proc::kAccessDenied:
        return accessDeniedLine(subject, t);
    case proc::kOutOfMemory:
        return generator
                   ? t.text(
                         DG_TRANSLATE_NOOP("LaunchError",
                                           "There was not enough memory to start the generator program %1."),
                         {file})
                   : t.text(DG_TRANSLATE_NOOP("LaunchError",
                                              "There was not enough memory to start the batch file %1."),
                            {file});
    case proc::kBadFormat:
        return proc::badFormatLine(file, generator, t);
    default:
        return generator
                   ? t.text(DG_TRANSLATE_NOOP("LaunchError",
                                              "The system could not start the generator program %1."),
                            {file})
                   : t.text(DG_TRANSLATE_NOOP("LaunchError", "The system could not start the batch file %1."),
                            {file});
    }
}

// Adds the subject's line to the plain text above. As the line is empty whenever there is a note,
// at most one of the two follows the result.
std::string launchFailureText(std::string_view command, int resultCode, const LaunchSubject &subject,
                              const Translator &t) {
    std::string text = launchFailureText(command, resultCode, t);
    const std::string line = launchFailureLine(resultCode, subject, t);
    if (!line.empty())
        text += "\r\r" + line;
    return text;
}

// Splits the output into lines, drops the empty ones at its end and joins the last maxLines with
// CR. With maxLines 1, "a", CR LF, "b", LF, LF gives "b".
std::string lastLines(const std::string &output, int maxLines, bool cutAtStart) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < output.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(output[i]);
        if (c == '\n' || c == '\r') {
            // CR LF counts as one line end; without the skip, each would add an empty line and use
            // up the lines shown.
            if (c == '\r' && i + 1 < output.size() && output[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            // Control characters become '?', so an escape sequence shows as "?[0m"; tabs stay.
            // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text whole.
            lines.back() += (c < 0x20 && c != '\t') || c == 0x7f ? '?' : static_cast<char>(c);
        }
    }
    // Text ending in a line end leaves an empty last element, and empty output leaves the single
    // starting one. Output made only of line ends therefore gives an empty result.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    // The index of the first line shown: 10 lines with maxLines 3 give 7, and 3 lines or fewer
    // give 0.
    const std::size_t first = lines.size() > static_cast<std::size_t>(maxLines) ? lines.size() - maxLines : 0;
    // Only the very first line can be cut. When first is above 0 that line is not shown, so no
    // mark is needed.
    if (cutAtStart && first == 0 && !lines.empty())
        lines.front() = "..." + lines.front();
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (i > first)
            text += '\r';
        text += lines[i];
    }
    return text;
}

// For a generator that is gone while its files are still missing: names what was expected, then
// how the process ended and what it last wrote.
std::string generatorEndedText(std::string_view program, std::string_view outBatFile,
                               std::string_view outListFile, const proc::ProcessEnd &end,
                               const Translator &t) {
    return t.text(
               DG_TRANSLATE_NOOP(
                   "LaunchError",
                   "The generator program %1 ended without writing its batch file %2 or its list file %3."),
               {program, outBatFile, outListFile}) +
           "\r" + endLines(end, t);
}

// The same form for the second step of a run, where the one thing missing is the output file.
std::string batchEndedText(std::string_view runBatFile, std::string_view outputFile,
                           const proc::ProcessEnd &end, const Translator &t) {
    return t.text(
               DG_TRANSLATE_NOOP("LaunchError", "The batch file %1 ended without making the output file %2."),
               {runBatFile, outputFile}) +
           "\r" + endLines(end, t);
}

} // namespace dg::run
