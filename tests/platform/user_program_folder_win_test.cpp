// The per-user program folder on Windows: where it lies, when a program counts as
// installed, and how the user's folder is made and brought up to date by copies.
#include "platform/user_program_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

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
                             "Uninstall.exe", "platforms\\qwindows.dll"})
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
    EXPECT_EQ(names, (std::set<std::string>{"dungeon-demo.exe", "tidy.BAT", "dungeon-demo.ini", "dungeon-generator.ini"}));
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
    EXPECT_EQ(entries, 4u);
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
