// File operations and the file count on real files in a throw-away folder.
#include "platform/files.h"
#include "platform/followed_folder.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/scratch_folder.h"

namespace {

namespace stdfs = std::filesystem;
using namespace dg::fs;

using dg::test::fileIdentity;
using dg::test::fromFs;
using dg::test::kPathSep;
using dg::test::native;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::toFs;
using dg::test::writeBytes;

// Changing the current folder affects the whole process, and the code under test does so through
// setCurrentDir and FileCount. Each test therefore notes the folder it started in, and TearDown
// goes back there. TearDown runs before the members are destroyed, so the process has left the
// scratch folder by the time m_scratch goes.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { m_previous = stdfs::current_path(); }
    void TearDown() override { stdfs::current_path(m_previous); }
    // A path in the folder; '/' in name stands for the system's separator.
    std::string at(const std::string &name) const { return m_scratch.path(name); }
    std::string folder() const { return m_scratch.folder(); }

    ScratchFolder m_scratch;
    // Built from m_scratch, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    const stdfs::path m_dir = toFs(m_scratch.folder());
    stdfs::path m_previous;
};

TEST(ProgramFilePath, NamesThisTestProgram) {
    const std::string self = programFilePath();
    // Only the name is compared here, so the test does not depend on the build folder; the next
    // two checks cover the folder part.
    EXPECT_EQ(dg::path::fileName(self), DG_THIS_TEST_NAME);
    EXPECT_TRUE(fileExists(self));
    EXPECT_TRUE(toFs(self).is_absolute()) << self;
}

TEST(MatchesMask, WildcardsPatternsAndCase) {
    // Two rows deserve care. "axxbxxb" against "a*b" matches only if the star can run past the
    // first b: stopping there would leave "xxb" over. In "*.esp;;*.txt" the empty pattern between
    // the semicolons must not end the search, as the match comes from the third one.
    const struct {
        const char *name;
        const char *mask;
        bool expected;
    } cases[] = {
        {"Level001.txt", "*.TXT", true},
        {"LEVEL001.TXT", "*.txt", true},
        {"a.txt.bak", "*.TXT", false},
        {"atxt", "*.TXT", false},
        {".TxT", "*.TXT", true},  // the tail is the whole name
        {"TXT", "*.TXT", false},  // shorter than the tail
        {"x.txt", "*", true},
        {"Crypt001.txt", "Crypt*.txt;Crypt*.esp", true},
        {"Crypt.esp", "Crypt*.txt;Crypt*.esp", true},
        {"Tomb.esp", "Crypt*.txt;Crypt*.esp", false},
        {"x.txt", "*.esp;;*.txt", true},
        {"x.txt", "", false},
        {"noext", "*.*", true}, // like Windows: a final ".*" may match the name's end
        {"a.b.c", "*.*", true},
        {"Crypt", "Crypt*.*", true},
        {"Cryp", "Crypt*.*", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abc", "a?", false},
        {"a*b", "a*b", true},
        {"axxbxxb", "a*b", true},
        {"axxbxxc", "a*b", false},
        {"\xc4.TXT", "\xe4.txt", false}, // only A to Z fold
        {"x.txt", " *.txt", false},      // a blank is part of the pattern
    };
    for (const auto &c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask), c.expected) << c.name << " vs " << c.mask;
}

TEST_F(FilesTest, ExistsDeleteAndForceDirectories) {
    writeBytes(at("file"), "x");
    stdfs::create_directory(toFs(at("folder")));

    EXPECT_TRUE(fileExists(at("file")));
    EXPECT_FALSE(fileExists(at("folder")));
    EXPECT_FALSE(fileExists(at("missing")));

    // A folder is refused even when it is empty, which the next line confirms by finding it still
    // there.
    EXPECT_FALSE(deleteFile(at("folder")));
    EXPECT_TRUE(stdfs::is_directory(toFs(at("folder"))));
    EXPECT_FALSE(deleteFile(at("missing")));
    EXPECT_TRUE(deleteFile(at("file")));
    EXPECT_FALSE(stdfs::exists(toFs(at("file"))));

    // Doubled and trailing separators are accepted, and a folder that already exists counts as
    // success. A plain file in the place of a parent folder is a failure, as is an empty path.
    EXPECT_TRUE(forceDirectories(at("a/b//c/")));
    EXPECT_TRUE(stdfs::is_directory(toFs(at("a/b/c"))));
    EXPECT_TRUE(forceDirectories(at("a/b")));
    writeBytes(at("plain"), "x");
    EXPECT_FALSE(forceDirectories(at("plain/sub")));
    EXPECT_FALSE(forceDirectories(""));
    // A relative path is resolved against the current folder, so that is set first; otherwise the
    // folders would be made wherever the test program was started.
    stdfs::current_path(m_dir);
    EXPECT_TRUE(forceDirectories(native("rel/ative")));
    EXPECT_TRUE(stdfs::is_directory(toFs(at("rel/ative"))));
}

