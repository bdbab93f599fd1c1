// The per-user program folder of an installed program: where it lies, and how it is
// made and brought up to date from the installed folder, with real files and links.
#include "platform/user_program_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>

#include "tests/support/environment_variable.h"
#include "tests/support/posix_checks.h"
#include "tests/support/scratch_folder.h"

using namespace dg;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;
namespace stdfs = std::filesystem;

TEST(UserProgramFolder, LiesInTheXdgDataFolder) {
    struct Case {
        const char *xdgDataHome;
        const char *home;
        const char *expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/dungeon-generator/"},
        {"/data/", "/home/ann", "/data/dungeon-generator/"},
        {nullptr, "/home/ann", "/home/ann/.local/share/dungeon-generator/"},
        {"", "/home/ann/", "/home/ann/.local/share/dungeon-generator/"},
        // A relative XDG_DATA_HOME is not valid and is passed over.
        {"data", "/home/ann", "/home/ann/.local/share/dungeon-generator/"},
        {"/", "/home/ann", "/dungeon-generator/"},
        {nullptr, nullptr, ""},
        {"", "relative", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(userfolder::userProgramFolder(c.xdgDataHome, c.home), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(null)") << " " << (c.home ? c.home : "(null)");
}

// The window and the command line find this user's folder alike: from XDG_DATA_HOME,
// else from HOME, which is the root folder when unset or empty.
TEST(UserProgramFolderHereTest, ComesFromTheEnvironment) {
    struct Case {
        const char *xdgDataHome;
        const char *home;
        const char *expected;
    };
    const Case cases[] = {
        {"/data", "/home/ann", "/data/dungeon-generator/"},
        {nullptr, "/home/ann", "/home/ann/.local/share/dungeon-generator/"},
        {"relative", "/home/./ann/../bob/", "/home/bob/.local/share/dungeon-generator/"},
        {nullptr, nullptr, "/.local/share/dungeon-generator/"},
        {"", "", "/.local/share/dungeon-generator/"},
        {nullptr, "relative", ""},
    };
    for (const Case &c : cases) {
        const dg::test::EnvironmentVariable data("XDG_DATA_HOME", c.xdgDataHome);
        const dg::test::EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(userfolder::userProgramFolderHere(), c.expected)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(UserProgramFolder, MarkerLiesBesideTheProgramFile) {
    ScratchFolder dir;
    const std::string program = dir.path("dungeon-generator");
    EXPECT_EQ(userfolder::markerPath(program), dir.path("dungeon-generator.installed"));
    EXPECT_EQ(userfolder::markerPath("/opt/dg/run.exe"), "/opt/dg/run.installed");
    writeBytes(program, "program");
    EXPECT_FALSE(userfolder::isInstalled(program));
    stdfs::create_directory(dir.path("dungeon-generator.installed")); // a folder is no marker
    EXPECT_FALSE(userfolder::isInstalled(program));
    stdfs::remove(dir.path("dungeon-generator.installed"));
    writeBytes(dir.path("dungeon-generator.installed"), "");
    EXPECT_TRUE(userfolder::isInstalled(program));
}

namespace {

// An installed program folder as the package lays it out, and a user's data folder.
struct Installation {
    ScratchFolder dir;
    std::string installed = dir.path("usr-lib") + "/";
    std::string user = dir.path("home/ann/.local/share/dungeon-generator") + "/";

    Installation() {
        stdfs::create_directories(installed);
        file("dungeon-generator", "program", 0755);
        file("dungeon-generator.installed", "marker", 0644);
        file("dungeon-demo", "generator", 0755);
        file("demo-assemble", "assembler", 0755);
        file("dungeon-demo.ini", "[files]\r\n", 0444);
        file("dungeon-generator.ini", "[Demo]\r\n", 0644);
        stdfs::create_directory(installed + "docs"); // folders are not taken over
    }
    void file(const std::string &name, const std::string &bytes, mode_t mode) {
        writeBytes(installed + name, bytes);
        ::chmod((installed + name).c_str(), mode);
    }
    userfolder::Preparation prepare() { return userfolder::prepareUserProgramFolder(installed + "dungeon-generator", user); }
    std::set<std::string> userNames() const {
        std::set<std::string> names;
        for (const auto &entry : stdfs::directory_iterator(user))
            names.insert(entry.path().filename().string());
        return names;
    }
    bool linksTo(const std::string &name) const {
        std::error_code ec;
        return stdfs::is_symlink(stdfs::symlink_status(user + name)) && stdfs::read_symlink(user + name, ec) == installed + name;
    }
};

} // namespace

TEST(UserProgramFolder, FirstStartLinksTheProgramsAndCopiesTheData) {
    Installation inst;
    const userfolder::Preparation prepared = inst.prepare();
    EXPECT_TRUE(prepared.problems.empty());
    EXPECT_EQ(prepared.programFile, inst.user + "dungeon-generator");
    EXPECT_EQ(inst.userNames(), (std::set<std::string>{"dungeon-demo", "demo-assemble", "dungeon-demo.ini",
                                                       "dungeon-generator.ini"}));
    EXPECT_TRUE(inst.linksTo("dungeon-demo"));
    EXPECT_TRUE(inst.linksTo("demo-assemble"));
    for (const char *name : {"dungeon-demo.ini", "dungeon-generator.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(stdfs::is_symlink(stdfs::symlink_status(inst.user + name)));
        EXPECT_EQ(readBytes(inst.user + name), readBytes(inst.installed + name));
        // The run rewrites the style inifile, so the user's copy must be writable.
        EXPECT_TRUE(dg::test::statOf(inst.user + name).st_mode & S_IWUSR);
    }
}

TEST(UserProgramFolder, LaterStartsKeepTheUsersFilesAndMendLinks) {
    Installation inst;
    ASSERT_TRUE(inst.prepare().problems.empty());
    writeBytes(inst.user + "dungeon-demo.ini", "edited by the user");
    stdfs::remove(inst.user + "dungeon-generator.ini");
    stdfs::remove(inst.user + "demo-assemble");
    stdfs::remove(inst.user + "dungeon-demo");
    writeBytes(inst.user + "dungeon-demo", "the user's own generator");
    writeBytes(inst.user + "my-generator", "a generator of the user's");
    // A link whose target the package has moved away.
    stdfs::create_symlink(inst.installed + "old-tool", inst.user + "old-tool");
    stdfs::create_symlink(inst.installed + "gone", inst.user + "new-tool");
    // Links of the user's own, dangling too: to a folder elsewhere, to a file beside
    // them; and a relative link into the installed folder, as a user may make one.
    stdfs::create_symlink(inst.dir.path("unplugged/tool"), inst.user + "my-tool");
    stdfs::create_symlink("my-missing-file", inst.user + "my-note");
    stdfs::create_symlink("../../../../../usr-lib/dropped-tool", inst.user + "dropped-tool");
    inst.file("new-tool", "a tool of a newer package", 0755);

    ASSERT_TRUE(inst.prepare().problems.empty());
    EXPECT_EQ(readBytes(inst.user + "dungeon-demo.ini"), "edited by the user");
    EXPECT_EQ(readBytes(inst.user + "dungeon-generator.ini"), "[Demo]\r\n"); // a deleted file comes back
    EXPECT_TRUE(inst.linksTo("demo-assemble"));
    EXPECT_EQ(readBytes(inst.user + "dungeon-demo"), "the user's own generator");
    EXPECT_EQ(readBytes(inst.user + "my-generator"), "a generator of the user's");
    EXPECT_TRUE(inst.linksTo("new-tool"));
    // Dangling links into the installed folder, which it no longer names, are removed;
    // the user's own stay.
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(inst.user + "old-tool")));
    EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(inst.user + "dropped-tool")));
    EXPECT_TRUE(stdfs::is_symlink(stdfs::symlink_status(inst.user + "my-tool")));
    EXPECT_TRUE(stdfs::is_symlink(stdfs::symlink_status(inst.user + "my-note")));
    // Nothing half-made is left behind.
    for (const std::string &name : inst.userNames())
        EXPECT_EQ(name.find(".new-"), std::string::npos) << name;
}

TEST(UserProgramFolder, AFolderThatCannotBeMadeIsReported) {
    Installation inst;
    // A file where a parent folder should be: no user, root included, can make it.
    writeBytes(inst.dir.path("home"), "a file");
    const userfolder::Preparation prepared = inst.prepare();
    ASSERT_EQ(prepared.problems.size(), 1u);
    EXPECT_EQ(prepared.problems[0].text(), "Cannot create folder " + inst.user);
    EXPECT_EQ(prepared.programFile, inst.user + "dungeon-generator");
}

// The program file that the window and the command line work from: a portable
// program's own; for an installed program the same name in this user's folder, which
// is made first.
TEST(PrepareProgramFileTest, AnInstalledProgramRunsFromTheUsersFolder) {
    Installation inst;
    const dg::test::EnvironmentVariable data("XDG_DATA_HOME", inst.dir.path("home/ann/.local/share").c_str());
    const std::string portable = inst.dir.path("portable/dungeon-generator");
    stdfs::create_directories(inst.dir.path("portable"));
    writeBytes(portable, "program");
    EXPECT_FALSE(userfolder::prepareProgramFile(portable));
    EXPECT_FALSE(stdfs::exists(inst.user));

    const std::optional<userfolder::Preparation> prepared =
        userfolder::prepareProgramFile(inst.installed + "dungeon-generator");
    ASSERT_TRUE(prepared);
    EXPECT_TRUE(prepared->problems.empty());
    EXPECT_EQ(prepared->programFile, inst.user + "dungeon-generator");
    EXPECT_TRUE(inst.linksTo("dungeon-demo"));
}
