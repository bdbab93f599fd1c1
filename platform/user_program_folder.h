#pragma once
// The per-user program folder of an installed program. Standard library only.
//
// The program keeps its settings file, its wrapped batch file and the styles' programs
// and inifiles in its program folder. A portable copy (unpacked anywhere, or laid out by
// scripts/run) uses the folder its program file lies in. An installed copy lies in a
// folder its users cannot write, so each user gets a program folder of their own under
// the XDG data folder, and the program runs as if its program file lay there.
//
// An installed copy is told apart by a marker file beside its program file: the
// program file's path with the extension ".installed". On Windows a copy in a folder
// that the user cannot write (unpacked into Program Files, say) counts as installed
// too, and the user's folder is %LOCALAPPDATA%\Dungeon Generator. The installed folder holds the
// same files as a portable one; at every start the user's folder is brought up to date
// from it:
// - an executable file (a generator or one of its tools) is linked there, so that a
//   newer package brings newer tools; a link whose target is gone is made again. On
//   Windows it is copied, and copied again when the installed one changed; the
//   installed program's own DLLs and its uninstaller are left out;
// - a link into the installed folder whose target is gone (a tool that a newer package
//   dropped, or every tool after the package was removed) is removed; other entries,
//   links of the user's own that point elsewhere too, are kept;
// - any other file (the settings file, style inifiles) is copied there when the user's
//   folder has no entry of that name yet; the user's own files are never replaced.
#include <optional>
#include <string>
#include <vector>

#include "platform/translation.h"

namespace dg::userfolder {

// The name of the per-user program folder inside the XDG data folder.
inline constexpr const char *folderName = "dungeon-generator";
// Its name inside %LOCALAPPDATA% on Windows.
inline constexpr const char *windowsFolderName = "Dungeon Generator";

// The marker file's path for a program file: its extension replaced by ".installed".
std::string markerPath(const std::string &programFile);
// True when the marker file lies beside the program file (on Windows also when the
// program file's folder cannot be written).
bool isInstalled(const std::string &programFile);

// The per-user program folder, with a trailing '/': $XDG_DATA_HOME/dungeon-generator/
// when XDG_DATA_HOME holds an absolute path, else <home>/.local/share/dungeon-generator/.
// Empty when neither gives an absolute path. Empty or null values count as unset.
std::string userProgramFolder(const char *xdgDataHome, const char *home);

// The per-user program folder on Windows, with a trailing '\': <localAppData>\Dungeon
// Generator\ for a drive-rooted or UNC %LOCALAPPDATA%; empty for anything else.
std::string windowsUserProgramFolder(const char *localAppData);

// The per-user program folder of this user on this system: on Windows from
// %LOCALAPPDATA% (windowsUserProgramFolder), elsewhere from XDG_DATA_HOME and HOME
// (userProgramFolder), where an unset or empty HOME is the root folder.
std::string userProgramFolderHere();

struct Preparation {
    // The path the program runs as: the user's folder and the program file's name.
    std::string programFile;
    // One line per entry that could not be made, for the user to read.
    std::vector<Message> problems;
};

// Makes the user's program folder (with missing parents) and brings it up to date from
// the folder of the installed program file, as described above. The program file
// itself and its marker are left out. Safe to run at every start and from two starts
// at once.
Preparation prepareUserProgramFolder(const std::string &installedProgramFile, const std::string &userFolder);

// Where the program runs from, for the program file that runs (ownProgramFile, UTF-8):
// nothing for a portable program, which works from its own file; for an installed one
// the user's program folder (userProgramFolderHere) made ready, with the program file
// it runs as and what could not be made, which the caller shows its own way.
std::optional<Preparation> prepareProgramFile(const std::string &ownProgramFile);

} // namespace dg::userfolder
