// The Wine rules: which files are Windows programs, the quoting that
// carries an argument vector through a command line, the Windows name rules, and the
// results of a start that cannot reach Wine or the program; and the Windows forms of
// folders against Wine's own answers in the build's prefix.
#include "platform/process.h"
#include "platform/case_lookup.h"
#include "platform/wine.h"
#include "run/generator_system.h"
#include "tests/support/environment_variable.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using dg::test::ScratchFolder;
using dg::test::waitFor;
using dg::test::writeBytes;

TEST(Wine, WindowsProgramsByExtension) {
    struct Case {
        const char *program;
        bool windows;
    } cases[] = {
        {"/p/dgen.exe", true}, {"/p/DGEN.EXE", true}, {"/p/x.Com", true},     {"gen.exe", true},
        {"/p/dgen", false},    {"/p/run.bat", false}, {"/p/x.exe.sh", false}, {"/p.exe/dgen", false},
        {"/p/exe", false},     {"/p/x.exe2", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dg::wine::isWindowsProgram(c.program), c.windows) << c.program;
}

TEST(Wine, QuotedArgumentsSplitBackUnchanged) {
    const char *arguments[] = {"plain",       "",           "a b",        "tab\there", "say \"hi\"",
                               "\"",          "end\\",      "end\\\\",    "a\\\"b",    "\\\\server\\share\\",
                               "back\\slash", "x\\\\\"y z", "%PATH%&|<>^"};
    for (const char *a : arguments) {
        const std::string quoted = dg::proc::quoteCommandLine({a});
        EXPECT_EQ(dg::proc::splitCommandLine(quoted), std::vector<std::string>{a}) << quoted;
        // All together, joined by blanks, as Wine is given them.
        std::string all;
        for (const char *b : arguments)
            all += dg::proc::quoteCommandLine({b}) + " ";
        EXPECT_EQ(dg::proc::splitCommandLine(all).size(), std::size(arguments));
    }
    EXPECT_EQ(dg::proc::quoteCommandLine({"plain"}), "plain");
}

TEST(Wine, ShownStatesRunInWinesConsoleWindow) {
    const std::vector<std::string> args = {"Crypt", "4"};
    EXPECT_EQ(dg::wine::wineWords("/p/g.exe", args, dg::proc::kSwHide),
              (std::vector<std::string>{"/p/g.exe", "Crypt", "4"}));
    for (int shown : {dg::proc::kSwShow, dg::proc::kSwMinimize}) {
        EXPECT_EQ(dg::wine::wineWords("/p d/g.exe", args, shown),
                  (std::vector<std::string>{"wineconsole", "\\\\?\\unix/p d/g.exe", "Crypt", "4"}));
        EXPECT_EQ(dg::wine::wineWords("cmd", {"/c", "x.bat"}, shown),
                  (std::vector<std::string>{"wineconsole", "cmd", "/c", "x.bat"}));
    }
}

TEST(Wine, FilesAreFoundWhateverTheCaseOfTheirNames) {
    ScratchFolder dir;
    writeBytes(dir.path("CRYPT.ESP"), "x");
    std::filesystem::create_directory(dir.path("Run_It.bat")); // a folder never counts
    EXPECT_EQ(dg::fs::findFileIgnoringCase(dir.path("Crypt.esp")), dir.path("CRYPT.ESP"));
    EXPECT_EQ(dg::fs::findFileIgnoringCase(dir.path("CRYPT.ESP")), dir.path("CRYPT.ESP"));
    EXPECT_EQ(dg::fs::findFileIgnoringCase(dir.path("run_it.bat")), std::nullopt);
    EXPECT_EQ(dg::fs::findFileIgnoringCase(dir.path("Crypt.es")), std::nullopt);
    EXPECT_EQ(dg::fs::findFileIgnoringCase(dir.path("nowhere/Crypt.esp")), std::nullopt);
}

// The run asks on every pass; a file that appears or goes in another case is seen by a
// later pass, however the folder's listing is kept between passes.
TEST(Wine, RunSeesFilesComeAndGoInAnyCase) {
    ScratchFolder dir;
    const dg::run::GeneratorSystem kind(dir.path("gen.exe"));
    ASSERT_TRUE(kind.usesWine());
    const std::string wanted = dir.folder() + "/Crypt.esp";
    auto seenWithin = [&](bool expected) { return waitFor([&] { return kind.exists(wanted) == expected; }); };
    EXPECT_TRUE(seenWithin(false));
    writeBytes(dir.path("CRYPT.ESP"), "x");
    EXPECT_TRUE(seenWithin(true));
    EXPECT_EQ(kind.existing(wanted), dir.path("CRYPT.ESP"));
    std::filesystem::remove(dir.path("CRYPT.ESP"));
    EXPECT_TRUE(seenWithin(false));
    EXPECT_EQ(kind.existing(wanted), wanted);
    // A native generator's files keep the exact rule.
    writeBytes(dir.path("CRYPT.ESP"), "x");
    EXPECT_FALSE(dg::run::GeneratorSystem(dir.path("gen")).exists(wanted));
}

TEST(Wine, WindowsNamesInTheStyleInifile) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.path("prefix/dosdevices"));
    std::filesystem::create_directories(dir.path("drive d"));
    std::filesystem::create_directory_symlink(dir.path("drive d"), dir.path("prefix/dosdevices/d:"));
    dg::test::EnvironmentVariable prefix("WINEPREFIX", dir.path("prefix").c_str());
    EXPECT_EQ(dg::wine::linuxFormOf("run_it.bat"), "run_it.bat");
    EXPECT_EQ(dg::wine::linuxFormOf("sub\\deeper\\list.txt"), "sub/deeper/list.txt");
    EXPECT_EQ(dg::wine::linuxFormOf("D:\\gen\\run.bat"), dir.path("drive d/gen/run.bat"));
    EXPECT_EQ(dg::wine::linuxFormOf("d:run.bat"), dir.path("drive d/run.bat"));
    // A drive the prefix does not have stays as it was written, with "/".
    EXPECT_EQ(dg::wine::linuxFormOf("Q:\\run.bat"), "Q:/run.bat");
}

