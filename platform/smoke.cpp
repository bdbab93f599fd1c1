// A quick check of the platform functions on the system they were built for: each one
// runs once in a scratch folder and the last line counts what passed. Built with the
// core alone (DG_CORE_ONLY), so it needs nothing but the core to run on a new system.
//
//   dg-platform-smoke              runs the checks
//   dg-platform-smoke --touch F    writes the file F (the started process of a check)
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace stdfs = std::filesystem;
using namespace dg;

// Runs the platform functions against real files and child processes and tallies each result. main
// makes a scratch folder, hands its path to runChecks and turns the failed count into the exit
// code. runChecks is one chain: later checks use the folder and files that earlier ones left, so
// adding, moving or dropping one can break others further down. For the process checks the program
// starts itself with --touch, and appears waits for the file that the child writes.
int passed = 0;
int failed = 0;

void check(bool ok, std::string_view what) {
    std::printf("%s %.*s\n", ok ? "ok    " : "FAILED", static_cast<int>(what.size()), what.data());
    ++(ok ? passed : failed);
}

// A started process runs on its own; give it a while to leave its mark.
bool appears(const std::string &file) {
    // 200 looks 50 ms apart give the child about ten seconds before the check fails.
    for (int i = 0; i < 200; ++i) {
        if (fs::fileExists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void runChecks(const std::string &scratch) {
    const char sep = path::separator();
    const std::string self = fs::programFilePath();
    check(fs::fileExists(self), "programFilePath names this program: " + self);

    // Two new levels, one with a blank, so the paths built on it test blanks too.
    const std::string folder = scratch + sep + "a b" + sep + "c";
    check(fs::forceDirectories(folder), "forceDirectories makes every level");
    check(!fs::fileExists(folder), "fileExists: a folder is no file");

    const std::string ini = folder + sep + "first.ini";
    check(fs::writeFileAtomic(ini, "[s]\r\nk=1\r\n"), "writeFileAtomic creates a file");
    check(fs::writeFileAtomic(ini, "[s]\r\nk=22\r\n"), "writeFileAtomic replaces it");
    // The bytes must match exactly, CRLF included, and 22 in place of 1 shows that the second
    // write took effect.
    check(fs::readFile(ini) == std::optional<std::string>("[s]\r\nk=22\r\n"), "readFile reads the new bytes");
    check(fs::checkWriteAccess(ini) == fs::WriteAccess::Writable, "checkWriteAccess: writable file");
    // With its folder there, an absent file is Missing; with the folder absent too, it is Denied.
    check(fs::checkWriteAccess(folder + sep + "new.ini") == fs::WriteAccess::Missing,
          "checkWriteAccess: new file");
    check(fs::checkWriteAccess(folder + sep + "no" + sep + "new.ini") == fs::WriteAccess::Denied,
          "checkWriteAccess: missing folder");

    const std::string lines = folder + sep + "lines.txt";
    check(fs::saveLines(lines, {"one", "two"}) &&
              fs::loadLines(lines) == std::vector<std::string>{"one", "two"},
          "saveLines and loadLines");

    const std::string copy = folder + sep + "copy.INI";
    check(fs::copyFile(ini, copy) && fs::readFile(copy) == fs::readFile(ini), "copyFile copies");
    // Opening the target for writing first would empty the source here, so the content is read
    // again.
    check(fs::copyFile(ini, ini) && fs::readFile(ini) == std::optional<std::string>("[s]\r\nk=22\r\n"),
          "copyFile onto itself leaves the file");
    check(fs::sameFile(ini, ini) && !fs::sameFile(ini, copy), "sameFile");

    const std::string readOnly = folder + sep + "read-only.ini";
    fs::writeFileAtomic(readOnly, "old");
    stdfs::permissions(readOnly,
                       stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write,
                       stdfs::perm_options::remove);
    check(!fs::writeFileAtomic(readOnly, "new") &&
              fs::readFile(readOnly) == std::optional<std::string>("old"),
          "writeFileAtomic fails on a read-only file");
    // Writable again, since Windows can refuse to delete a read-only file when main clears the
    // scratch folder.
    stdfs::permissions(readOnly, stdfs::perms::owner_write, stdfs::perm_options::add);

    fs::FileCount count;
    count.setMask("*.ini;*.TXT");
    count.setDirectory(folder);
    // first.ini, lines.txt, copy.INI and read-only.ini make 4; lines.txt and copy.INI match only
    // when case is ignored. Another .ini or .txt file made above changes this number.
    check(count.count() == 4, "FileCount counts by mask: " + std::to_string(count.count()));
    check(path::asciiEqualNoCase(fs::currentDir(), folder), "FileCount makes its folder current");
    try {
        fs::setCurrentDir(folder + sep + "missing");
        check(false, "setCurrentDir fails on a missing folder");
    } catch (const fs::IoError &e) {
        check(e.code() == 3 && std::string_view(e.what()) == "I/O error 3",
              std::string("setCurrentDir fails on a missing folder: ") + e.what());
    }

    check(fs::deleteFile(copy) && !fs::fileExists(copy), "deleteFile");
    check(!fs::deleteFile(folder), "deleteFile refuses a folder");

    // Both programs are missing, and the folder decides the code: "c" exists, so 2; "no" does not,
    // so 3.
    check(proc::startProcess(folder + sep + "missing.exe", "", proc::kSwHide) == proc::kFileNotFound,
          "startProcess: missing program is 2");
    check(proc::startProcess(folder + sep + "no" + sep + "missing.exe", "", proc::kSwHide) ==
              proc::kPathNotFound,
          "startProcess: missing folder is 3");

    const std::string touched = folder + sep + "started by program.txt";
    // The path holds blanks, so quotes keep it one argument; split, argc would not be 3 and the
    // child would run the checks itself.
    check(proc::started(proc::startProcess(self, "--touch \"" + touched + "\"", proc::kSwHide)) &&
              appears(touched),
          "startProcess runs a program with a quoted argument");

    // A batch file with a blank in its name, run by the command interpreter.
    const std::string batch = folder + sep + "smoke run.cmd";
    const std::string touchedByBatch = folder + sep + "started by batch.txt";
#ifdef _WIN32
    fs::writeFileAtomic(batch, "@\"" + self + "\" --touch \"" + touchedByBatch + "\"\r\n");
#else
    fs::writeFileAtomic(batch, "'" + self + "' --touch '" + touchedByBatch + "'\n");
#endif
    check(proc::started(proc::startProcess(batch, "", proc::kSwHide)) && appears(touchedByBatch),
          "startProcess runs a batch file");
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--touch")
        return fs::writeFileAtomic(argv[2], "started\r\n") ? 0 : 1;

    std::error_code error;
    const stdfs::path base = stdfs::temp_directory_path(error);
    if (error) {
        std::printf("no temporary folder: %s\n", error.message().c_str());
        return 1;
    }
    const stdfs::path scratch =
        base / ("dg-platform-smoke-" + std::to_string(std::random_device()() % 1000000));
    stdfs::create_directories(scratch);
    // FileCount makes a folder inside scratch current, and Windows does not remove a folder that
    // is current, so main goes back here before the clean-up.
    const stdfs::path previous = stdfs::current_path();

    // The canonical path has its links resolved, so that currentDir can match it in the FileCount
    // check.
    runChecks(stdfs::canonical(scratch).string());

    // Started processes may still hold their files for a moment.
    stdfs::current_path(previous, error);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // With the error argument, a file that cannot be removed neither throws nor alters the result.
    stdfs::remove_all(scratch, error);
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
