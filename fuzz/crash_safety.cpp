// Crash safety: kills a writer at random moments and counts what it leaves behind.
//
//   crash_safety [--kills N] [--mode MODE] [--size BYTES] [--seed S]
//
//   crash_safety ... --other-user
//
// Each round puts the old contents in place, starts a writer process that replaces
// them with new contents, kills it (SIGKILL) at a random moment within the time one
// whole write takes, and looks at the file twice: its bytes on the disk, and what the
// program reads (readFile, which completes a write in place that was cut short): old,
// new, mixed (anything else) or missing. It also counts the temporary files the
// killed writers left and how many of them the program's sweep
// (removeAbandonedTemporaries) then removed, and the journals of writes in place that
// were still there after the read.
//
// Modes:
//   file      writeFileAtomic of whole contents (the settings file, style inifile)
//   ini       a value written through the INI store into a UTF-16 settings file
//   copy      copyFile (the style inifile copied into the output folder)
//   pieces    writeFileAtomic of contents given piece by piece, 64 KB at a time (the
//             wrapped batch file, copied through from the generator's)
//   in-place  writeFileInPlace, the write that keeps the file (another user's file
//             in a shared folder), with its journal
// --other-user (as root): the file is root's, writable by all, in a folder writable
// by all, and the writer runs as the user nobody, so that file and ini take the path
// of a real shared program folder: written in place, the owner kept.
// Exit status 1 when the program read a mixed or missing file or litter was left.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <grp.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/files.h"
#include "settings/ini_file.h"
#include "text/text_encoding.h"

namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    int kills = 1000;
    std::string mode = "file";
    std::size_t size = 1 << 20;
    unsigned seed = 1;
    bool otherUser = false;
};

// The bytes on the disk, as they are (readFile would complete a write cut short).
std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int namesWith(const std::string &folder, const std::string &mark) {
    int n = 0;
    for (const auto &entry : stdfs::directory_iterator(folder))
        if (entry.path().filename().string().find(mark) != std::string::npos)
            ++n;
    return n;
}

int temporariesIn(const std::string &folder) { return namesWith(folder, ".tmp"); }
int journalsIn(const std::string &folder) { return namesWith(folder, ".~dgjournal"); }

struct Tally {
    int oldCount = 0, newCount = 0, mixed = 0, missing = 0;
    void count(const std::optional<std::string> &now, const std::string &oldBytes, const std::string &newBytes) {
        if (!now)
            ++missing;
        else if (*now == oldBytes)
            ++oldCount;
        else if (*now == newBytes)
            ++newCount;
        else
            ++mixed;
    }
};