TEST(Wine, WhichWine) {
    ScratchFolder dir;
    writeBytes(dir.path("wine"), "#!/bin/sh\n");
    ::chmod(dir.path("wine").c_str(), 0755);
    {
        dg::test::EnvironmentVariable wine("WINE", nullptr);
        dg::test::EnvironmentVariable path("PATH", ("/nonexistent:" + dir.folder()).c_str());
        EXPECT_EQ(dg::wine::findWine(), dir.path("wine"));
    }
    {
        dg::test::EnvironmentVariable wine("WINE", dir.path("wine").c_str());
        dg::test::EnvironmentVariable path("PATH", "/nonexistent");
        EXPECT_EQ(dg::wine::findWine(), dir.path("wine"));
    }
    {
        dg::test::EnvironmentVariable wine("WINE", "");
        dg::test::EnvironmentVariable path("PATH", "/nonexistent");
        EXPECT_EQ(dg::wine::findWine(), "");
    }
}

// Without Wine the start fails at once with the code that the launch failure box
// explains; with Wine, a missing program is reported before Wine is started.
TEST(Wine, StartsThatCannotRun) {
    ScratchFolder dir;
    writeBytes(dir.path("gen.exe"), "MZ");
    writeBytes(dir.path("run.bat"), "@echo off\r\n");
    {
        dg::test::EnvironmentVariable wine("WINE", dir.path("no wine here").c_str());
        EXPECT_EQ(dg::proc::startProcess(dir.path("gen.exe"), "\"Crypt\" 4", dg::proc::kSwHide),
                  dg::wine::kNoWine);
        EXPECT_EQ(dg::wine::startWindowsBatch(dir.path("run.bat"), dg::proc::kSwHide), dg::wine::kNoWine);
        EXPECT_EQ(dg::wine::windowsPaths({dir.folder()}, {}), std::nullopt);
    }
    {
        dg::test::EnvironmentVariable wine("WINE", "/bin/true"); // stands in for a Wine that starts
        EXPECT_EQ(dg::proc::startProcess(dir.path("other.exe"), "", dg::proc::kSwHide),
                  dg::proc::kFileNotFound);
        EXPECT_EQ(dg::proc::startProcess(dir.path("gone/gen.exe"), "", dg::proc::kSwHide),
                  dg::proc::kPathNotFound);
        EXPECT_EQ(dg::wine::startWindowsBatch(dir.path("gone.bat"), dg::proc::kSwHide),
                  dg::proc::kFileNotFound);
        EXPECT_GE(dg::proc::startProcess(dir.path("gen.exe"), "\"Crypt\" 4", dg::proc::kSwHide), 32);
    }
}