TEST_F(FilesTest, CurrentFolderAndItsErrors) {
    // Set with a trailing separator, read back without one.
    setCurrentDir(folder() + kPathSep);
    EXPECT_EQ(currentDir(), folder());
    EXPECT_EQ(stdfs::current_path(), m_dir);

    writeBytes(at("plain"), "x");
    const struct {
        std::string folder;
        int code; // 0: no error expected
        const char *text;
    } cases[] = {
        {at("missing"), 3, "I/O error 3"},
        {at("missing/deeper"), 3, "I/O error 3"},
        {at("plain"), 3, "I/O error 3"},
    };
    for (const auto &c : cases) {
        // Each case starts from a known folder, so the check in the handler can tell that the
        // failed change did not move the process.
        stdfs::current_path(m_dir);
        try {
            setCurrentDir(c.folder);
            // Reached only when nothing was thrown. With a non-zero code in the row this check
            // then fails, so a missing exception cannot pass unnoticed.
            EXPECT_EQ(c.code, 0) << c.folder << ": no error";
        } catch (const IoError &e) {
            EXPECT_EQ(e.code(), c.code) << c.folder;
            EXPECT_STREQ(e.what(), c.text) << c.folder;
            EXPECT_EQ(stdfs::current_path(), m_dir) << "a failed change leaves the folder";
        }
    }
}

TEST_F(FilesTest, CopyReplacesButNeverTouchesItself) {
    writeBytes(at("source"), "new contents");
    // Longer than the source, so a copy that overwrote the start without cutting off the rest
    // would leave a tail that the comparison below shows.
    writeBytes(at("target"), "older and much longer contents");

    EXPECT_TRUE(copyFile(at("source"), at("copy")));
    EXPECT_EQ(readBytes(at("copy")), "new contents");
    EXPECT_TRUE(copyFile(at("source"), at("target")));
    EXPECT_EQ(readBytes(at("target")), "new contents");

    // Onto itself, under any spelling or through a hard link: success, file untouched.
    stdfs::create_hard_link(toFs(at("source")), toFs(at("hard link")));
    // Needed for the spelling "sub/../source", since POSIX resolves ".." through a folder that has
    // to exist; it also serves as the folder in the failing copies further down.
    stdfs::create_directory(toFs(at("sub")));
    // The contents alone could not show a needless copy, as they would be the same. A replace by
    // rename would change the identity, and a rewrite in place would change the write time, so
    // both are noted before the copies.
    const std::string identity = fileIdentity(at("source"));
    const auto written = stdfs::last_write_time(toFs(at("source")));
    for (const std::string &to : {at("source"), at("sub/../source"), at("./hard link")})
        EXPECT_TRUE(copyFile(at("source"), to)) << to;
    EXPECT_EQ(readBytes(at("source")), "new contents");
    EXPECT_EQ(fileIdentity(at("source")), identity);
    EXPECT_EQ(stdfs::last_write_time(toFs(at("source"))), written);

    // Failures leave the target as it was and leave no temporary file behind.
    EXPECT_FALSE(copyFile(at("missing"), at("target")));
    EXPECT_FALSE(copyFile(at("sub"), at("target")));
    EXPECT_FALSE(copyFile(at("source"), at("sub")));
    EXPECT_FALSE(copyFile(at("source"), at("missing folder/target")));
    EXPECT_EQ(readBytes(at("target")), "new contents");
    for (const auto &entry : stdfs::directory_iterator(m_dir))
        EXPECT_EQ(fromFs(entry.path().filename()).find(".tmp"), std::string::npos) << fromFs(entry.path());
}

