/*
 * Checks the texts shown when a program cannot be started or ends without making its files. The
 * command and the start's result code make the box text; given a subject, one more line explains
 * the code for that file, which can depend on what is on the disk. The texts for an ended process
 * say how it ended and then quote its last lines, which lastLines picks and makes plain. Lines are
 * joined by \r, and a marking translator passed as the last argument shows which parts are
 * translated.
 */
#include "run/launch_error.h"

#include "platform/wine.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

using dg::run::LaunchSubject;
using Role = dg::run::LaunchSubject::Role;

namespace {

struct LaunchCase {
    int code;
    const char *result;
};

// Codes 2, 3 and 11 have names, the other codes here show their number. The comparison is exact,
// so the blank after the names for 3 and 11 counts, and the name for 2 has none.
const LaunchCase launchCases[] = {
    {2, "gave the followingresult: ERROR_FILE_NOT_FOUND"},
    {3, "gave the followingresult: ERROR_PATH_NOT_FOUND "},
    {11, "gave the followingresult: ERROR_BAD_FORMAT "},
    {0, "gave the followingresult: ReturnCode=0"},
    {5, "gave the followingresult: ReturnCode=5"},
    {8, "gave the followingresult: ReturnCode=8"},
    {30, "gave the followingresult: ReturnCode=30"},
};

TEST(LaunchFailureText, ResultTexts) {
    for (const LaunchCase &c : launchCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dg::run::launchFailureText("/p/run.bat", c.code),
                  std::string("Executing command:\r\r\"/p/run.bat\" \r\r") + c.result);
    }
}

