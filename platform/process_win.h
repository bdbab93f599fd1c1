#pragma once
// The Windows side of process.h that its tests look at. Windows builds only.
#include <string>

#include <windows.h>

namespace dg::proc::win {

// Errors of later systems than the headers for Windows 7 know.
inline constexpr DWORD kErrorVirusInfected = 225;
inline constexpr DWORD kErrorVirusDeleted = 226;
inline constexpr DWORD kErrorElevationRequired = 740;

// The start function's result code (below 32) for the Windows error of a failed start
// of path, as WinExec gives them: an error below 32 is its own code; a missing file
// whose folder is missing too is "path not found" (3); a file held by another program
// is 26, the start functions' code for a sharing violation; other errors map to the
// nearest code (2, 3, 5, 8, 11), and what has none is 11, as WinExec makes it.
int resultCodeFor(DWORD error, const std::string &path);

// The command line with which cmd.exe (at interpreter) runs a batch file: its path and
// the argument text reach cmd through the variables DG_RUN_BAT and DG_RUN_ARGS of the
// environment it is given, so cmd expands no %NAME% of theirs. /d: no AutoRun command
// of the registry runs first; /e:on: extensions, which "cd /d" and "exit /b" need;
// /v:off: a ! is literal.
std::wstring batchCommandLine(const std::wstring &interpreter, bool withArguments);

} // namespace dg::proc::win
