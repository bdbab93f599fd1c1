// Crash safety: kills a writer at random moments and counts what it leaves behind.
//
//   crash_safety [--kills N] [--mode MODE] [--size BYTES] [--seed S]
//
// Each round puts the old contents in place, starts a writer process that replaces
// them with new contents, kills it (SIGKILL) at a random moment within the time one
// whole write takes, and looks at the file: old, new, mixed (anything else) or
// missing. It also counts the temporary files the killed writers left and how many of
// them the program's sweep (removeAbandonedTemporaries) then removed.
//
// Modes:
//   file      writeFileAtomic of whole contents (the settings file, style inifile)
//   ini       a value written through the INI store into a UTF-16 settings file
//   copy      copyFile (the style inifile copied into the output folder)
//   in-place  writeFileInPlace, the write that a folder without room for a temporary
//             file would need: shows why that case now fails instead
// Exit status 1 when an atomic mode saw a mixed or missing file or left litter.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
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
};

std::string readAll(const std::string &path) { return dg::fs::readFile(path).value_or(std::string()); }

int temporariesIn(const std::string &folder) {
    int n = 0;
    for (const auto &entry : stdfs::directory_iterator(folder))
        if (entry.path().filename().string().find(".~dg") != std::string::npos)
            ++n;
    return n;
}

std::string utf16Settings(std::size_t size, char fill) {
    std::string text = "[settings]\r\nflagT=1\r\n";
    for (int i = 0; text.size() < size / 2; ++i)
        text += "[style" + std::to_string(i) + "]\r\nprogram=" + std::string(40, fill) + "\r\ninifile=x.ini\r\n";
    return dg::text::encodeFile(text, dg::text::FileEncoding::Utf16Le);
}

} // namespace

int main(int argc, char **argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--kills")
            o.kills = std::atoi(argv[i + 1]);
        else if (flag == "--mode")
            o.mode = argv[i + 1];
        else if (flag == "--size")
            o.size = static_cast<std::size_t>(std::atoll(argv[i + 1]));
        else if (flag == "--seed")
            o.seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: crash_safety [--kills N] [--mode file|ini|copy|in-place] [--size BYTES]\n");
            return 2;
        }
    }
    if (o.mode != "file" && o.mode != "ini" && o.mode != "copy" && o.mode != "in-place") {
        std::fprintf(stderr, "unknown mode %s\n", o.mode.c_str());
        return 2;
    }

    char pattern[] = "/tmp/dg-crash-XXXXXX";
    if (!::mkdtemp(pattern))
        return 2;
    const std::string folder = pattern;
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
        return dg::fs::writeFileInPlace(target, newBytes);
    };

    // How long one whole write takes, so that the kills land all over it.
    std::vector<double> durations;
    for (int i = 0; i < 5; ++i) {
        reset();
        const auto start = Clock::now();
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(write() ? 0 : 1);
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
    int oldCount = 0, newCount = 0, mixed = 0, missing = 0, litter = 0, swept = 0;
    for (int k = 0; k < o.kills; ++k) {
        reset();
        const auto delay = std::chrono::duration<double, std::micro>(moment(random));
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(write() ? 0 : 1);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        if (!stdfs::exists(target)) {
            ++missing;
        } else {
            const std::string now = readAll(target);
            if (now == oldBytes)
                ++oldCount;
            else if (now == newBytes)
                ++newCount;
            else
                ++mixed;
        }
        const int left = temporariesIn(folder);
        litter += left;
        swept += dg::fs::removeAbandonedTemporaries(folder);
    }
    const int remaining = temporariesIn(folder);
    stdfs::remove_all(folder);

    std::printf("mode %s, %d kills, %zu bytes, one write takes %.0f us (median of 5)\n", o.mode.c_str(), o.kills,
                oldBytes.size(), durations[2]);
    std::printf("| old | new | mixed | missing | temporary files left by kills | removed by the sweep | left after it |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    std::printf("| %d | %d | %d | %d | %d | %d | %d |\n", oldCount, newCount, mixed, missing, litter, swept,
                remaining);
    const bool atomic = o.mode != "in-place";
    return atomic && (mixed > 0 || missing > 0 || remaining > 0 || swept != litter) ? 1 : 0;
}
