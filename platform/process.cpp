// The portable part of process start: the Windows command-line rules (split and
// quote) and the batch file test. Starting itself is in process_posix.cpp and
// process_win.cpp.
#include "platform/process.h"

#include "platform/detail.h"

namespace dg::proc {

std::vector<std::string> splitCommandLine(std::string_view arguments) {
    std::vector<std::string> result;
    std::string current;
    bool inArgument = false; // also true for an argument that is empty but quoted
    bool inQuotes = false;
    std::size_t i = 0;
    while (i < arguments.size()) {
        const char c = arguments[i];
        if (!inQuotes && (c == ' ' || c == '\t')) {
            if (inArgument) {
                result.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t count = 0;
            while (i < arguments.size() && arguments[i] == '\\') {
                ++count;
                ++i;
            }
            if (i < arguments.size() && arguments[i] == '"') {
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current += '"';
                    ++i;
                }
                // With an even count the quote is left for the next round, where it groups.
            } else {
                current.append(count, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (inQuotes && i + 1 < arguments.size() && arguments[i + 1] == '"') {
                current += '"';
                i += 2;
            } else {
                inQuotes = !inQuotes;
                ++i;
            }
            continue;
        }
        current += c;
        ++i;
    }
    if (inArgument)
        result.push_back(std::move(current));
    return result;
}

std::string quoteCommandLine(const std::vector<std::string> &words) {
    std::string text;
    for (const std::string &word : words) {
        if (!text.empty())
            text += ' ';
        if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) {
            text += word; // backslashes not before a quote are literal
            continue;
        }
        text += '"';
        std::size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes ahead of a quote are doubled and the quote escaped with one
            // more; elsewhere they stand for themselves.
            text.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            text += c;
            backslashes = 0;
        }
        // The closing quote follows: the backslashes ahead of it are doubled.
        text.append(2 * backslashes, '\\');
        text += '"';
    }
    return text;
}

ProcessWatch &ProcessWatch::operator=(ProcessWatch &&other) noexcept {
    if (this != &other) {
        reset();
        m_handle = other.m_handle;
        m_report = other.m_report;
        m_live = other.m_live;
        m_end = std::move(other.m_end);
        m_output = std::move(other.m_output);
        other.m_handle = kNone;
        other.m_report = kNone;
        other.m_live = kNone;
        other.m_end.reset();
    }
    return *this;
}

int startProcess(const std::string &program, const std::string &arguments, int showCmd) {
    ProcessWatch unused;
    return startProcess(program, arguments, showCmd, unused);
}

namespace detail {

ProcessWatch adoptWatch(std::intptr_t handle, std::intptr_t report) { return ProcessWatch(handle, report); }

void keepOutput(ProcessWatch &watch, std::shared_ptr<OutputTail> output) { watch.m_output = std::move(output); }

void keepLiveOutput(ProcessWatch &watch, std::intptr_t live) { watch.m_live = live; }

bool isBatchFile(std::string_view program, path::Flavor f) {
    const std::string ext = path::extension(program, f);
    return path::asciiEqualNoCase(ext, ".bat") || path::asciiEqualNoCase(ext, ".cmd");
}

} // namespace detail

} // namespace dg::proc
