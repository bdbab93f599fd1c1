// winasm.exe: the second small Windows test program, called by wingen's batch file.
//
//   winasm.exe <output> <level file>...
//
// Logs its command line and current folder to winasm.log and writes the output file,
// "WINE-ESP" and the level files one after the other, under another name first, so
// the output file appears complete.
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string utf8(const std::wstring &w) {
    if (w.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    wchar_t cwd[MAX_PATH * 4];
    GetCurrentDirectoryW(MAX_PATH * 4, cwd);
    std::ofstream("winasm.log", std::ios::binary | std::ios::trunc)
        << "CMDLINE=" << utf8(GetCommandLineW()) << "\nCWD=" << utf8(cwd) << "\n";
    if (argc < 2)
        return 2;
    std::ostringstream out;
    out << "WINE-ESP\r\n";
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in)
            return 1;
        out << in.rdbuf();
    }
    {
        std::ofstream f("winasm.tmp", std::ios::binary | std::ios::trunc);
        f << out.str();
        if (!f)
            return 1;
    }
    return MoveFileExW(L"winasm.tmp", argv[1], MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
