// The per-user program folder on Windows: %LOCALAPPDATA%\Dungeon Generator, with copies
// of the installed folder's programs.
#include "platform/user_program_folder.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/paths.h"
#include "platform/user_program_folder_detail.h"
#include "platform/win_text.h"

namespace stdfs = std::filesystem;

namespace dg::userfolder {

std::string userProgramFolderHere() {
    const wchar_t *localAppData = ::_wgetenv(L"LOCALAPPDATA");
    return windowsUserProgramFolder(localAppData ? win::utf8(localAppData).c_str() : "");
}

namespace detail {

// True when a file can be made in the folder: a program unpacked into a folder such as
// Program Files runs from the user's own program folder instead.
static bool folderWritable(const stdfs::path &folder) {
    std::random_device random;
    const stdfs::path probe = folder / ("dungeon-generator.write-test-" + std::to_string(random()));
    bool made = false;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::out);
        made = out.is_open();
    }
    std::error_code ec;
    if (made)
        stdfs::remove(probe, ec);
    return made;
}

bool installedWithoutMarker(const stdfs::path &programFolder) { return !folderWritable(programFolder); }

// The programs of a Windows program folder, told by their extension.
bool executable(const stdfs::path &file) {
    const std::string ext = path::asciiLower(utf8Text(file.extension()));
    return ext == ".exe" || ext == ".bat" || ext == ".cmd" || ext == ".com";
}

// The installed program's own files, which the user's folder does not need: its DLLs
// (found beside the installed program) and its uninstaller.
bool ownFile(const stdfs::path &file) {
    const std::string name = path::asciiLower(utf8Text(file.filename()));
    return name == "uninstall.exe" || (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0);
}

// Windows has no links for every user: a program of the installed folder is copied
// into the user's folder, and copied again when the installed one changed (another
// size or time of last change), so that an update brings its newer tools.
bool linkProgram(const stdfs::path &from, const stdfs::path &to) {
    std::error_code ec;
    if (stdfs::is_regular_file(to, ec)) {
        std::error_code a, b, c, d;
        if (stdfs::file_size(from, a) == stdfs::file_size(to, b) && !a && !b &&
            stdfs::last_write_time(from, c) == stdfs::last_write_time(to, d) && !c && !d)
            return true;
    }
    if (!copyWhole(from, to))
        return false;
    stdfs::last_write_time(to, stdfs::last_write_time(from, ec), ec);
    return true;
}

// The user's folder holds copies, not links: none dangles.
void removeDanglingLinks(const stdfs::path &, const stdfs::path &, std::vector<Message> &) {}

} // namespace detail

} // namespace dg::userfolder
