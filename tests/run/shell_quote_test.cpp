// The command line for the user's shell, for both shells on both systems; on POSIX the
// sh form is also run by /bin/sh.
#include "run/shell_quote.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/process.h"
#include "../support/scratch_folder.h"

using dg::run::Shell;
using dg::run::shellLine;

namespace {

using Words = std::vector<std::string>;

// Words that a shell would take apart or read as its own.
const Words kHardWords[] = {
    {"plain", "--style=Demo"},
    {"with blank", "two  blanks", ""},
    {"it's", "\"quoted\"", "back\\slash\\", "\\\"mixed\\\\\""},
    {"$HOME", "`date`", "$(id)", "a;b", "a&&b", "a|b", "<in", ">out", "*", "?", "~", "#hash", "!bang"},
    {"%PATH%", "%", "^caret", "(paren)", "50%off%", "a^&b"},
    {"ünïcödé", "ダンジョン"},
};

// cmd's reading of a line in a shell window, as far as these lines need it: a caret
// makes the next character literal and goes; a variable name between two percent signs
// that no variable has (a caret in it) stays as written.
std::string asCmdReadsIt(const std::string &line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '^' && i + 1 < line.size())
            ++i;
        out += line[i];
    }
    return out;
}

} // namespace

TEST(ShellLine, CmdLineSplitsBackIntoTheWords) {
    for (const Words &args : kHardWords) {
        Words words = {"C:\\Program Files\\Dungeon Generator\\dungeon-generator-cli.exe"};
        words.insert(words.end(), args.begin(), args.end());
        const std::optional<std::string> line = shellLine(words, Shell::Cmd);
        ASSERT_TRUE(line.has_value());
        const std::string program = "\"" + words[0] + "\" ";
        ASSERT_EQ(line->substr(0, program.size()), program) << *line;
        const std::string rest = line->substr(program.size());
        // No special character of cmd is left without its caret.
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (std::string("()%!<>&|\"").find(rest[i]) != std::string::npos) {
                EXPECT_TRUE(i > 0 && rest[i - 1] == '^') << *line << " at " << i;
            }
            if (rest[i] == '^')
                ++i;
        }
        EXPECT_EQ(dg::proc::splitCommandLine(asCmdReadsIt(rest)), args) << *line;
    }
}

TEST(ShellLine, CmdRefusesWhatItCannotPassOn) {
    EXPECT_FALSE(shellLine({"prog.exe", "two\nlines"}, Shell::Cmd).has_value());
    EXPECT_FALSE(shellLine({"prog.exe", "tab\there"}, Shell::Cmd).has_value());
    EXPECT_FALSE(shellLine({"C:\\100%\\prog.exe", "x"}, Shell::Cmd).has_value());
    EXPECT_TRUE(shellLine({"prog.exe", "x"}, Shell::Sh).has_value());
}

TEST(ShellLine, ShQuotesAllButSafeWords) {
    EXPECT_EQ(shellLine({"/usr/bin/dungeon-generator", "generate", "--style=Demo"}, Shell::Sh),
              "/usr/bin/dungeon-generator generate --style=Demo");
    EXPECT_EQ(shellLine({"a b", "it's", ""}, Shell::Sh), "'a b' 'it'\\''s' ''");
    EXPECT_EQ(shellLine({"$HOME"}, Shell::Sh), "'$HOME'");
}

#ifndef _WIN32
// /bin/sh itself gives back every word, line breaks included.
TEST(ShellLine, ShRunsWithExactlyTheWords) {
    dg::test::ScratchFolder scratch;
    for (Words args : kHardWords) {
        args.push_back("two\nlines");
        Words words = {"printf", "%s\\0"};
        words.insert(words.end(), args.begin(), args.end());
        const std::optional<std::string> line = shellLine(words, Shell::Sh);
        ASSERT_TRUE(line.has_value());
        const std::string script = scratch.path("line.sh");
        dg::test::writeBytes(script, *line + "\n");
        FILE *pipe = ::popen(("/bin/sh '" + script + "'").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0) << *line;
        Words back;
        for (std::size_t start = 0, end; (end = out.find('\0', start)) != std::string::npos; start = end + 1)
            back.push_back(out.substr(start, end - start));
        EXPECT_EQ(back, args) << *line;
    }
}
#endif
