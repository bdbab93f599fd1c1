#include "run/launch_error.h"

#include "platform/start_failure.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace dg::run {

namespace {

std::string resultText(int resultCode) {
    // The missing blank in "followingresult" and the trailing blanks are part of the
    // texts users know.
    const std::string lead = "gave the followingresult: ";
    switch (resultCode) {
    case 2:
        return lead + "ERROR_FILE_NOT_FOUND";
    case 3:
        return lead + "ERROR_PATH_NOT_FOUND ";
    case 11:
        return lead + "ERROR_BAD_FORMAT ";
    default:
        return lead + "ReturnCode=" + std::to_string(resultCode);
    }
}

std::string subjectName(const LaunchSubject &s) {
    return (s.role == LaunchSubject::Role::Generator ? "The generator program " : "The batch file ") + s.file;
}

std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string accessDeniedLine(const LaunchSubject &s) {
    namespace sfs = std::filesystem;
    std::error_code ec;
    const sfs::file_status st = sfs::status(sfs::path(std::u8string(s.file.begin(), s.file.end())), ec);
    if (!ec && sfs::is_directory(st))
        return subjectName(s) + " is a folder, not a " +
               (s.role == LaunchSubject::Role::Generator ? "program." : "file.");
    return proc::accessDeniedLine(subjectName(s), s.file, s.role == LaunchSubject::Role::Generator);
}

std::string signalName(int signal) {
    switch (signal) {
    case 1:
        return "SIGHUP, hang-up";
    case 2:
        return "SIGINT, interrupted";
    case 4:
        return "SIGILL, illegal instruction";
    case 6:
        return "SIGABRT, aborted";
    case 7:
        return "SIGBUS, bus error";
    case 8:
        return "SIGFPE, arithmetic error";
    case 9:
        return "SIGKILL, killed";
    case 11:
        return "SIGSEGV, a crash: invalid memory access";
    case 13:
        return "SIGPIPE, broken pipe";
    case 15:
        return "SIGTERM, terminated";
    default:
        return {};
    }
}

std::string howItEnded(const proc::ProcessEnd &end) {
    switch (end.kind) {
    case proc::ProcessEnd::Kind::Exited:
        if (end.value >= 0 && end.value <= 255)
            return "It exited with status " + std::to_string(end.value) + ".";
        else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(end.value));
            return std::string("It exited with code ") + hex + ".";
        }
    case proc::ProcessEnd::Kind::Signalled: {
        const std::string name = signalName(end.value);
        return "It was ended by signal " + std::to_string(end.value) + (name.empty() ? "" : " (" + name + ")") + ".";
    }
    case proc::ProcessEnd::Kind::Unknown:
        break;
    }
    return "How it ended is not known.";
}

std::string endLines(const proc::ProcessEnd &end) {
    std::string text = howItEnded(end);
    if (!end.outputKept)
        return text;
    const std::string lines = lastLines(end.output, kFailureLines, end.output.size() >= proc::kOutputTail);
    if (lines.empty())
        return text + "\rIt wrote nothing to its standard output or error.";
    return text + "\r\rThe last lines it wrote:\r" + lines;
}

} // namespace

std::string launchFailureText(std::string_view command, int resultCode) {
    std::string text = "Executing command:\r\r\"";
    text += command;
    text += "\" \r\r";
    text += resultText(resultCode);
    const std::string note = proc::startFailureNote(resultCode);
    if (!note.empty())
        text += "\r\r" + note;
    return text;
}

std::string launchFailureLine(int resultCode, const LaunchSubject &subject) {
    if (!proc::startFailureNote(resultCode).empty())
        return {}; // the box says it
    switch (resultCode) {
    case proc::kFileNotFound:
        return subjectName(subject) + " was not found.";
    case proc::kPathNotFound: {
        const std::string folder = proc::startFileFolder(subject.file);
        if (folder.empty())
            return subjectName(subject) + " was not found: its folder does not exist.";
        return subjectName(subject) + " was not found: the folder " + folder + " does not exist.";
    }
    case proc::kAccessDenied:
        return accessDeniedLine(subject);
    case proc::kOutOfMemory:
        return "There was not enough memory to start " + lowerFirst(subjectName(subject)) + ".";
    case proc::kBadFormat:
        return proc::badFormatLine(subjectName(subject));
    default:
        return "The system could not start " + lowerFirst(subjectName(subject)) + ".";
    }
}

std::string launchFailureText(std::string_view command, int resultCode, const LaunchSubject &subject) {
    std::string text = launchFailureText(command, resultCode);
    const std::string line = launchFailureLine(resultCode, subject);
    if (!line.empty())
        text += "\r\r" + line;
    return text;
}

std::string lastLines(const std::string &output, int maxLines, bool cutAtStart) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < output.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(output[i]);
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < output.size() && output[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += (c < 0x20 && c != '\t') || c == 0x7f ? '?' : static_cast<char>(c);
        }
    }
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    const std::size_t first = lines.size() > static_cast<std::size_t>(maxLines) ? lines.size() - maxLines : 0;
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

std::string generatorEndedText(std::string_view program, std::string_view outBatFile,
                               std::string_view outListFile, const proc::ProcessEnd &end) {
    std::string text = "The generator program ";
    text += program;
    text += " ended without writing its batch file ";
    text += outBatFile;
    text += " or its list file ";
    text += outListFile;
    text += ".\r";
    return text + endLines(end);
}

std::string batchEndedText(std::string_view runBatFile, std::string_view outputFile, const proc::ProcessEnd &end) {
    std::string text = "The batch file ";
    text += runBatFile;
    text += " ended without making the output file ";
    text += outputFile;
    text += ".\r";
    return text + endLines(end);
}

} // namespace dg::run
