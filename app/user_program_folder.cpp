#include "app/user_program_folder.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace stdfs = std::filesystem;

namespace dg::userfolder {

std::string markerPath(const std::string &programFile) {
    const stdfs::path p(programFile);
    return (p.parent_path() / p.stem()).string() + ".installed";
}

bool isInstalled(const std::string &programFile) {
    std::error_code ec;
    return stdfs::is_regular_file(markerPath(programFile), ec);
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

static bool executable(const stdfs::path &file) {
    std::error_code ec;
    const stdfs::perms p = stdfs::status(file, ec).permissions();
    if (ec)
        return false;
    return (p & (stdfs::perms::owner_exec | stdfs::perms::group_exec | stdfs::perms::others_exec)) != stdfs::perms::none;
}

// A name in the same folder that no other start picks at the same moment.
static stdfs::path temporaryBeside(const stdfs::path &target) {
    std::random_device random;
    return target.parent_path() / (target.filename().string() + ".new-" + std::to_string(random()));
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

Preparation prepareUserProgramFolder(const std::string &installedProgramFile, const std::string &userFolder) {
    Preparation result;
    const stdfs::path program(installedProgramFile);
    const stdfs::path installedFolder = program.parent_path();
    const stdfs::path target(userFolder);
    result.programFile = (target / program.filename()).string();

    std::error_code ec;
    stdfs::create_directories(target, ec);
    if (!stdfs::is_directory(target, ec)) {
        result.problems.push_back("Cannot create folder " + userFolder);
        return result;
    }

    const std::string marker = stdfs::path(markerPath(installedProgramFile)).filename().string();
    stdfs::directory_iterator it(installedFolder, ec);
    if (ec) {
        result.problems.push_back("Cannot read folder " + installedFolder.string());
        return result;
    }
    for (; it != stdfs::directory_iterator(); it.increment(ec)) {
        const stdfs::path from = it->path();
        const std::string name = from.filename().string();
        std::error_code entryError;
        if (name == program.filename().string() || name == marker || !it->is_regular_file(entryError))
            continue;
        const stdfs::path to = target / name;
        if (executable(from)) {
            if (!linkProgram(from, to))
                result.problems.push_back("Cannot link " + to.string() + " to " + from.string());
        } else if (!stdfs::exists(stdfs::symlink_status(to, entryError))) {
            if (!copyWhole(from, to))
                result.problems.push_back("Cannot copy " + from.string() + " to " + to.string());
        }
    }
    if (ec)
        result.problems.push_back("Cannot read folder " + installedFolder.string());
    return result;
}

} // namespace dg::userfolder
