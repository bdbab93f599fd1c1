// The per-user program folder on Windows: %LOCALAPPDATA%\Dungeon Generator, with copies
// of the installed folder's programs.
#include "platform/user_program_folder.h"

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <system_error>
#include <thread>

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

// A file that no other start may open while this one holds it, gone when it is closed
// (also when the process ends however it ends).
FolderLock::FolderLock(const stdfs::path &userFolder) {
    const std::wstring file = (userFolder / lockFileName).wstring();
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const HANDLE h = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                       nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_held = true;
            return;
        }
        // Another start holds it; or its file is on the way out (access is denied to
        // a file whose deletion is pending), which takes a moment at most.
        const DWORD error = ::GetLastError();
        const auto waited = std::chrono::steady_clock::now() - start;
        if (!(error == ERROR_SHARING_VIOLATION && waited < std::chrono::seconds(60)) &&
            !(error == ERROR_ACCESS_DENIED && waited < std::chrono::seconds(2)))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

FolderLock::~FolderLock() {
    if (m_held)
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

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
// into the user's folder. A newer installed program replaces the copy only while the
// copy is the one the program made (its fingerprint in the record); a file of that
// name that the user put there or changed is the user's, and stays.
static bool sameSizeAndTime(const stdfs::path &a, const stdfs::path &b) {
    std::error_code e1, e2, e3, e4;
    return stdfs::file_size(a, e1) == stdfs::file_size(b, e2) && !e1 && !e2 &&
           stdfs::last_write_time(a, e3) == stdfs::last_write_time(b, e4) && !e3 && !e4;
}

static bool copyAndRecord(const stdfs::path &from, const stdfs::path &to, ShippedRecord &record) {
    if (!copyWhole(from, to))
        return false;
    std::error_code ec;
    stdfs::last_write_time(to, stdfs::last_write_time(from, ec), ec);
    record.entries[utf8Text(to.filename())] = fingerprint(to);
    record.changed = true;
    return true;
}

bool linkProgram(const stdfs::path &from, const stdfs::path &to, ShippedRecord &record) {
    std::error_code ec;
    const std::string name = utf8Text(to.filename());
    const auto entry = record.entries.find(name);
    if (!stdfs::exists(stdfs::symlink_status(to, ec)))
        return copyAndRecord(from, to, record);
    if (!stdfs::is_regular_file(to, ec))
        return true; // a folder or the like of the user's: theirs
    // The copy made from this very installed file (copies keep its time).
    if (entry != record.entries.end() && entry->second != ownMark && sameSizeAndTime(from, to))
        return true;
    if (entry != record.entries.end() && entry->second == ownMark)
        return true;
    const std::string copy = fingerprint(to);
    if (copy.empty())
        return true; // unreadable: nothing is replaced on a guess
    if (entry != record.entries.end() && copy == entry->second)
        return copyAndRecord(from, to, record); // the earlier shipped copy, unchanged
    if (copy == fingerprint(from)) {
        // The same bytes as the installed program: as good as a copy of the program's.
        stdfs::last_write_time(to, stdfs::last_write_time(from, ec), ec);
        record.entries[name] = copy;
        record.changed = true;
        return true;
    }
    // The user's own file (or a copy of an earlier version that kept no record): kept,
    // and not looked at again while it is there.
    record.entries[name] = ownMark;
    record.changed = true;
    return true;
}

// The user's folder holds copies, not links: none dangles.
void removeDanglingLinks(const stdfs::path &, const stdfs::path &, std::vector<Message> &) {}

} // namespace detail

} // namespace dg::userfolder
