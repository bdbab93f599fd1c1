#include "platform/user_program_folder.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "platform/paths.h"

namespace stdfs = std::filesystem;

namespace dg::userfolder {

// Paths are UTF-8 text; std::filesystem takes and gives them as such on every system
// (a plain std::string would be read in the ANSI code page on Windows).
static stdfs::path fsPath(const std::string &utf8) { return stdfs::path(std::u8string(utf8.begin(), utf8.end())); }
static std::string utf8Text(const stdfs::path &p) {
    const std::u8string text = p.u8string();
    return std::string(text.begin(), text.end());
}

std::string markerPath(const std::string &programFile) {
    const stdfs::path p = fsPath(programFile);
    return utf8Text(p.parent_path() / p.stem()) + ".installed";
}

#ifdef _WIN32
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
#endif

bool isInstalled(const std::string &programFile) {
    std::error_code ec;
    if (stdfs::is_regular_file(fsPath(markerPath(programFile)), ec))
        return true;
#ifdef _WIN32
    return !folderWritable(fsPath(programFile).parent_path());
#else
    return false;
#endif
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
    return base + '/' + folderName + '/';
}

std::string windowsUserProgramFolder(const char *localAppData) {
    std::string base = localAppData ? localAppData : "";
    while (!base.empty() && (base.back() == '\\' || base.back() == '/'))
        base.pop_back();
    // A drive-rooted or UNC path; anything else is no folder to work in.
    const bool rooted = (base.size() >= 2 && base[1] == ':') || base.rfind("\\\\", 0) == 0;
    if (!rooted)
        return {};
    return base + '\\' + windowsFolderName + '\\';
}

#ifdef _WIN32
// The programs of a Windows program folder, told by their extension.
static bool executable(const stdfs::path &file) {
    const std::string ext = path::asciiLower(utf8Text(file.extension()));
    return ext == ".exe" || ext == ".bat" || ext == ".cmd" || ext == ".com";
}

// The installed program's own files, which the user's folder does not need: its DLLs
// (found beside the installed program) and its uninstaller.
static bool ownFile(const stdfs::path &file) {
    const std::string name = path::asciiLower(utf8Text(file.filename()));
    return name == "uninstall.exe" || (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0);
}
#else
static bool executable(const stdfs::path &file) {
    std::error_code ec;
    const stdfs::perms p = stdfs::status(file, ec).permissions();
    if (ec)
        return false;
    return (p & (stdfs::perms::owner_exec | stdfs::perms::group_exec | stdfs::perms::others_exec)) != stdfs::perms::none;
}

static bool ownFile(const stdfs::path &) { return false; }
#endif

// A name in the same folder that no other start picks at the same moment.
static stdfs::path temporaryBeside(const stdfs::path &target) {
    std::random_device random;
    stdfs::path name = target.filename();
    name += ".new-" + std::to_string(random());
    return target.parent_path() / name;
}

// Copies through a temporary file, so that a crash never leaves a half-made file that a
// later start would take for the user's own.
static bool copyWhole(const stdfs::path &from, const stdfs::path &to) {
    std::error_code ec;
    const stdfs::path temporary = temporaryBeside(to);
    if (!stdfs::copy_file(from, temporary, ec) || ec) {
        stdfs::remove(temporary, ec);
        return false;
    }
    // Owner may always write the copy, whatever the installed file's permissions.
    stdfs::permissions(temporary, stdfs::perms::owner_read | stdfs::perms::owner_write, stdfs::perm_options::add, ec);
    stdfs::rename(temporary, to, ec);
    if (ec) {
        std::error_code ignored;
        stdfs::remove(temporary, ignored);
        return false;
    }
    return true;
}

#ifdef _WIN32
// Windows has no links for every user: a program of the installed folder is copied
// into the user's folder, and copied again when the installed one changed (another
// size or time of last change), so that an update brings its newer tools.
static bool linkProgram(const stdfs::path &from, const stdfs::path &to) {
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
#else
// Links a program of the installed folder into the user's folder. An entry that exists
// and works is kept, whatever it is; a link whose target is gone is made again. Where
// links cannot be made, the program is copied.
static bool linkProgram(const stdfs::path &from, const stdfs::path &to) {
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
#endif

#ifndef _WIN32
// Removes the links to programs of the installed folder that the installed folder no
// longer holds: tools that a newer package dropped, or all of them after the package
// was removed and installed again. Only links into the installed folder are the
// program's own; any other entry, a dangling link of the user's too, stays.
static void removeDanglingLinks(const stdfs::path &installedFolder, const stdfs::path &userFolder,
                                std::vector<std::string> &problems) {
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
            problems.push_back("Cannot remove broken link " + utf8Text(entry));
    }
}
#endif

Preparation prepareUserProgramFolder(const std::string &installedProgramFile, const std::string &userFolder) {
    Preparation result;
    const stdfs::path program = fsPath(installedProgramFile);
    const stdfs::path installedFolder = program.parent_path();
    const stdfs::path target = fsPath(userFolder);
    result.programFile = utf8Text(target / program.filename());

    std::error_code ec;
    stdfs::create_directories(target, ec);
    if (!stdfs::is_directory(target, ec)) {
        result.problems.push_back("Cannot create folder " + userFolder);
        return result;
    }

    const std::string marker = utf8Text(fsPath(markerPath(installedProgramFile)).filename());
    stdfs::directory_iterator it(installedFolder, ec);
    if (ec) {
        result.problems.push_back("Cannot read folder " + utf8Text(installedFolder));
        return result;
    }
    for (; it != stdfs::directory_iterator(); it.increment(ec)) {
        const stdfs::path from = it->path();
        const std::string name = utf8Text(from.filename());
        std::error_code entryError;
        if (name == utf8Text(program.filename()) || name == marker || ownFile(from) || !it->is_regular_file(entryError))
            continue;
        const stdfs::path to = target / name;
        if (executable(from)) {
            if (!linkProgram(from, to))
                result.problems.push_back("Cannot link " + utf8Text(to) + " to " + utf8Text(from));
        } else if (!stdfs::exists(stdfs::symlink_status(to, entryError))) {
            if (!copyWhole(from, to))
                result.problems.push_back("Cannot copy " + utf8Text(from) + " to " + utf8Text(to));
        }
    }
    if (ec)
        result.problems.push_back("Cannot read folder " + utf8Text(installedFolder));
#ifndef _WIN32
    else
        removeDanglingLinks(installedFolder, target, result.problems);
#endif
    return result;
}

} // namespace dg::userfolder
