// The per-user program folder on Windows: where it lies, when a program counts as
// installed, and how the user's folder is made and brought up to date by copies.
#include "platform/user_program_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/scratch_folder.h"

using namespace dg;
using dg::test::fromFs;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::toFs;
using dg::test::writeBytes;
namespace stdfs = std::filesystem;

TEST(WindowsUserProgramFolder, LiesInLocalAppData) {
    struct Case {
        const char *localAppData;
        const char *expected;
    };
    const Case cases[] = {
        {"C:\\Users\\ann\\AppData\\Local", "C:\\Users\\ann\\AppData\\Local\\Dungeon Generator\\"},
        {"C:\\Users\\ann\\AppData\\Local\\", "C:\\Users\\ann\\AppData\\Local\\Dungeon Generator\\"},
        {"D:/Profiles/Jörg/Local", "D:/Profiles/Jörg/Local\\Dungeon Generator\\"},
        {"\\\\server\\profiles\\ann", "\\\\server\\profiles\\ann\\Dungeon Generator\\"},
        {"relative\\folder", ""},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(userfolder::windowsUserProgramFolder(c.localAppData), c.expected)
            << (c.localAppData ? c.localAppData : "(null)");
}

// This user's folder comes from %LOCALAPPDATA%, read as UTF-16: a name outside the
// ANSI code page stays whole.
TEST(UserProgramFolderHereTest, ComesFromLocalAppData) {
    struct Case {
        const wchar_t *localAppData;
        const char *expected;
    };
    const Case cases[] = {
        {L"C:\\Users\\J\u00f6rg \u0141\u00f3d\u017a\\AppData\\Local",
         "C:\\Users\\Jörg Łódź\\AppData\\Local\\Dungeon Generator\\"},
        {L"relative", ""},
        {nullptr, ""},
    };
    const wchar_t *old = ::_wgetenv(L"LOCALAPPDATA");
    const std::wstring saved = old ? old : L"";
    for (const Case &c : cases) {
        ASSERT_EQ(::_wputenv_s(L"LOCALAPPDATA", c.localAppData ? c.localAppData : L""), 0);
        EXPECT_EQ(userfolder::userProgramFolderHere(), c.expected) << c.expected;
    }
    ::_wputenv_s(L"LOCALAPPDATA", saved.c_str());
}

// A portable copy in a folder the user may write is not installed; the marker makes it
// installed. (A folder the user cannot write counts as installed too; Wine, run as
// root by the test machines, lets root write every folder, so that case is shown on
// Windows only.)
TEST(WindowsUserProgramFolder, InstalledByMarker) {
    ScratchFolder dir;
    const std::string program = dir.path("Prögram Files/dungeon-generator.exe");
    stdfs::create_directories(toFs(dir.path("Prögram Files")));
    writeBytes(program, "program");
    EXPECT_FALSE(userfolder::isInstalled(program));
    writeBytes(dir.path("Prögram Files/dungeon-generator.installed"), "");
    EXPECT_TRUE(userfolder::isInstalled(program));
    // The check leaves nothing behind in the program's folder.
    std::set<std::string> names;
    for (const auto &entry : stdfs::directory_iterator(toFs(dir.path("Prögram Files"))))
        names.insert(fromFs(entry.path().filename()));
    EXPECT_EQ(names, (std::set<std::string>{"dungeon-generator.exe", "dungeon-generator.installed"}));
}

TEST(WindowsUserProgramFolder, CopiesProgramsAndDataButNotTheProgramsOwnFiles) {
    ScratchFolder dir;
    const std::string installed = dir.path("Inst allé");
    const std::string user = dir.path("Lokal Ärger/Dungeon Generator") + "\\";
    stdfs::create_directories(toFs(installed));
    stdfs::create_directories(toFs(installed + "\\platforms"));
    const std::string program = installed + "\\dungeon-generator.exe";
    for (const char *name : {"dungeon-generator.exe", "dungeon-generator.installed", "Qt6Core.dll",
                             "Uninstall.exe", "platforms\\qwindows.dll", "dungeon-generator-cli.exe"})
        writeBytes(installed + "\\" + name, name);
    writeBytes(installed + "\\dungeon-demo.exe", "generator 1");
    writeBytes(installed + "\\tidy.BAT", "@echo off");
    writeBytes(installed + "\\dungeon-demo.ini", "[files]\r\n");
    writeBytes(installed + "\\dungeon-generator.ini", "[Demo]\r\n");

    const userfolder::Preparation first = userfolder::prepareUserProgramFolder(program, user);
    EXPECT_TRUE(first.problems.empty()) << first.problems.front().text();
    EXPECT_EQ(first.programFile, user + "dungeon-generator.exe");
    std::set<std::string> names;
    for (const auto &entry : stdfs::directory_iterator(toFs(user)))
        names.insert(fromFs(entry.path().filename()));
    // The console companion needs the installed DLLs: it runs from the installed folder.
    EXPECT_EQ(names, (std::set<std::string>{"dungeon-demo.exe", "tidy.BAT", "dungeon-demo.ini", "dungeon-generator.ini",
                                            "dungeon-generator.shipped"}));
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "generator 1");

    // The user's own changes stay; an updated program replaces the old copy.
    writeBytes(user + "dungeon-generator.ini", "[Mine]\r\n");
    writeBytes(user + "dungeon-demo.ini", "[files]\r\ndelete_temps\r\n");
    writeBytes(installed + "\\dungeon-demo.ini", "[files]\r\nnew\r\n");
    writeBytes(installed + "\\dungeon-demo.exe", "generator 2, longer");
    const userfolder::Preparation second = userfolder::prepareUserProgramFolder(program, user);
    EXPECT_TRUE(second.problems.empty());
    EXPECT_EQ(readBytes(user + "dungeon-generator.ini"), "[Mine]\r\n");
    EXPECT_EQ(readBytes(user + "dungeon-demo.ini"), "[files]\r\ndelete_temps\r\n");
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "generator 2, longer");

    // Same size, newer time: copied again. Nothing left from the copies' temporary names.
    writeBytes(installed + "\\dungeon-demo.exe", "generator 3, longer");
    stdfs::last_write_time(toFs(installed + "\\dungeon-demo.exe"),
                           stdfs::last_write_time(toFs(user + "dungeon-demo.exe")) + std::chrono::hours(1));
    EXPECT_TRUE(userfolder::prepareUserProgramFolder(program, user).problems.empty());
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "generator 3, longer");
    std::size_t entries = 0;
    for (const auto &entry : stdfs::directory_iterator(toFs(user))) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 5u);
}

