// Test helper: writes what it was started with into "report.out" in its current
// folder, as NUL-terminated fields: process id, session id, current folder, what
// standard input is, argv[0], then every argument, all as UTF-8. The file appears
// whole at once (written under another name, then renamed), so a test can wait for it.
// On Windows the arguments are those the run-time library splits from the command
// line (wmain), the session id is empty and standard input is "none" when the
// process has none, else "inherited".
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
std::string utf8(const wchar_t *text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();
    return out;
}
#endif

int writeReport(const std::string &report) {
    std::FILE *f = std::fopen("report.tmp", "wb");
    if (!f)
        return 1;
    const bool ok = std::fwrite(report.data(), 1, report.size(), f) == report.size();
    if (std::fclose(f) != 0 || !ok)
        return 1;
    return std::rename("report.tmp", "report.out") == 0 ? 0 : 1;
}

} // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t **argv) {
#else
int main(int argc, char **argv) {
#endif
    std::string report;
    auto field = [&report](const std::string &text) {
        report += text;
        report += '\0';
    };
#ifdef _WIN32
    field(std::to_string(::GetCurrentProcessId()));
    field("");
    wchar_t cwd[32768] = {};
    const DWORD n = ::GetCurrentDirectoryW(32768, cwd);
    field(n > 0 && n < 32768 ? utf8(cwd) : "");
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    field(in == nullptr || in == INVALID_HANDLE_VALUE ? "none" : "inherited");
    for (int i = 0; i < argc; ++i)
        field(utf8(argv[i]));
#else
    field(std::to_string(getpid()));
    field(std::to_string(getsid(0)));
    char cwd[PATH_MAX] = {};
    field(getcwd(cwd, sizeof cwd) ? cwd : "");
    char in[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/fd/0", in, sizeof in - 1);
    field(n > 0 ? std::string(in, static_cast<std::size_t>(n)) : "");
    for (int i = 0; i < argc; ++i)
        field(argv[i]);
#endif
    return writeReport(report);
}
