// A failed start on Windows: the system's own words for what it refused.
#include "platform/start_failure.h"

namespace dg::proc {

std::string startFailureNote(int) { return {}; }

std::string startFileFolder(const std::string &file) {
    // The start takes both slashes, and a drive's current folder after its colon.
    const std::size_t cut = file.find_last_of("\\/:");
    return cut == std::string::npos ? std::string() : file.substr(0, cut);
}

std::string accessDeniedLine(const std::string &subject, const std::string &, bool) {
    std::string inSentence = subject;
    if (!inSentence.empty() && inSentence[0] >= 'A' && inSentence[0] <= 'Z')
        inSentence[0] = static_cast<char>(inSentence[0] - 'A' + 'a');
    return "Access to " + inSentence + " was denied.";
}

std::string badFormatLine(const std::string &subject) {
    return subject + " is not a program that Windows can run.";
}

} // namespace dg::proc
