#include "platform/user_program_folder.h"

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "platform/paths.h"
#include "platform/user_program_folder_detail.h"

namespace stdfs = std::filesystem;

namespace dg::userfolder {

using detail::fsPath;
using detail::utf8Text;

std::string markerPath(const std::string &programFile) {
    const stdfs::path p = fsPath(programFile);
    return utf8Text(p.parent_path() / p.stem()) + ".installed";
}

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
    stdfs::rename(temporary, to, ec);
    if (ec) {
        std::error_code ignored;
        stdfs::remove(temporary, ignored);
        return false;
    }
    return true;
}

detail::ShippedRecord detail::readShippedRecord(const stdfs::path &userFolder) {
    ShippedRecord record;
    std::ifstream in(userFolder / shippedRecordName, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // "<fingerprint or own> <file name>"
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos || blank == 0 || blank + 1 == line.size())
            continue;
        record.entries[line.substr(blank + 1)] = line.substr(0, blank);
    }
    return record;
}

bool detail::writeShippedRecord(const stdfs::path &userFolder, const ShippedRecord &record) {
    std::random_device random;
    const stdfs::path target = userFolder / shippedRecordName;
    stdfs::path temporary = target;
    temporary += ".new-" + std::to_string(random());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "# The programs that Dungeon Generator copied here, so that it replaces a copy\r\n"
               "# only while nobody changed it: fingerprint (or \"own\") and file name.\r\n";
        for (const auto &[name, mark] : record.entries)
            out << mark << ' ' << name << "\r\n";
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            stdfs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    stdfs::rename(temporary, target, ec);
    if (ec) {
        std::error_code ignored;
        stdfs::remove(temporary, ignored);
        return false;
    }
    return true;
}

std::string detail::fingerprint(const stdfs::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {};
    std::uint64_t hash = 14695981039346656037ULL;
    std::uint64_t size = 0;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ULL;
        }
        size += static_cast<std::uint64_t>(n);
    }
    if (in.bad())
        return {};
    std::ostringstream text;
    text << size << ':' << std::hex << hash;
    return text.str();
}

// The console companion of a program file: "<name>-cli" and the same extension. It
// needs the installed program's DLLs and runs from the installed folder.
static std::string companionName(const stdfs::path &program) {
    return utf8Text(program.stem()) + "-cli" + utf8Text(program.extension());
}

Preparation prepareUserProgramFolder(const std::string &installedProgramFile, const std::string &userFolder) {
    Preparation result;
    const stdfs::path program = fsPath(installedProgramFile);
    const stdfs::path installedFolder = program.parent_path();
    const stdfs::path target = fsPath(userFolder);
    result.programFile = utf8Text(target / program.filename());

    std::error_code ec;
    stdfs::create_directories(target, ec);
    if (!stdfs::is_directory(target, ec)) {
        result.problems.push_back(
            {DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot create folder %1"), {userFolder}});
        return result;
    }

    // One start at a time brings the folder up to date.
    const detail::FolderLock lock(target);
    detail::ShippedRecord record = detail::readShippedRecord(target);

    const std::string marker = utf8Text(fsPath(markerPath(installedProgramFile)).filename());
    const std::string companion = path::asciiLower(companionName(program));
    stdfs::directory_iterator it(installedFolder, ec);
    if (ec) {
        result.problems.push_back(
            {DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot read folder %1"), {utf8Text(installedFolder)}});
        return result;
    }
    for (; it != stdfs::directory_iterator(); it.increment(ec)) {
        const stdfs::path from = it->path();
        const std::string name = utf8Text(from.filename());
        std::error_code entryError;
        if (name == utf8Text(program.filename()) || name == marker || path::asciiLower(name) == companion ||
            detail::ownFile(from) || !it->is_regular_file(entryError))
            continue;
        const stdfs::path to = target / name;
        if (detail::executable(from)) {
            if (!detail::linkProgram(from, to, record))
                result.problems.push_back({DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot link %1 to %2"),
                                           {utf8Text(to), utf8Text(from)}});
        } else if (!stdfs::exists(stdfs::symlink_status(to, entryError))) {
            if (!detail::copyWhole(from, to))
                result.problems.push_back({DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot copy %1 to %2"),
                                           {utf8Text(from), utf8Text(to)}});
        }
    }
    if (ec)
        result.problems.push_back(
            {DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot read folder %1"), {utf8Text(installedFolder)}});
    else
        detail::removeDanglingLinks(installedFolder, target, result.problems);
    if (record.changed && !detail::writeShippedRecord(target, record))
        result.problems.push_back({DG_TRANSLATE_NOOP("UserProgramFolder", "Cannot write %1"),
                                   {utf8Text(target / detail::shippedRecordName)}});
    return result;
}

std::optional<Preparation> prepareProgramFile(const std::string &ownProgramFile) {
    if (!isInstalled(ownProgramFile))
        return std::nullopt;
    return prepareUserProgramFolder(ownProgramFile, userProgramFolderHere());
}

} // namespace dg::userfolder
