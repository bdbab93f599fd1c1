#pragma once
// Shared by the process tests: the report of the helper program report_args, and the
// argument texts with what a program must receive.
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "tests/support/scratch_folder.h"

namespace dg::test {

using Args = std::vector<std::string>;

// The helper program, built next to the test program that runs it.
inline std::string reportArgsPath() {
    return path::folderPart(fs::programFilePath()) + DG_REPORT_ARGS_NAME;
}

struct Report {
    int pid = 0;
    std::string sid;
    std::string cwd;
    std::string stdinTarget;
    std::string argv0;
    Args args;
};

inline Report parseReport(const std::string &bytes) {
    Args fields;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        fields.push_back(bytes.substr(start, end - start));
    Report r;
    if (fields.size() < 5)
        return r;
    r.pid = std::stoi(fields[0]);
    r.sid = fields[1];
    r.cwd = fields[2];
    r.stdinTarget = fields[3];
    r.argv0 = fields[4];
    r.args.assign(fields.begin() + 5, fields.end());
    return r;
}

// Argument texts with what a program must receive; the shell-like parts must arrive
// as plain text.
struct ArgsCase {
    const char *text;
    Args expected;
};

inline const std::vector<ArgsCase> kShellTextCases = {
    {"", {}},
    {"\"Crypt\" 4 \"Base Cell\" -t -l 3", {"Crypt", "4", "Base Cell", "-t", "-l", "3"}},
    {"a;touch pwned \"$(touch pwned)\" `touch pwned` *  ?",
     {"a;touch", "pwned", "$(touch pwned)", "`touch", "pwned`", "*", "?"}},
    {"'two words' \\\"q\\\" C:\\dir\\ \"tail\\\\\" $HOME",
     {"'two", "words'", "\"q\"", "C:\\dir\\", "tail\\", "$HOME"}},
    {"\"\" \"a\"\"b\" |&>", {"", "a\"b", "|&>"}},
    {"%PATH% ^& \"caf\xc3\xa9 \xe2\x9c\x93\"", {"%PATH%", "^&", "caf\xc3\xa9 \xe2\x9c\x93"}},
};

} // namespace dg::test
