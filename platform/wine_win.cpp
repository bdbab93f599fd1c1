// Windows runs its programs and batch files itself: no file is Wine's to run, and
// there is no Wine to start or to ask.
#include "platform/wine.h"

namespace dg::wine {

bool isWindowsProgram(std::string_view) { return false; }

std::string findWine() { return {}; }

int startWindowsProgram(const std::string &, const std::vector<std::string> &, int, proc::ProcessWatch &) {
    return kNoWine;
}

int startWindowsBatch(const std::string &, int, proc::ProcessWatch *, const std::string &) { return kNoWine; }

std::optional<std::vector<std::string>> windowsPaths(const std::vector<std::string> &,
                                                     const std::function<void()> &, int) {
    return std::nullopt;
}

} // namespace dg::wine