namespace {

std::set<std::string> namesIn(const std::string &folder) {
    std::set<std::string> names;
    for (const auto &entry : stdfs::directory_iterator(toFs(folder)))
        names.insert(fromFs(entry.path().filename()));
    return names;
}

} // namespace

// A shipped program replaces a file of its name in the user's folder only while that
// file is the copy an earlier start made; a file the user put there or changed stays,
// through every later update, until the user removes it.
TEST(WindowsUserProgramFolder, ReplacesOnlyTheCopiesItMade) {
    ScratchFolder dir;
    const std::string installed = dir.path("Inst");
    const std::string user = dir.path("Lokal/Dungeon Generator") + "\\";
    stdfs::create_directories(toFs(installed));
    const std::string program = installed + "\\dungeon-generator.exe";
    writeBytes(program, "program");
    writeBytes(installed + "\\dungeon-demo.exe", "generator 1");
    writeBytes(installed + "\\demo-assemble.exe", "assembler 1");
    writeBytes(installed + "\\tidy.bat", "tidy 1");
    // The user's own generator of a shipped name, there before the first start.
    stdfs::create_directories(toFs(user));
    writeBytes(user + "dungeon-demo.exe", "my generator");

    ASSERT_TRUE(userfolder::prepareUserProgramFolder(program, user).problems.empty());
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "my generator");
    EXPECT_EQ(readBytes(user + "demo-assemble.exe"), "assembler 1");
    EXPECT_EQ(readBytes(user + "tidy.bat"), "tidy 1");

    // The user changes one copy; then an update ships new programs, of the same size too.
    writeBytes(user + "tidy.bat", "tidy mine");
    // Each update's files are newer than the last's, as a newer package's are.
    int updates = 0;
    const auto update = [&](const char *generator, const char *assembler, const char *tidy) {
        ++updates;
        for (const auto &[name, bytes] : {std::pair{"dungeon-demo.exe", generator},
                                          std::pair{"demo-assemble.exe", assembler}, std::pair{"tidy.bat", tidy}}) {
            writeBytes(installed + "\\" + name, bytes);
            stdfs::last_write_time(toFs(installed + "\\" + name),
                                   stdfs::file_time_type::clock::now() + std::chrono::hours(updates));
        }
        return userfolder::prepareUserProgramFolder(program, user);
    };
    ASSERT_TRUE(update("generator 2", "assembler 2", "tidy 2").problems.empty());
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "my generator");
    EXPECT_EQ(readBytes(user + "demo-assemble.exe"), "assembler 2");
    EXPECT_EQ(readBytes(user + "tidy.bat"), "tidy mine");
    ASSERT_TRUE(update("generator 3", "assembler 3", "tidy 3").problems.empty());
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "my generator");
    EXPECT_EQ(readBytes(user + "demo-assemble.exe"), "assembler 3");
    EXPECT_EQ(readBytes(user + "tidy.bat"), "tidy mine");

    // A file the user removes comes back as the shipped one, and is kept current again.
    stdfs::remove(toFs(user + "dungeon-demo.exe"));
    ASSERT_TRUE(userfolder::prepareUserProgramFolder(program, user).problems.empty());
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "generator 3");
    ASSERT_TRUE(update("generator 4", "assembler 4", "tidy 4").problems.empty());
    EXPECT_EQ(readBytes(user + "dungeon-demo.exe"), "generator 4");
    EXPECT_EQ(namesIn(user), (std::set<std::string>{"dungeon-demo.exe", "demo-assemble.exe", "tidy.bat",
                                                    "dungeon-generator.shipped"}));
}

