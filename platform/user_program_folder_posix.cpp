// The per-user program folder on Linux: under the XDG data folder, with links to the
// installed folder's programs.
#include "platform/user_program_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/user_program_folder_detail.h"

namespace stdfs = std::filesystem;

namespace dg::userfolder {

std::string userProgramFolderHere() {
    // The home folder as the rest of the program sees it: an unset or empty HOME is
    // the root folder, and "." and ".." in it are resolved.
    const char *home = std::getenv("HOME");
    const std::string homeFolder = stdfs::path(home && *home ? home : "/").lexically_normal().string();
    return userProgramFolder(std::getenv("XDG_DATA_HOME"), homeFolder.c_str());
}

namespace detail {

// Only the marker file tells an installed program here.
bool installedWithoutMarker(const stdfs::path &) { return false; }

bool executable(const stdfs::path &file) {
    std::error_code ec;
    const stdfs::perms p = stdfs::status(file, ec).permissions();
    if (ec)
        return false;
    return (p & (stdfs::perms::owner_exec | stdfs::perms::group_exec | stdfs::perms::others_exec)) != stdfs::perms::none;
}

bool ownFile(const stdfs::path &) { return false; }

// Links a program of the installed folder into the user's folder. An entry that exists
// and works is kept, whatever it is; a link whose target is gone is made again. Where
// links cannot be made, the program is copied.
bool linkProgram(const stdfs::path &from, const stdfs::path &to) {
    std::error_code ec;
    const stdfs::file_status entry = stdfs::symlink_status(to, ec);
    if (stdfs::exists(entry)) {
        if (!stdfs::is_symlink(entry) || stdfs::exists(to, ec))
            return true;
        stdfs::remove(to, ec); // a dangling link: the package moved or dropped its target
    }
    stdfs::create_symlink(from, to, ec);
    if (!ec)
        return true;
    // Another start may have made it in the meantime.
    if (stdfs::exists(to, ec))
        return true;
    return copyWhole(from, to);
}

// Removes the links to programs of the installed folder that the installed folder no
// longer holds: tools that a newer package dropped, or all of them after the package
// was removed and installed again. Only links into the installed folder are the
// program's own; any other entry, a dangling link of the user's too, stays.
void removeDanglingLinks(const stdfs::path &installedFolder, const stdfs::path &userFolder,
                         std::vector<Message> &problems) {
    std::error_code ec;
    const stdfs::path installed = installedFolder.lexically_normal();
    stdfs::directory_iterator it(userFolder, ec);
    for (; !ec && it != stdfs::directory_iterator(); it.increment(ec)) {
        const stdfs::path entry = it->path();
        std::error_code entryError;
        if (!it->is_symlink(entryError) || stdfs::exists(entry, entryError))
            continue;
        stdfs::path target = stdfs::read_symlink(entry, entryError);
        if (entryError)
            continue;
        if (target.is_relative())
            target = userFolder / target;
        if (target.lexically_normal().parent_path() != installed)
            continue;
        if (!stdfs::remove(entry, entryError) && entryError)
            problems.push_back(
                {DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot remove broken link %1"), {utf8Text(entry)}});
    }
}

} // namespace detail

} // namespace dg::userfolder
