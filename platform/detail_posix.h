#pragma once
// Helpers shared by the POSIX files of platform/ alone. Nothing outside this folder
// includes it.
#include <string>
#include <string_view>

namespace dg::fs::detail {

// Creates a temporary file (temporaryCandidate) exclusively with the given mode and
// locks it for as long as the descriptor stays open. -1 when none can be made.
int createLockedTemporary(const std::string &folder, std::string_view name, std::string &tempPath,
                          unsigned mode);

} // namespace dg::fs::detail
