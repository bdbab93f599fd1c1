// dungeon-demo: the small generator that ships with Dungeon Generator, so that a
// whole generation runs out of the box.
//
//   dungeon-demo "<base>" <cells> "<cell name>" [-t] [-m] [-c] [-nt] [-l N] [-sl N]
//
// Run in the output folder, it reads dungeon-demo.ini there and writes one
// <base>NNN.txt map per level, seedhold.dat, the list file and, last, the batch
// file that assembles the levels into <base>.esp with demo-assemble.

#include "dungeon_map.hpp"
#include "text_files.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* programName = "dungeon-demo";
constexpr const char* iniFileName = "dungeon-demo.ini";
constexpr const char* seedFileName = "seedhold.dat";
constexpr const char* assemblerName = "demo-assemble";

constexpr int maxCells = 99;
constexpr int maxLevels = 1000;
constexpr int maxStartLevel = 9999;
constexpr int maxDelayMs = 3600 * 1000;
constexpr int maxExtraFiles = 99999;  // their numbers have five digits

// Exit codes: 1 when a file cannot be written, 2 for bad arguments or settings.
constexpr int exitWriteFailed = 1;
constexpr int exitBadInput = 2;

struct Arguments {
    std::string base;
    std::string cellName;
    demo::MapOptions map;
    int levels = 1;
    int startLevel = 0;
};

struct Settings {
    std::string batchFile = "run_it.bat";
    std::string listFile = "list.txt";
    bool deleteTemps = false;
    // Keys of the [demo] section, for tests and benchmarks.
    int levelDelayMs = 0;
    int extraTxtFiles = 0;
    int batchDelayMs = 0;
    bool skipBatch = false;
    bool keepTemps = false;
    int assembleDelayMs = 0;
};

const char* usage()
{
    return "usage: dungeon-demo \"<base>\" <cells 1-99> \"<cell name>\""
           " [-t] [-m] [-c] [-nt] [-l <levels 1-1000>] [-sl <start level 0-9999>]";
}

std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string trim(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

bool hasControlCharacter(const std::string& text)
{
    for (unsigned char c : text)
        if (c < ' ' || c == 0x7F)
            return true;
    return false;
}

// The base name becomes part of file names in the current folder, so it may
// not reach into another folder.
std::string checkBaseName(const std::string& base)
{
    if (base.empty())
        return "the output base name is empty";
    if (hasControlCharacter(base))
        return "the output base name holds a control character";
#ifdef _WIN32
    if (base.find_first_of("/\\:") != std::string::npos)
#else
    if (base.find('/') != std::string::npos)
#endif
        return "the output base name holds a folder separator: " + base;
    return {};
}

std::optional<Arguments> parseArguments(const std::vector<std::string>& args, std::string& error)
{
    if (args.size() < 3) {
        error = "too few arguments";
        return std::nullopt;
    }
    Arguments parsed;
    parsed.base = args[0];
    error = checkBaseName(parsed.base);
    if (!error.empty())
        return std::nullopt;
    const auto cells = demo::parseNumber(args[1], 1, maxCells);
    if (!cells) {
        error = "the number of cells must be 1 to 99, not \"" + args[1] + "\"";
        return std::nullopt;
    }
    parsed.map.cells = *cells;
    parsed.cellName = args[2];

    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::string option = lowerAscii(args[i]);
        if (option == "-t") {
            parsed.map.treasure = false;
        } else if (option == "-m") {
            parsed.map.monsters = false;
        } else if (option == "-c") {
            parsed.map.clutter = false;
        } else if (option == "-nt") {
            parsed.map.twisty = false;
        } else if (option == "-l" || option == "-sl") {
            const bool levels = option == "-l";
            if (i + 1 >= args.size()) {
                error = args[i] + " needs a number";
                return std::nullopt;
            }
            const auto value = levels ? demo::parseNumber(args[i + 1], 1, maxLevels)
                                      : demo::parseNumber(args[i + 1], 0, maxStartLevel);
            if (!value) {
                error = args[i] + (levels ? " takes 1 to 1000" : " takes 0 to 9999") + ", not \""
                        + args[i + 1] + "\"";
                return std::nullopt;
            }
            (levels ? parsed.levels : parsed.startLevel) = *value;
            ++i;
        } else {
            error = "unknown argument \"" + args[i] + "\"";
            return std::nullopt;
        }
    }
    return parsed;
}

