#pragma once
// The system's own save-file dialog, where the system has one that the program uses
// (Windows); elsewhere the windows use Qt's. Standard library only.
#include <cstdint>
#include <optional>
#include <string>

namespace dg::savedialog {

// True when systemSaveDialog shows the system's own dialog here.
bool systemDialogHere();

// Shows the system's save-file dialog over the owner window (its native handle) and
// waits for it: no title of its own, no file-type filter, no default extension, the
// read-only box hidden, no question when the file exists and no demand that the
// folder or the file exist; the current folder stays as it is. It opens in
// initialDir and offers fileName (UTF-8; a full path too, offered as it is). The
// chosen full path, or nothing when the user cancels (or the system has no dialog).
std::optional<std::string> systemSaveDialog(std::intptr_t owner, const std::string &initialDir,
                                            const std::string &fileName);

} // namespace dg::savedialog