TEST(LaunchFailureText, CommandWithQuotesShownWhole) {
    // The 500 extra characters make a shortened command fail the comparison, and the quotes inside
    // it are neither doubled nor escaped.
    const std::string command = "C:\\Gen\\dgen.exe \"Crypt\" 4 \"Crypt Cell\"  -t -nt -l 3" + std::string(500, 'x');
    const std::string text = dg::run::launchFailureText(command, 2);
    EXPECT_EQ(text, "Executing command:\r\r\"" + command + "\" \r\rgave the followingresult: ERROR_FILE_NOT_FOUND");
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

#ifndef _WIN32
// A Windows generator on a machine without Wine: the designed box, and a line that
// says what is missing.
TEST(LaunchFailureText, MissingWineSaysWineIsNeeded) {
    const std::string text = dg::run::launchFailureText("/p/gen.exe \"Crypt\" 4 \"Cell\" ", dg::wine::kNoWine);
    EXPECT_EQ(text, "Executing command:\r\r\"/p/gen.exe \"Crypt\" 4 \"Cell\" \" \r\r"
                    "gave the followingresult: ReturnCode=31\r\r"
                    "Wine is needed to run a Windows generator. Install Wine (the Debian package \"wine\") "
                    "or set WINE to the Wine program.");
}
#endif

// Under the designed box, one line that says what the code means for this file.
TEST(LaunchFailureText, PlainLineSaysWhatTheCodeMeansForTheFile) {
    const dg::test::ScratchFolder tmp;
    const std::string folder = tmp.makeFolder("prog dir");
    const std::string file = folder + "gen";
    dg::test::writeBytes(file, "#!/bin/sh\n");
    // makeFolder returns its path with a separator at the end, so the cases below cut the last
    // character to name the folder as if it were a program file.
    const std::string subfolder = tmp.makeFolder("prog dir" + std::string(1, dg::test::kPathSep) + "sub");
    // Code 5 gets its line from the role and from what stands at the path, so file and subfolder
    // are really made on the disk.
    const struct {
        int code;
        LaunchSubject subject;
        std::string line;
    } cases[] = {
        {2, {Role::Generator, "/x/nogen"}, "The generator program /x/nogen was not found."},
        {2, {Role::BatchFile, "/p/run.bat"}, "The batch file /p/run.bat was not found."},
        {3, {Role::Generator, "/x/gone/nogen"}, "The generator program /x/gone/nogen was not found: the folder /x/gone does not exist."},
#ifndef _WIN32
        {5, {Role::Generator, file}, "The generator program " + file + " is not executable: run chmod +x '" + file + "'"},
        {5, {Role::BatchFile, file}, "The batch file " + file + " may not be read by this user: check the permissions of "
                                     "the file and of its folders."},
        {11, {Role::Generator, "/x/gen"}, "The generator program /x/gen is not in a form this system can run: a script needs "
                                          "a first line such as #!/bin/sh, a program must be built for this system."},
#else
        {5, {Role::Generator, file}, "Access to the generator program " + file + " was denied."},
        {11, {Role::Generator, "C:\\x\\gen.exe"}, "The generator program C:\\x\\gen.exe is not a program that Windows can run."},
#endif
        {5, {Role::Generator, subfolder.substr(0, subfolder.size() - 1)},
         "The generator program " + subfolder.substr(0, subfolder.size() - 1) + " is a folder, not a program."},
        {8, {Role::BatchFile, "/p/run.bat"}, "There was not enough memory to start the batch file /p/run.bat."},
        {0, {Role::Generator, "/x/gen"}, "The system could not start the generator program /x/gen."},
        {30, {Role::BatchFile, "/p/run.bat"}, "The system could not start the batch file /p/run.bat."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // The expected text is built from the shorter call, so a subject may add to the box but
        // change nothing in it.
        EXPECT_EQ(dg::run::launchFailureText("cmd", c.code, c.subject),
                  dg::run::launchFailureText("cmd", c.code) + "\r\r" + c.line);
    }
#ifndef _WIN32
    // No Wine: the box says so already, nothing more is added.
    EXPECT_EQ(dg::run::launchFailureText("/p/gen.exe", dg::wine::kNoWine, {Role::Generator, "/p/gen.exe"}),
              dg::run::launchFailureText("/p/gen.exe", dg::wine::kNoWine));
#endif
}

TEST(ProcessEndedText, NamesTheProcessHowItEndedAndItsLastLines) {
    using Kind = dg::proc::ProcessEnd::Kind;
    // The kept output uses both \r\n and \n; in the text each becomes one \r, and the break at its
    // end is dropped.
    dg::proc::ProcessEnd end{Kind::Exited, 3, "reading\r\nno [files] section\n", true};
    EXPECT_EQ(dg::run::generatorEndedText("/p/gen", "/o/run_it.bat", "/o/list.txt", end),
              "The generator program /p/gen ended without writing its batch file /o/run_it.bat or its list file "
              "/o/list.txt.\rIt exited with status 3.\r\rThe last lines it wrote:\rreading\rno [files] section");
    // Output that was kept but is empty is told as having written nothing, which the cases with
    // false below do not claim.
    end = {Kind::Signalled, 11, "", true};
    EXPECT_EQ(dg::run::batchEndedText("/p/run.bat", "/o/Crypt.esp", end),
              "The batch file /p/run.bat ended without making the output file /o/Crypt.esp.\r"
              "It was ended by signal 11 (SIGSEGV, a crash: invalid memory access).\r"
              "It wrote nothing to its standard output or error.");
    // 0xC0000005 is above the largest int, so it needs the cast to stand in the braces, and it is
    // shown in hex instead of as a negative number.
    end = {Kind::Exited, static_cast<int>(0xC0000005u), "", false}; // a Windows crash; output not kept
    EXPECT_EQ(dg::run::batchEndedText("run.bat", "Crypt.esp", end),
              "The batch file run.bat ended without making the output file Crypt.esp.\r"
              "It exited with code 0xC0000005.");
    end = {Kind::Unknown, 0, "", false};
    EXPECT_EQ(dg::run::batchEndedText("run.bat", "Crypt.esp", end),
              "The batch file run.bat ended without making the output file Crypt.esp.\rHow it ended is not known.");
}

TEST(ProcessEndedText, LastLinesAreFewAndPlain) {
    std::string many;
    for (int i = 1; i <= 30; ++i)
        many += "line " + std::to_string(i) + "\n";
    std::string last20;
    for (int i = 11; i <= 30; ++i)
        last20 += (i > 11 ? "\r" : "") + ("line " + std::to_string(i));
    // Breaks at the end are dropped, but an empty line in the middle stays, as between c and d.
    // Control characters such as bell and escape become a question mark, while a tab stays. With
    // cut set, the first line of the output lacks its start, so it gets three dots if it is among
    // the lines shown.
    const struct {
        std::string output;
        bool cut;
        std::string lines;
    } cases[] = {
        {"", false, ""},
        {"\n\n", false, ""},
        {"one", false, "one"},
        {"a\r\nb\rc\n\nd\n\n", false, "a\rb\rc\r\rd"},
        {"bell\a and \x1b[31mcolour\ttab", false, "bell? and ?[31mcolour\ttab"},
        {many, false, last20},
        {"rest of a line\nlast\n", true, "...rest of a line\rlast"},
        {many, true, last20}, // the cut line is not among the last 20
    };
    for (const auto &c : cases)
        EXPECT_EQ(dg::run::lastLines(c.output, 20, c.cut), c.lines) << c.output;
}

// A translator that marks every text it gives: whatever the box shows in another
// language comes through it, and only the command, the files and the codes stay.
class Marking : public dg::Translator {
protected:
    // The marks sit around each text looked up, so whatever stands outside them in a result did
    // not come through the translator.
    std::string lookUp(dg::TextSource s) const override { return std::string("<") + s.source + ">"; }
};

TEST(LaunchFailureText, EveryTextInTheUsersLanguage) {
    const Marking t;
    // File names are part of the translated sentence and stand inside its marks, while the command
    // is added outside them.
    EXPECT_EQ(
        dg::run::launchFailureText("gen \"C\"", 3, {Role::Generator, "/p/gen"}, t),
        "<Executing command:>\r\r\"gen \"C\"\" \r\r<gave the followingresult: ERROR_PATH_NOT_FOUND >\r\r"
        "<The generator program /p/gen was not found: the folder /p does not exist.>");
    EXPECT_EQ(dg::run::launchFailureLine(8, {Role::BatchFile, "/p/run.bat"}, t),
              "<There was not enough memory to start the batch file /p/run.bat.>");
    dg::proc::ProcessEnd end;
    end.kind = dg::proc::ProcessEnd::Kind::Signalled;
    end.value = 11;
    end.outputKept = true;
    end.output = "fault\n";
    // The signal's description is looked up on its own and then put into the sentence, hence one
    // pair of marks inside another. The program's own output stays as written.
    EXPECT_EQ(
        dg::run::generatorEndedText("/p/gen", "/o/run_it.bat", "/o/list.txt", end, t),
        "<The generator program /p/gen ended without writing its batch file /o/run_it.bat or its list file "
        "/o/list.txt.>\r<It was ended by signal 11 (<SIGSEGV, a crash: invalid memory access>).>\r\r"
        "<The last lines it wrote:>\rfault");
    end.kind = dg::proc::ProcessEnd::Kind::Exited;
    end.value = 3;
    // outputKept is still true from above, so clearing the output brings the sentence about having
    // written nothing.
    end.output.clear();
    EXPECT_EQ(dg::run::batchEndedText("/p/run.bat", "/o/C.esp", end, t),
              "<The batch file /p/run.bat ended without making the output file /o/C.esp.>\r"
              "<It exited with status 3.>\r<It wrote nothing to its standard output or error.>");
}

} // namespace