// Starts at once, each with the folder still empty: every one finds the folder whole
// and none reports a copy it could not make.
TEST(WindowsUserProgramFolder, StartsAtOnceAllSucceed) {
    ScratchFolder dir;
    const std::string installed = dir.path("Inst");
    stdfs::create_directories(toFs(installed));
    const std::string program = installed + "\\dungeon-generator.exe";
    writeBytes(program, "program");
    writeBytes(installed + "\\dungeon-demo.exe", std::string(4 << 20, 'g'));
    writeBytes(installed + "\\demo-assemble.exe", std::string(1 << 20, 'a'));
    writeBytes(installed + "\\dungeon-demo.ini", "[files]\r\n");
    for (int round = 0; round < 3; ++round) {
        const std::string user = dir.path("Lokal " + std::to_string(round) + "/Dungeon Generator") + "\\";
        std::vector<userfolder::Preparation> results(6);
        std::vector<std::thread> starts;
        for (auto &result : results)
            starts.emplace_back([&] { result = userfolder::prepareUserProgramFolder(program, user); });
        for (auto &start : starts)
            start.join();
        for (const auto &result : results)
            EXPECT_TRUE(result.problems.empty()) << result.problems.front().text();
        EXPECT_EQ(readBytes(user + "dungeon-demo.exe").size(), std::size_t(4 << 20));
        EXPECT_EQ(namesIn(user), (std::set<std::string>{"dungeon-demo.exe", "demo-assemble.exe", "dungeon-demo.ini",
                                                        "dungeon-generator.shipped"}));
    }
}

TEST(WindowsUserProgramFolder, ReportsAFolderThatCannotBeMade) {
    ScratchFolder dir;
    writeBytes(dir.path("file"), "not a folder");
    writeBytes(dir.path("dungeon-generator.exe"), "program");
    const userfolder::Preparation p =
        userfolder::prepareUserProgramFolder(dir.path("dungeon-generator.exe"), dir.path("file\\sub") + "\\");
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_EQ(p.problems[0].text(), "Cannot create folder " + dir.path("file\\sub") + "\\");
}