// dungeon-demo.ini is read as plain text: [section] lines, key=value lines and
// bare keys, letter case ignored, ';' or '#' starting a comment line. The file
// names are taken from any section, the last one winning, because the front end
// looks for them that way too; delete_temps counts in [files] only.
std::optional<Settings> readSettings(const fs::path& iniPath, std::string& error)
{
    Settings settings;
    const auto text = demo::readFile(iniPath);
    if (!text)
        return settings;  // run with the defaults, as a generator without settings

    std::string section;
    for (const std::string& rawLine : demo::splitLines(*text)) {
        const std::string line = trim(rawLine);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            section = lowerAscii(trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        const auto equals = line.find('=');
        const std::string key = lowerAscii(trim(line.substr(0, equals)));
        const std::string value = equals == std::string::npos ? std::string() : trim(line.substr(equals + 1));

        if (key == "out_bat_file") {
            settings.batchFile = value;
        } else if (key == "out_list_file") {
            settings.listFile = value;
        } else if (key == "delete_temps" && section == "files") {
            settings.deleteTemps = true;
        } else if (section == "demo") {
            struct NumberKey {
                const char* name;
                int max;
                int* target;
            };
            int skipBatch = settings.skipBatch ? 1 : 0;
            int keepTemps = settings.keepTemps ? 1 : 0;
            const NumberKey keys[] = {
                {"level_delay_ms", maxDelayMs, &settings.levelDelayMs},
                {"extra_txt_files", maxExtraFiles, &settings.extraTxtFiles},
                {"batch_delay_ms", maxDelayMs, &settings.batchDelayMs},
                {"skip_batch", 1, &skipBatch},
                {"keep_temps", 1, &keepTemps},
                {"assemble_delay_ms", maxDelayMs, &settings.assembleDelayMs},
            };
            for (const NumberKey& k : keys) {
                if (key != k.name)
                    continue;
                // An empty value leaves the default.
                const auto number = value.empty() ? std::optional<int>(0) : demo::parseNumber(value, 0, k.max);
                if (!number) {
                    error = std::string(iniFileName) + ": " + k.name + " takes 0 to " + std::to_string(k.max)
                            + ", not \"" + value + "\"";
                    return std::nullopt;
                }
                *k.target = *number;
            }
            settings.skipBatch = skipBatch != 0;
            settings.keepTemps = keepTemps != 0;
        }
    }
    if (settings.batchFile.empty() || settings.listFile.empty()) {
        error = std::string(iniFileName) + ": out_bat_file and out_list_file must not be empty";
        return std::nullopt;
    }
    return settings;
}

std::string levelFileName(const std::string& base, int level)
{
    char number[16];
    std::snprintf(number, sizeof number, "%03d", level);
    return base + number + ".txt";
}

std::string extraFileName(const std::string& base, int index)
{
    char number[16];
    std::snprintf(number, sizeof number, "%05d", index);
    return base + "_extra_" + number + ".txt";
}

std::string printable(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F)
            c = '?';
    return shown;
}

#ifdef _WIN32
constexpr const char* batchLineEnd = "\r\n";

