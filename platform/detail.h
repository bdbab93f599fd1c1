#pragma once
// Helpers shared by the POSIX and the Windows implementations in platform/. Not
// part of the platform interface: nothing outside this folder includes it.
#include "platform/files.h"
#include "platform/paths.h"

#include <string>
#include <string_view>
#include <vector>

namespace dg::fs::detail {

// The error the run-time library raises for a Windows error number: 2 and 5 have
// texts of their own, every other number is "I/O error <n>".
IoError ioError(int windowsCode);

// A fresh candidate for a temporary file next to a file called name in folder: a dot
// (hidden), at most 40 bytes of the name, so it stays within the length limit of a
// name, and a random part. The caller creates it exclusively and tries again when it
// exists.
std::string temporaryCandidate(const std::string &folder, std::string_view name);

// The process id that temporaryCandidate puts into a name, or -1 when the name is not
// one of its names.
long temporaryOwner(std::string_view fileName);

// The names of the folder's files (the current folder when empty) that
// temporaryCandidate could have made: regular files only, never a folder or a link.
std::vector<std::string> temporaryNames(const std::string &folder);

// Removes a temporary file whose writer is gone (ownerPid: the id in its name); false
// when its writer may still live, or it cannot be removed.
bool removeIfAbandoned(const std::string &path, long ownerPid);

} // namespace dg::fs::detail

namespace dg::proc::detail {

// True for a path whose extension is .bat or .cmd, in any letter case: such a file
// is run by the command interpreter.
bool isBatchFile(std::string_view program, path::Flavor f);

} // namespace dg::proc::detail