// What Wine's own winepath tool answers, run by hand in the same environment.
std::vector<std::string> winepathAnswers(const std::vector<std::string> &paths) {
    std::string command = "wine winepath -w";
    for (const std::string &p : paths)
        command += " '" + p + "'";
    std::vector<std::string> lines;
    FILE *out = ::popen(command.c_str(), "r");
    if (!out)
        return lines;
    std::string line;
    for (int c; (c = std::fgetc(out)) != EOF;) {
        if (c != '\n') {
            if (c != '\r')
                line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    ::pclose(out);
    return lines;
}

// The Windows forms of the run's folders, without a process where the prefix's drive
// links make them certain, and always as Wine's winepath gives them: through a folder
// link to a drive, outside ASCII, not yet made, a drive's own folder. Where only Wine
// can tell, winepath is asked.
TEST(Wine, WindowsFormsOfFoldersAsWineGivesThem) {
    const char *prefixEnv = std::getenv("WINEPREFIX");
    ASSERT_TRUE(prefixEnv && *prefixEnv) << "the test runs in the build's Wine prefix";
    const std::string prefix = prefixEnv;
    ScratchFolder dir;
    std::filesystem::create_directories(dir.path("plain"));
    std::filesystem::create_directories(dg::test::toFs(dir.path("a b/\xc3\xab\xc3\xb6")));
    std::filesystem::create_directory_symlink(prefix + "/drive_c", dir.path("to-c"));
    const std::string log = dir.path("wine.log");
    writeBytes(dir.path("wine"), "#!/bin/sh\necho \"$*\" >>'" + log + "'\nexec wine \"$@\"\n");
    std::filesystem::permissions(dir.path("wine"), std::filesystem::perms::owner_all);
    const auto winepathRan = [&] {
        const std::optional<std::string> text = dg::test::bytesNow(log); // no log: no Wine start
        std::filesystem::remove(log);
        return text && text->find("winepath") != std::string::npos;
    };

    const std::vector<std::string> certain = {
        dir.path("plain") + "/",       dir.path("a b/\xc3\xab\xc3\xb6") + "/", dir.path("to-c") + "/users/",
        dir.path("not yet/made") + "/", prefix + "/drive_c/",                   prefix + "/drive_c",
        "/",
    };
    const std::vector<std::string> expected = winepathAnswers(certain);
    ASSERT_EQ(expected.size(), certain.size());
    {
        dg::test::EnvironmentVariable wine("WINE", dir.path("wine").c_str());
        dg::test::EnvironmentVariable lang("LC_ALL", "C.UTF-8");
        EXPECT_EQ(dg::wine::windowsPaths(certain, {}), std::optional(expected));
        EXPECT_FALSE(winepathRan()) << "a process was started for folders the drive links map";

        for (const std::string &uncertain : {dir.path("a*b") + "/", dir.path("plain/../to-c") + "/",
                                             std::string("plain/")}) {
            EXPECT_EQ(dg::wine::windowsPaths({uncertain}, {}), std::optional(winepathAnswers({uncertain})))
                << uncertain;
            EXPECT_TRUE(winepathRan()) << uncertain;
        }
    }
    {
        // Wine reads a path outside ASCII in the locale's character set: only Wine can tell.
        dg::test::EnvironmentVariable wine("WINE", dir.path("wine").c_str());
        dg::test::EnvironmentVariable lang("LC_ALL", "C");
        const std::vector<std::string> nonAscii = {dir.path("a b/\xc3\xab\xc3\xb6") + "/"};
        EXPECT_EQ(dg::wine::windowsPaths(nonAscii, {}), std::optional(winepathAnswers(nonAscii)));
        EXPECT_TRUE(winepathRan());
    }
}

} // namespace