// cmd takes everything inside double quotes literally except '%'.
std::string quote(const std::string& text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

bool isAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// The short (8.3) form of an existing file's or folder's whole path, in UTF-8; empty
// where the file system keeps none.
std::string shortForm(const fs::path& file)
{
    std::error_code ec;
    const std::wstring full = fs::absolute(file, ec).wstring();
    if (ec)
        return {};
    const DWORD size = ::GetShortPathNameW(full.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::wstring buffer(size, L'\0');
    const DWORD n = ::GetShortPathNameW(full.c_str(), buffer.data(), size);
    if (n == 0 || n >= size)
        return {};
    buffer.resize(n);
    return demo::utf8FromPath(fs::path(buffer));
}

// How the batch file names the files it works on. cmd reads a batch file in its
// console's code page, which is neither UTF-8 nor known when the file is written: a
// name in ASCII is written as it is, any other by its short form where that is ASCII,
// which every code page reads alike. Where the file system keeps no such form (short
// names turned off for the drive), the name goes in UTF-8 and the batch file tells cmd
// so (chcp 65001) before its first line that names a file.
class CmdNames {
public:
    // An existing file or folder, named by its UTF-8 path relative to the current folder.
    std::string name(const std::string& utf8Path)
    {
        if (isAscii(utf8Path))
            return quote(utf8Path);
        std::string shortName = shortForm(demo::pathFromUtf8(utf8Path));
        if (!shortName.empty() && isAscii(shortName)) {
            // Relative to the folder the batch file works in, where that is in the path.
            const std::string folder = shortForm(fs::current_path()) + '\\';
            if (folder.size() > 1 && shortName.size() > folder.size() && shortName.compare(0, folder.size(), folder) == 0)
                shortName.erase(0, folder.size());
            return quote(shortName);
        }
        utf8_ = true;
        return quote(utf8Path);
    }
    bool utf8() const { return utf8_; }

private:
    bool utf8_ = false;
};
#else
constexpr const char* batchLineEnd = "\n";

// Single quotes keep everything literal in sh; a quote itself is closed,
// escaped and reopened.
std::string quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + '\'';
}
#endif

// Lines of "<command> <name> <name> ..." kept short enough for any shell.
void appendDeleteLines(std::string& batch, const std::vector<std::string>& quotedNames)
{
#ifdef _WIN32
    const std::string command = "del /q";
#else
    const std::string command = "rm -f --";
#endif
    constexpr std::size_t maxLine = 2000;
    std::string line;
    for (const std::string& name : quotedNames) {
        if (!line.empty() && line.size() + name.size() + 1 > maxLine) {
            batch += line + batchLineEnd;
            line.clear();
        }
        if (line.empty())
            line = command;
        line += ' ' + name;
    }
    if (!line.empty())
        batch += line + batchLineEnd;
}

// The batch file runs in the output folder with the program folder on the
// search path, which is how it finds demo-assemble by its bare name. It is
// written last, when every file it names exists but the output file.
std::string batchText(const Arguments& args, const Settings& settings, const std::vector<std::string>& levelFiles)
{
    std::string assemble = assemblerName;
    if (settings.assembleDelayMs > 0)
        assemble += " --delay-ms " + std::to_string(settings.assembleDelayMs);

    std::string batch;
#ifdef _WIN32
    CmdNames names;
    // The output file does not exist yet, so it has no short form: a name outside
    // ASCII reaches the assembler as the hexadecimal digits of its UTF-8 bytes.
    const std::string outputName = args.base + ".esp";
    if (isAscii(outputName))
        assemble += " -- " + quote(outputName) + ' ';
    else
        assemble += " --output-name-hex " + demo::toHex(outputName) + " -- ";
    assemble += names.name(demo::utf8FromPath(fs::path(settings.listFile)));

    std::string body;
    // A plain cd does not switch drives, so the batch makes sure by itself
    // that it works in the folder it was written for.
    body += "cd /d " + names.name(demo::utf8FromPath(fs::current_path())) + batchLineEnd;
    body += "if errorlevel 1 exit /b 1" + std::string(batchLineEnd);
    body += assemble + batchLineEnd;
    body += std::string("if errorlevel 1 exit /b 1") + batchLineEnd;
    if (settings.deleteTemps && !settings.keepTemps) {
        std::vector<std::string> quoted;
        for (const std::string& name : levelFiles)
            quoted.push_back(names.name(name));
        appendDeleteLines(body, quoted);
        if (settings.extraTxtFiles > 0) {
            if (isAscii(args.base)) {
                appendDeleteLines(body, {quote(args.base + "_extra_?????.txt")});
            } else {
                // A pattern would have to hold the letters that only the short forms avoid.
                quoted.clear();
                for (int i = 1; i <= settings.extraTxtFiles; ++i)
                    quoted.push_back(names.name(extraFileName(args.base, i)));
                appendDeleteLines(body, quoted);
            }
        }
    }
    batch += std::string("@echo off") + batchLineEnd;
    batch += std::string("rem Assembles the demo levels, then tidies up.") + batchLineEnd;
    // The system's own chcp, whatever the search path holds.
    if (names.utf8())
        batch += std::string("\"%SystemRoot%\\system32\\chcp.com\" 65001 >nul") + batchLineEnd;
    batch += body;
#else
    assemble += " -- " + quote(args.base + ".esp") + ' ' + quote(settings.listFile);
    batch += std::string("# Assembles the demo levels, then tidies up.") + batchLineEnd;
    batch += assemble + " || exit 1" + batchLineEnd;
    if (settings.deleteTemps && !settings.keepTemps) {
        std::vector<std::string> names;
        for (const std::string& name : levelFiles)
            names.push_back(quote(name));
        appendDeleteLines(batch, names);
        if (settings.extraTxtFiles > 0)
            appendDeleteLines(batch, {quote(args.base) + "_extra_[0-9][0-9][0-9][0-9][0-9].txt"});
    }
#endif
    return batch;
}

void pause(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The batch and list file may name a sub-folder of the current folder.
std::string writeInFolder(const fs::path& path, const std::string& contents)
{
    if (path.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
    }
    return demo::writeFileWhole(path, contents);
}

int generate(const Arguments& args, const Settings& settings)
{
    const std::uint64_t seed = demo::seedFromCellName(args.cellName);
    std::vector<std::string> levelFiles;
    for (int i = 0; i < args.levels; ++i) {
        if (i > 0)
            pause(settings.levelDelayMs);
        const int level = args.startLevel + i;
        std::vector<std::string> lines = demo::generateLevelMap(seed, level, args.map);
        const int cells = args.map.cells;
        lines.insert(lines.begin(), "Demo dungeon \"" + printable(args.cellName) + "\", level " + std::to_string(level)
                                        + ", " + std::to_string(cells) + "x" + std::to_string(cells) + " cells");
        levelFiles.push_back(levelFileName(args.base, level));
        const std::string error = demo::writeFileWhole(demo::pathFromUtf8(levelFiles.back()), demo::joinCrLf(lines));
        if (!error.empty()) {
            std::cerr << programName << ": " << error << '\n';
            return exitWriteFailed;
        }
        // Progress, as generators print it: seen when the process is shown.
        std::cout << "Level " << level << ": " << levelFiles.back() << std::endl;
    }

    for (int i = 1; i <= settings.extraTxtFiles; ++i) {
        const std::string name = extraFileName(args.base, i);
        const std::string error =
            demo::writeFileWhole(demo::pathFromUtf8(name), demo::joinCrLf({"Extra file " + std::to_string(i)}));
        if (!error.empty()) {
            std::cerr << programName << ": " << error << '\n';
            return exitWriteFailed;
        }
    }

    std::string error = demo::writeFileWhole(seedFileName, demo::joinCrLf({std::to_string(seed)}));
    if (error.empty())
        error = writeInFolder(settings.listFile, demo::joinCrLf(levelFiles));
    if (error.empty() && !settings.skipBatch) {
        pause(settings.batchDelayMs);
        error = writeInFolder(settings.batchFile, batchText(args, settings, levelFiles));
    }
    if (!error.empty()) {
        std::cerr << programName << ": " << error << '\n';
        return exitWriteFailed;
    }
    std::cout << "Wrote " << levelFiles.size() << " levels and the list file " << settings.listFile
              << std::endl;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    int badArgument = 0;
    const auto given = demo::programArguments(argc, argv, badArgument);
    if (!given) {
        // Half of a surrogate pair: no file, on any system, is named by it.
        std::cerr << programName << ": argument " << badArgument
                  << " holds no text that a file can be named with (half of a UTF-16 surrogate pair)\n";
        return exitBadInput;
    }
    const auto args = parseArguments(*given, error);
    if (!args) {
        std::cerr << programName << ": " << error << '\n' << usage() << '\n';
        return exitBadInput;
    }
    const auto settings = readSettings(iniFileName, error);
    if (!settings) {
        std::cerr << programName << ": " << error << '\n';
        return exitBadInput;
    }
    try {
        return generate(*args, *settings);
    } catch (const std::exception& e) {
        std::cerr << programName << ": " << e.what() << '\n';
        return exitWriteFailed;
    }
}
