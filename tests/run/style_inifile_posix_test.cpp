// The style inifile preparation on what POSIX alone has: a folder link, a file that
// this user may not read, a copy killed midway.
#include "run/style_inifile.h"

#include "platform/files.h"

#include <gtest/gtest.h>
#include <csignal>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/writer_midway.h"

namespace {

using dg::run::Preparation;
using dg::run::PrepareInputs;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

// Runs prepareStyleInifile where links, file modes and signals decide the result. Each test sets
// up the program folder and output folder in a scratch folder, calls prepare and checks that
// demo.ini still has its contents, or that the output folder holds just what it should. The flavor
// is fixed to Posix.
class PrepareStyleInifileTest : public ::testing::Test {
protected:
    ScratchFolder tmp;
    std::string prog = tmp.makeFolder("program dir");
    std::string out = tmp.makeFolder("out dir");
    std::string ini = prog + "demo.ini";
    std::vector<std::string> lines;

    Preparation prepare(bool deleteTemps, const std::string &outputFile = {}) {
        PrepareInputs in;
        in.programDir = prog;
        in.styleInifile = "demo.ini";
        in.outputFile = outputFile.empty() ? out + "Crypt.esp" : outputFile;
        in.deleteTemps = deleteTemps;
        in.flavor = dg::path::Flavor::Posix;
        return dg::run::prepareStyleInifile(in, lines);
    }
};

TEST_F(PrepareStyleInifileTest, StyleInifileInTheOutputFolderThroughALinkIsNeverLost) {
    // link/demo.ini and the inifile are now one file under two unlike paths, so comparing the path
    // texts would not reveal it. Treated as a leftover or as an old copy, it would be lost.
    std::filesystem::create_directory_symlink(prog, tmp.path("link"));
    writeBytes(ini, "[files]\r\nout_list_file=demo.ini\r\n");
    const Preparation p = prepare(true, tmp.path("link/Crypt.esp"));
    EXPECT_TRUE(p.copyIsStyleIni);
    EXPECT_TRUE(p.copied);
    EXPECT_EQ(p.copiedStyleIni, tmp.path("link/demo.ini"));
    EXPECT_EQ(readBytes(ini), "[files]\r\nout_list_file=demo.ini\r\ndelete_temps\r\n");
}

TEST_F(PrepareStyleInifileTest, UnreadableStyleInifileIsNotEmptied) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    // Mode 0200 below forbids reading but allows writing, so saving the lines of a failed load
    // would succeed and empty the file.
    writeBytes(ini, "[files]\r\nkeep=me\r\n");
    ::chmod(ini.c_str(), 0200);
    const Preparation p = prepare(false);
    EXPECT_FALSE(p.loaded);
    // A missing file is not loaded either but does get saved, so the two cases must be told apart.
    EXPECT_FALSE(p.saved);
    ::chmod(ini.c_str(), 0600);
    EXPECT_EQ(readBytes(ini), "[files]\r\nkeep=me\r\n");
}

// A run killed while it copied the style inifile left a temporary copy in the output
// folder; the next run's preparation removes it, and nothing else.
TEST_F(PrepareStyleInifileTest, LeftoverOfAKilledCopyIsRemoved) {
    writeBytes(ini, "[files]\r\n" + std::string(32 << 20, ';') + "\r\n");
    writeBytes(out + "demo.ini", "old copy");
    writeBytes(out + "notes.tmp", "not ours");
    const pid_t killed =
        dg::test::signalWriterMidway(out, ".~dg", SIGKILL, [&] { dg::fs::copyFile(ini, out + "demo.ini"); });
    ASSERT_GT(killed, 0);
    std::set<std::string> before;
    for (const auto &entry : std::filesystem::directory_iterator(out))
        before.insert(entry.path().filename().string());
    // The third entry is the leftover itself; this proves that there is something to remove.
    ASSERT_EQ(before.size(), 3u);
    prepare(false);
    std::set<std::string> after;
    for (const auto &entry : std::filesystem::directory_iterator(out))
        after.insert(entry.path().filename().string());
    EXPECT_EQ(after, (std::set<std::string>{"demo.ini", "notes.tmp"}));
    EXPECT_EQ(readBytes(out + "demo.ini"), readBytes(ini));
}

} // namespace