TEST_F(FilesTest, SameFile) {
    writeBytes(at("a"), "x");
    // The same contents as "a" on purpose: two files are the same by identity, not by what they
    // hold. A missing file is not even the same as itself.
    writeBytes(at("b"), "x");
    stdfs::create_hard_link(toFs(at("a")), toFs(at("a2")));
    stdfs::create_directory(toFs(at("sub")));
    EXPECT_TRUE(sameFile(at("a"), at("a")));
    EXPECT_TRUE(sameFile(at("a"), at("sub/../a")));
    EXPECT_TRUE(sameFile(at("a"), at("a2")));
    EXPECT_FALSE(sameFile(at("a"), at("b")));
    EXPECT_FALSE(sameFile(at("missing"), at("missing")));
}

TEST_F(FilesTest, FileCountCountsMatchingFilesAndKeepsTheFolderCurrent) {
    for (const char *name : {"a.TXT", "b.txt", "Crypt001.txt", "Crypt.esp", "other.esp", "noext"})
        writeBytes(at(name), "x");
    // Its name fits "*.TXT", "*.*" and "*", yet it must not count: the last two give 6, the number
    // of plain files written above.
    stdfs::create_directory(toFs(at("folder.txt")));

    FileCount count;
    count.setDirectory(folder() + kPathSep);
    EXPECT_EQ(stdfs::current_path(), m_dir);
    const struct {
        const char *mask;
        int expected;
    } cases[] = {
        {"*.TXT", 3}, // a.TXT b.txt Crypt001.txt; no folder
        {"*.esp", 2}, {"Crypt*.txt;Crypt*.esp", 2}, {"*.*", 6}, {"*", 6}, {"none", 0},
    };
    for (const auto &c : cases) {
        count.setMask(c.mask);
        // Moves away before each refresh, so that finding m_dir current afterwards proves that
        // refresh itself went there.
        stdfs::current_path(m_previous);
        EXPECT_EQ(count.refresh(), c.expected) << c.mask;
        EXPECT_EQ(count.count(), c.expected) << c.mask;
        EXPECT_EQ(stdfs::current_path(), m_dir) << "refresh makes the folder current again";
    }

    count.setMask("*.txt");
    writeBytes(at("Level002.txt"), "x");
    // The three earlier matches and Level002.txt make 4; removing a.TXT brings it back to 3, so
    // each refresh looks at the folder anew.
    EXPECT_EQ(count.refresh(), 4);
    stdfs::remove(toFs(at("a.TXT")));
    EXPECT_EQ(count.refresh(), 3);
}

TEST_F(FilesTest, FileCountFailsOnAMissingFolder) {
    FileCount count;
    stdfs::create_directory(toFs(at("out")));
    stdfs::current_path(m_dir);
    count.setDirectory("out"); // relative: kept as the full path
    EXPECT_EQ(stdfs::current_path(), m_dir / "out");
    try {
        count.setDirectory(at("missing/"));
        FAIL() << "no error for a missing folder";
    } catch (const IoError &e) {
        EXPECT_EQ(e.code(), 3);
        EXPECT_STREQ(e.what(), "I/O error 3");
    }
    // The folder "out" is empty, so 0 without an exception means that the failed setDirectory did
    // not replace it.
    EXPECT_EQ(count.refresh(), 0) << "the old folder is still the one counted";
    EXPECT_EQ(stdfs::current_path(), m_dir / "out");

    // Steps out before removing the folder, because Windows does not remove a folder that is a
    // process's current one.
    stdfs::current_path(m_dir);
    stdfs::remove(toFs(at("out")));
    EXPECT_THROW(count.refresh(), IoError);
}

