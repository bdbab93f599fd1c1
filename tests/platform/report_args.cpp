// Test helper: writes what it was started with into "report.out" in its current
// folder, as NUL-terminated fields: process id, session id, current folder, what
// standard input is, argv[0], then every argument. The file appears whole at once
// (written under another name, then renamed), so a test can wait for it.
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char **argv) {
    std::string report;
    auto field = [&report](const std::string &text) {
        report += text;
        report += '\0';
    };
    field(std::to_string(getpid()));
    field(std::to_string(getsid(0)));
    char cwd[PATH_MAX] = {};
    field(getcwd(cwd, sizeof cwd) ? cwd : "");
    char in[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/fd/0", in, sizeof in - 1);
    field(n > 0 ? std::string(in, static_cast<std::size_t>(n)) : "");
    for (int i = 0; i < argc; ++i)
        field(argv[i]);

    std::FILE *f = std::fopen("report.tmp", "wb");
    if (!f)
        return 1;
    const bool ok = std::fwrite(report.data(), 1, report.size(), f) == report.size();
    if (std::fclose(f) != 0 || !ok)
        return 1;
    return std::rename("report.tmp", "report.out") == 0 ? 0 : 1;
}
