#pragma once
// Windows programs on Linux: a generator that is a Windows program is started through
// Wine, and the batch file it writes is run by Wine's own cmd. Standard library only.
//
// Which Wine: the WINE environment variable when it is set (the convention of Wine's
// own tools), else "wine" on the search path. The prefix is Wine's choice as well
// (WINEPREFIX, else ~/.wine); Wine creates it on first use, which can take tens of
// seconds, so nothing here waits for Wine before a program has been started.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace dg::wine {

// The start result when no Wine is installed: below 32, so the start counts as failed,
// and a code that no other start of this platform gives (on Windows it is the code
// for "no program is associated with this kind of file").
inline constexpr int kNoWine = 31;

// True for a program file that Linux cannot run itself but Wine can: a name ending in
// .exe or .com, in any letter case. Always false on Windows, which runs them itself.
bool isWindowsProgram(std::string_view program);

// The Wine program to start: $WINE when set and not empty, else "wine" found on PATH.
// A bare name in WINE is looked for on PATH too. Empty when there is none.
std::string findWine();

// The words Wine is given for a Windows program and its argument vector. The hidden
// state runs the program as Wine runs any console program started without a terminal:
// in a console without a window. The shown states (show, show on taskbar) run it
// through Wine's own console window program, which passes the rest of its command
// line on unchanged; that window cannot be started minimised, so both shown states
// look the same. It is given the program's Linux path in Wine's \\?\unix form.
std::vector<std::string> wineWords(const std::string &program, const std::vector<std::string> &arguments,
                                   int showCmd);

// Starts a Windows program through Wine in the current folder, detached, like
// proc::startProcess (which comes here for a Windows program). Wine builds the
// program's command line from the arguments so that the program's own start-up code
// splits it into the very same arguments, blanks and quotes included.
// Returns kNoWine when no Wine is installed, 2 or 3 when the program file is missing,
// 5 when it cannot be read, and a start result of Wine itself otherwise. watch sees
// the end of the Wine process that runs the program.
int startWindowsProgram(const std::string &program, const std::vector<std::string> &arguments, int showCmd,
                        proc::ProcessWatch &watch);

// Starts a batch file of the current folder with Wine's cmd, detached. Only the file's
// name reaches cmd's command line (cmd reads its command line itself, with rules of
// its own for quotes, & and %); Wine hands it the current folder in Windows form.
// searchFirst (a Windows folder, may be empty) goes first on the search path that
// cmd is given (Wine's WINEPATH), so that no line of the batch file has to.
// Results as for startWindowsProgram.
int startWindowsBatch(const std::string &batchFile, int showCmd, proc::ProcessWatch *watch = nullptr,
                      const std::string &searchFirst = std::string());

// The Windows forms of Linux paths, as Wine itself maps them in the Wine prefix in use.
// A folder keeps its trailing separator, as "\". Where the prefix's drive links
// (dosdevices) make every answer certain, they give it without starting a process;
// otherwise Wine's winepath tool does. Waits for its answer, calling whileWaiting
// every few milliseconds meanwhile (the run keeps its window alive there); gives up
// after timeoutMs. nullopt when Wine is missing, fails or gives no answer in time.
std::optional<std::vector<std::string>> windowsPaths(const std::vector<std::string> &paths,
                                                     const std::function<void()> &whileWaiting,
                                                     int timeoutMs = 120000);

// The Linux path that a Windows program under Wine means by a file name it was given
// (an out_bat_file or out_list_file value): every "\\" becomes "/", so a relative name
// with "\\" names a file in a subfolder; a name that starts with a drive ("D:") lies
// where that drive of the Wine prefix leads (its dosdevices entry), and is left
// relative when the prefix has no such drive yet.
std::string linuxFormOf(const std::string &windowsName);

} // namespace dg::wine
