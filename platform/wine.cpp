// The portable part of running Windows programs through Wine: which files are Windows
// programs, the words Wine is given, and the Windows name rule for the files a Windows
// program writes. Starting Wine is in
// wine_posix.cpp.
#include "platform/wine.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace dg::wine {

std::vector<std::string> wineWords(const std::string &program, const std::vector<std::string> &arguments,
                                   int showCmd) {
    std::vector<std::string> words;
    words.reserve(arguments.size() + 2);
    if (showCmd == proc::kSwHide) {
        words.push_back(program);
    } else {
        words.push_back("wineconsole");
        // The console window program looks the program up as a Windows path, where a
        // Linux path would name a file on the current drive; "\\?\unix" is Wine's own
        // way of naming a Linux path there.
        if (program.find('/') == std::string::npos)
            words.push_back(program);
        else
            words.push_back(std::string("\\\\?\\unix")
                                .append(program[0] == '/' ? std::string() : fs::currentDir() + "/")
                                .append(program));
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

std::string linuxFormOf(const std::string &windowsName) {
    std::string name = windowsName;
    for (char &c : name) {
        if (c == '\\')
            c = '/';
    }
    const bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                          ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
    if (!hasDrive)
        return name;
    // Wine's drive table: one link per drive in the prefix's dosdevices folder.
    const char *prefix = std::getenv("WINEPREFIX");
    const char *home = std::getenv("HOME");
    std::string prefixDir =
        prefix && *prefix ? prefix : (home ? std::string(home) + "/.wine" : std::string());
    if (prefixDir.empty())
        return name;
    namespace sfs = std::filesystem;
    std::error_code ec;
    const std::string drive = path::asciiLower(name.substr(0, 2));
    const sfs::path target = sfs::canonical(sfs::path(prefixDir) / "dosdevices" / drive, ec);
    if (ec)
        return name;
    std::string rest = name.substr(2);
    while (!rest.empty() && rest[0] == '/')
        rest.erase(0, 1);
    std::string root = target.string();
    if (root.empty() || root.back() != '/')
        root += '/';
    return root + rest;
}


} // namespace dg::wine
