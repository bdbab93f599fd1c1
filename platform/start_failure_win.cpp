// A failed start on Windows: the system's own words for what it refused.
#include "platform/start_failure.h"

namespace dg::proc {

std::string startFailureNote(int, const Translator &) {
    return {};
}

std::string startFileFolder(const std::string &file) {
    // The start takes both slashes, and a drive's current folder after its colon.
    const std::size_t cut = file.find_last_of("\\/:");
    return cut == std::string::npos ? std::string() : file.substr(0, cut);
}

std::string accessDeniedLine(const std::string &file, bool program, const Translator &t) {
    if (program)
        return t.text(DG_TRANSLATE_NOOP("StartFailure", "Access to the generator program %1 was denied."),
                      {file});
    return t.text(DG_TRANSLATE_NOOP("StartFailure", "Access to the batch file %1 was denied."), {file});
}

std::string badFormatLine(const std::string &file, bool program, const Translator &t) {
    if (program)
        return t.text(DG_TRANSLATE_NOOP("StartFailure",
                                        "The generator program %1 is not a program that Windows can run."),
                      {file});
    return t.text(
        DG_TRANSLATE_NOOP("StartFailure", "The batch file %1 is not a program that Windows can run."),
        {file});
}

} // namespace dg::proc