#ifndef _WIN32
// Counts from followed names must be what a listing gives, after every kind of change.
TEST_F(FilesTest, FollowedNamesCountLikeAListing) {
    stdfs::create_directory(at("out"));
    const std::string out = at("out");
    auto in = [&](const char *name) { return out + "/" + name; };
    for (const char *name : {"a.TXT", "Crypt001.txt", "Crypt.esp"})
        writeBytes(in(name), "x");

    const std::vector<std::string> masks = {"*.TXT", "*.esp", "Crypt*.txt;Crypt*.esp", "*.*"};
    dg::fs::FollowedFolder names(out, masks);
    ASSERT_TRUE(names.live());
    // Both count the same folder: followed takes its numbers from names where it can, while listed
    // reads the folder each time and is the reference.
    FileCount followed, listed;
    followed.setDirectory(out);
    listed.setDirectory(out);

    // The steps build on one another and run in this order: later ones rename or delete files that
    // earlier ones made, so moving or dropping a step can break those after it.
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"nothing changed", [] {}},
        {"new files", [&] { for (const char *n : {"b.txt", "Crypt002.TXT", "x.esp", "noext"}) writeBytes(in(n), "x"); }},
        {"a folder", [&] { stdfs::create_directory(in("folder.txt")); }},
        {"links", [&] {
             // Counts only while b.txt exists. The step "renamed within" leaves it dangling
             // without a change to link.txt itself, so "*.TXT" falls from 4 to 2 there: b.txt and
             // the link both go.
             stdfs::create_symlink(in("b.txt"), in("link.txt"));
             stdfs::create_symlink(in("gone"), in("dangling.txt"));
         }},
        {"deleted", [&] { stdfs::remove(in("a.TXT")); }},
        {"renamed within", [&] { stdfs::rename(in("b.txt"), in("b.esp")); }},
        {"renamed over another", [&] { stdfs::rename(in("x.esp"), in("Crypt.esp")); }},
        {"moved out and in", [&] {
             // Crosses the edge of the followed folder, so only one half of each move concerns it.
             // came.esp is written outside first and arrives complete, without ever being created
             // in the folder.
             stdfs::rename(in("Crypt001.txt"), at("moved.txt"));
             writeBytes(at("came.esp"), "x");
             stdfs::rename(at("came.esp"), in("came.esp"));
         }},
        {"made and gone at once", [&] { writeBytes(in("brief.txt"), "x"); stdfs::remove(in("brief.txt")); }},
        {"folder renamed to a file name", [&] { stdfs::rename(in("folder.txt"), in("folder.esp")); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(in("pipe.txt").c_str(), 0644), 0); }},
        // More changes than a new listing costs: they are dropped and the folder listed.
        {"many new names", [&] {
             for (int i = 0; i < 3000; ++i)
                 writeBytes(in(("bulk" + std::to_string(i) + (i % 2 ? ".txt" : ".part")).c_str()), "x");
             // A deletion at the end of the flood: if only additions were picked up afterwards,
             // b.esp would still be counted under "*.esp".
             stdfs::remove(in("b.esp"));
         }},
        {"a few after the new listing", [&] {
             writeBytes(in("after.esp"), "x");
             // bulk1.txt exists because odd numbers get ".txt". Renaming it over Crypt.esp takes
             // one from "*.TXT" and adds none to "*.esp", where only after.esp is new.
             stdfs::rename(in("bulk1.txt"), in("Crypt.esp"));
         }},
    };
    for (const auto &[what, change] : steps) {
        change();
        // A mask the names do not count is counted by a listing.
        for (const char *mask : {"*.TXT", "*.esp", "Crypt*.txt;Crypt*.esp", "*.*", "b*"}) {
            // A negative count means that the mask is not among those followed. Of the masks tried
            // here only "b*" gives that, and refresh must still return the right number for it.
            EXPECT_EQ(names.count(mask) >= 0, std::find(masks.begin(), masks.end(), mask) != masks.end()) << mask;
            followed.setMask(mask);
            listed.setMask(mask);
            EXPECT_EQ(followed.refresh(names), listed.refresh()) << what << ", mask " << mask;
        }
    }

    // More changes than the system keeps: the names are read anew.
    int queued = 16384;
    // If the file cannot be opened, the extraction leaves queued at 16384. Every file made below
    // has a name of its own and so causes at least one event; with no refresh in between, ten more
    // files than the limit overflow the queue.
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> queued;
    followed.setMask("*.txt");
    listed.setMask("*.txt");
    for (int i = 0; i < queued + 10; ++i)
        writeBytes(in(("many" + std::to_string(i) + ".txt").c_str()), "");
    EXPECT_EQ(followed.refresh(names), listed.refresh());
    // Losing events must not end the following: the names recover and stay usable.
    EXPECT_TRUE(names.live());

    // The folder goes: no longer live, and the count fails as a listing does.
    stdfs::current_path(m_dir);
    stdfs::remove_all(out);
    EXPECT_THROW(followed.refresh(names), IoError);
    EXPECT_FALSE(names.live());
}
#endif // inotify: Linux only

} // namespace
