/*
 * Decides whether a program runs from its own folder or from a folder of its user, and fills the
 * latter from the installed one. The entry point tests for an installed copy, asks the system's
 * part for the user's folder and then goes through the installed folder once: programs are handed
 * to that part to link or copy, other files are copied only where missing. Failures on single
 * entries are collected as messages and do not stop the pass, while a folder that cannot be made
 * or opened ends it early.
 */
#include "platform/user_program_folder.h"

#include <random>
#include <system_error>

#include "platform/paths.h"
#include "platform/user_program_folder_detail.h"

namespace stdfs = std::filesystem;

namespace dg::userfolder {

using detail::fsPath;
using detail::utf8Text;

// Only the last extension goes: /opt/dg/gen.exe and /opt/dg/gen both give /opt/dg/gen.installed.
std::string markerPath(const std::string &programFile) {
    const stdfs::path p = fsPath(programFile);
    return utf8Text(p.parent_path() / p.stem()) + ".installed";
}

// An error while looking for the marker counts as no marker, and the system's own test then
// decides.
bool isInstalled(const std::string &programFile) {
    std::error_code ec;
    if (stdfs::is_regular_file(fsPath(markerPath(programFile)), ec))
        return true;
    return detail::installedWithoutMarker(fsPath(programFile).parent_path());
}

static bool absolute(const char *value) { return value && value[0] == '/'; }

// A folder path without its trailing '/' ("/" itself becomes empty).
static std::string withoutTrailingSlash(std::string folder) {
    while (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string userProgramFolder(const char *xdgDataHome, const char *home) {
    std::string base;
    if (absolute(xdgDataHome))
        base = withoutTrailingSlash(xdgDataHome);
    else if (absolute(home))
        base = withoutTrailingSlash(home) + "/.local/share";
    else
        return {};
    // The base has lost its trailing '/', so "/data/" gives "/data/dungeon-generator/" and "/"
    // gives "/dungeon-generator/" without a doubled slash.
    return base + '/' + folderName + '/';
}

std::string windowsUserProgramFolder(const char *localAppData) {
    std::string base = localAppData ? localAppData : "";
    // Stripping comes before the test below, so a value made only of separators ends up empty and
    // is refused.
    while (!base.empty() && (base.back() == '\\' || base.back() == '/'))
        base.pop_back();
    // A drive-rooted or UNC path; anything else is no folder to work in.
    const bool rooted = (base.size() >= 2 && base[1] == ':') || base.rfind("\\\\", 0) == 0;
    if (!rooted)
        return {};
    return base + '\\' + windowsFolderName + '\\';
}

// A name in the same folder that no other start picks at the same moment.
static stdfs::path temporaryBeside(const stdfs::path &target) {
    std::random_device random;
    stdfs::path name = target.filename();
    name += ".new-" + std::to_string(random());
    return target.parent_path() / name;
}

bool detail::copyWhole(const stdfs::path &from, const stdfs::path &to) {
    std::error_code ec;
    const stdfs::path temporary = temporaryBeside(to);
    if (!stdfs::copy_file(from, temporary, ec) || ec) {
        stdfs::remove(temporary, ec);
        return false;
    }
    // Owner may always write the copy, whatever the installed file's permissions.
    stdfs::permissions(temporary, stdfs::perms::owner_read | stdfs::perms::owner_write, stdfs::perm_options::add, ec);
    // The temporary file lies in the target's folder, so the rename need not cross file systems.
    // It also sets ec anew: a failed permission change above does not fail the copy.
    stdfs::rename(temporary, to, ec);
    if (ec) {
        std::error_code ignored;
        stdfs::remove(temporary, ignored);
        return false;
    }
    return true;
}

Preparation prepareUserProgramFolder(const std::string &installedProgramFile, const std::string &userFolder) {
    Preparation result;
    const stdfs::path program = fsPath(installedProgramFile);
    const stdfs::path installedFolder = program.parent_path();
    const stdfs::path target = fsPath(userFolder);
    // Set before the first early return, so a result that carries problems still names the program
    // file.
    result.programFile = utf8Text(target / program.filename());

    std::error_code ec;
    stdfs::create_directories(target, ec);
    // The folder's presence decides, not the error of creating it, so a folder that another start
    // made meanwhile is fine.
    if (!stdfs::is_directory(target, ec)) {
        result.problems.push_back(
            {DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot create folder %1"), {userFolder}});
        return result;
    }

    const std::string marker = utf8Text(fsPath(markerPath(installedProgramFile)).filename());
    stdfs::directory_iterator it(installedFolder, ec);
    if (ec) {
        result.problems.push_back(
            {DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot read folder %1"), {utf8Text(installedFolder)}});
        return result;
    }
    // ec belongs to the iteration alone; calls on single entries use entryError. A failed
    // increment ends the loop and leaves ec set for the check after it.
    for (; it != stdfs::directory_iterator(); it.increment(ec)) {
        const stdfs::path from = it->path();
        const std::string name = utf8Text(from.filename());
        std::error_code entryError;
        // Subfolders are skipped as well, so only the top level is brought over.
        if (name == utf8Text(program.filename()) || name == marker || detail::ownFile(from) ||
            !it->is_regular_file(entryError))
            continue;
        const stdfs::path to = target / name;
        if (detail::executable(from)) {
            if (!detail::linkProgram(from, to))
                result.problems.push_back({DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot link %1 to %2"),
                                           {utf8Text(to), utf8Text(from)}});
        } else if (!stdfs::exists(stdfs::symlink_status(to, entryError))) {
            // The test above does not follow links, so even a dangling link of this name counts as
            // the user's entry and is kept.
            if (!detail::copyWhole(from, to))
                result.problems.push_back({DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot copy %1 to %2"),
                                           {utf8Text(from), utf8Text(to)}});
        }
    }
    // When the listing broke off, what was already made stays and no links are removed.
    if (ec)
        result.problems.push_back(
            {DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot read folder %1"), {utf8Text(installedFolder)}});
    else
        detail::removeDanglingLinks(installedFolder, target, result.problems);
    return result;
}

// An empty optional means a portable program only; failed preparation still gives a value, with
// its problems listed.
std::optional<Preparation> prepareProgramFile(const std::string &ownProgramFile) {
    if (!isInstalled(ownProgramFile))
        return std::nullopt;
    return prepareUserProgramFolder(ownProgramFile, userProgramFolderHere());
}

} // namespace dg::userfolder
