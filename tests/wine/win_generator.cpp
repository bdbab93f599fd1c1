// wingen.exe: a small Windows test generator, run through Wine by the run tests.
//
//   wingen.exe "<base>" <cells> "<cell name>" [switches]
//
// It logs its command line, its arguments and its current folder to wingen.log, reads
// wingen.ini in the current folder (out_bat_file, out_list_file, delete_temps, and test
// keys of its own: upper_names=1 writes every name in capitals, hold_until=<file>
// waits for that file before it writes anything, fail_with=<status> writes a line to
// its standard error and ends with that status at once), writes one <base>NNN.txt per level
// (-l N, default 1), seedhold.dat, the list file and, last, a cmd batch file that
// assembles the levels into <base>.esp with winasm.exe, found on the search path, and
// deletes the level files when delete_temps is set.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring &w) {
    if (w.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

std::string upper(std::string s) {
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s) {
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string trim(const std::string &s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool writeFile(const std::string &name, const std::string &text) {
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << text;
    return bool(f);
}

bool exists(const std::string &name) {
    return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    wchar_t cwd[MAX_PATH * 4];
    GetCurrentDirectoryW(MAX_PATH * 4, cwd);
    std::ostringstream log;
    log << "CMDLINE=" << utf8(GetCommandLineW()) << "\n";
    log << "CWD=" << utf8(cwd) << "\n";
    for (int i = 1; i < argc; ++i)
        log << "ARG=" << utf8(argv[i]) << "\n";
    writeFile("wingen.log", log.str());
    if (argc < 4)
        return 2;

    std::string base = utf8(argv[1]);
    int levels = 1;
    for (int i = 4; i + 1 < argc; ++i)
        if (std::wstring(argv[i]) == L"-l")
            levels = _wtoi(argv[i + 1]);

    std::string batchFile = "run_it.bat", listFile = "list.txt", holdUntil, failWith;
    bool deleteTemps = false, upperNames = false;
    std::ifstream ini("wingen.ini", std::ios::binary);
    for (std::string line; std::getline(ini, line);) {
        line = trim(line);
        const std::string key = lower(line.substr(0, line.find('=')));
        const std::string value =
            line.find('=') == std::string::npos ? "" : trim(line.substr(line.find('=') + 1));
        if (key == "out_bat_file")
            batchFile = value;
        else if (key == "out_list_file")
            listFile = value;
        else if (key == "delete_temps")
            deleteTemps = true;
        else if (key == "upper_names")
            upperNames = value == "1";
        else if (key == "hold_until")
            holdUntil = value;
        else if (key == "fail_with")
            failWith = value;
    }
    if (!failWith.empty()) {
        std::fputs("wingen: failing as asked\n", stderr);
        std::fflush(stderr);
        return std::atoi(failWith.c_str());
    }
    if (!holdUntil.empty()) {
        for (int waited = 0; !exists(holdUntil) && waited < 120000; waited += 50)
            Sleep(50);
    }
    if (upperNames) {
        base = upper(base);
        batchFile = upper(batchFile);
        listFile = upper(listFile);
    }

    std::vector<std::string> levelFiles;
    std::string list;
    for (int i = 0; i < levels; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", i);
        const std::string name = base + number + (upperNames ? ".TXT" : ".txt");
        if (!writeFile(name, "level " + std::to_string(i) + " of " + utf8(argv[3]) + "\r\n"))
            return 1;
        levelFiles.push_back(name);
        list += name + "\r\n";
    }
    writeFile(upperNames ? "SEEDHOLD.DAT" : "seedhold.dat", "42\r\n");
    if (!writeFile(listFile, list))
        return 1;

    std::string batch = "@echo off\r\nwinasm.exe \"" + base + (upperNames ? ".ESP" : ".esp") + "\"";
    for (const std::string &name : levelFiles)
        batch += " \"" + name + "\"";
    batch += "\r\n";
    if (deleteTemps)
        for (const std::string &name : levelFiles)
            batch += "del \"" + name + "\"\r\n";
    // Written under another name and renamed, so the run never reads half a file.
    if (!writeFile("wingen.tmp", batch) ||
        !MoveFileExA("wingen.tmp", batchFile.c_str(), MOVEFILE_REPLACE_EXISTING))
        return 1;
    std::ofstream("wingen.log", std::ios::binary | std::ios::app) << "DONE\n";
    return 0;
}
