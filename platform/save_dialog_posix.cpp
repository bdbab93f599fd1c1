// Linux has no save-file dialog of the system's that the program uses: the windows
// show Qt's.
#include "platform/save_dialog.h"

namespace dg::savedialog {

bool systemDialogHere() { return false; }

std::optional<std::string> systemSaveDialog(std::intptr_t, const std::string &, const std::string &) {
    return std::nullopt;
}

} // namespace dg::savedialog