std::string utf16Settings(std::size_t size, char fill) {
    std::string text = "[settings]\r\nflagT=1\r\n";
    for (int i = 0; text.size() < size / 2; ++i)
        text += "[style" + std::to_string(i) + "]\r\nprogram=" + std::string(40, fill) + "\r\ninifile=x.ini\r\n";
    return dg::text::encodeFile(text, dg::text::FileEncoding::Utf16Le);
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    for (int i = 1; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--other-user") {
            o.otherUser = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n", flag.c_str());
            return 2;
        }
        if (flag == "--kills")
            o.kills = std::atoi(argv[i + 1]);
        else if (flag == "--mode")
            o.mode = argv[i + 1];
        else if (flag == "--size")
            o.size = static_cast<std::size_t>(std::atoll(argv[i + 1]));
        else if (flag == "--seed")
            o.seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: crash_safety [--kills N] [--mode file|ini|copy|pieces|in-place] [--size BYTES] "
                                 "[--seed S] [--other-user]\n");
            return 2;
        }
    }
    if (o.mode != "file" && o.mode != "ini" && o.mode != "copy" && o.mode != "pieces" && o.mode != "in-place") {
        std::fprintf(stderr, "unknown mode %s\n", o.mode.c_str());
        return 2;
    }

    if (o.otherUser && ::geteuid() != 0) {
        std::fprintf(stderr, "--other-user needs root\n");
        return 2;
    }
    char pattern[] = "/tmp/dg-crash-XXXXXX";
    if (!::mkdtemp(pattern))
        return 2;
    const std::string folder = pattern;
    if (o.otherUser)
        ::chmod(folder.c_str(), 0777);
    const std::string target = folder + "/dungeon-generator.ini";
    const std::string source = folder + "/source.ini";

    // Old and new contents differ in every byte and in size (the new one shorter, so
    // that a write cut short would show stale old bytes at the end).
    std::string oldBytes, newBytes;
    if (o.mode == "ini") {
        oldBytes = utf16Settings(o.size, 'o');
        dg::ini::IniText text(oldBytes);
        text.eraseSection("style0");
        newBytes = text.bytes();
    } else {
        oldBytes.assign(o.size, 'o');
        newBytes.assign(o.size - o.size / 8, 'n');
    }
    const auto reset = [&] {
        std::FILE *f = std::fopen(target.c_str(), "wb");
        std::fwrite(oldBytes.data(), 1, oldBytes.size(), f);
        std::fclose(f);
        if (o.otherUser)
            ::chmod(target.c_str(), 0666);
    };
    // The writer's process: as nobody for --other-user.
    const auto startWriter = [&](const auto &write) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (o.otherUser && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(3);
            ::_exit(write() ? 0 : 1);
        }
        return child;
    };
    if (o.mode == "copy") {
        std::FILE *f = std::fopen(source.c_str(), "wb");
        std::fwrite(newBytes.data(), 1, newBytes.size(), f);
        std::fclose(f);
    }
    const auto write = [&]() -> bool {
        if (o.mode == "file")
            return dg::fs::writeFileAtomic(target, newBytes);
        if (o.mode == "ini") {
            // One change (as each write of the store is one): erasing a style.
            dg::ini::IniFile file(target);
            file.eraseSection("style0");
            return true;
        }
        if (o.mode == "copy")
            return dg::fs::copyFile(source, target);
        if (o.mode == "pieces")
            return dg::fs::writeFileAtomic(target, [&](const dg::fs::ByteSink &sink) {
                for (std::size_t at = 0; at < newBytes.size(); at += 64 * 1024)
                    if (!sink(std::string_view(newBytes).substr(at, 64 * 1024)))
                        return false;
                return true;
            });
        return dg::fs::writeFileInPlace(target, newBytes);
    };

    // How long one whole write takes, so that the kills land all over it.
    std::vector<double> durations;
    for (int i = 0; i < 5; ++i) {
        reset();
        const auto start = Clock::now();
        const pid_t child = startWriter(write);
        int status = 0;
        ::waitpid(child, &status, 0);
        durations.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || readAll(target) != newBytes) {
            std::fprintf(stderr, "the writer does not work here\n");
            return 2;
        }
    }
    std::sort(durations.begin(), durations.end());
    const double window = durations[2] * 1.2;

    std::mt19937 random(o.seed);
    std::uniform_real_distribution<double> moment(0.0, window);
    Tally onDisk, read;
    int litter = 0, swept = 0, journals = 0, ownerLost = 0;
    struct stat before {};
    ::stat(target.c_str(), &before);
    for (int k = 0; k < o.kills; ++k) {
        reset();
        const auto delay = std::chrono::duration<double, std::micro>(moment(random));
        const pid_t child = startWriter(write);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The bytes as they are on the disk, then as the program reads them.
        onDisk.count(stdfs::exists(target) ? std::optional<std::string>(readAll(target)) : std::nullopt, oldBytes,
                     newBytes);
        read.count(dg::fs::readFile(target), oldBytes, newBytes);
        struct stat now {};
        if (::stat(target.c_str(), &now) == 0 && now.st_uid != before.st_uid)
            ++ownerLost;
        journals += journalsIn(folder);
        const int left = temporariesIn(folder);
        litter += left;
        swept += dg::fs::removeAbandonedTemporaries(folder);
    }
    const int remaining = temporariesIn(folder);
    stdfs::remove_all(folder);

    std::printf("mode %s%s, %d kills, %zu bytes, one write takes %.0f us (median of 5)\n", o.mode.c_str(),
                o.otherUser ? " (writer: another user)" : "", o.kills, oldBytes.size(), durations[2]);
    std::printf("| seen | old | new | mixed | missing |\n|---|---|---|---|---|\n");
    std::printf("| on the disk | %d | %d | %d | %d |\n", onDisk.oldCount, onDisk.newCount, onDisk.mixed, onDisk.missing);
    std::printf("| read | %d | %d | %d | %d |\n", read.oldCount, read.newCount, read.mixed, read.missing);
    std::printf("temporary files left by kills %d, removed by the sweep %d, left after it %d; journals left after "
                "the read %d; owner changed %d\n",
                litter, swept, remaining, journals, ownerLost);
    return read.mixed > 0 || read.missing > 0 || remaining > 0 || swept != litter || journals > 0 ||
                   (o.otherUser && ownerLost > 0)
               ? 1
               : 0;
}
