// File operations on what POSIX alone has: symbolic links, permission bits, the
// program's path as the system resolves it.
#include "platform/files.h"

#include "tests/support/posix_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using namespace dg::fs;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;

TEST(ProgramFilePath, IsThisTestProgram) {
    EXPECT_EQ(programFilePath(), stdfs::canonical(DG_THIS_TEST_PATH).string());
}

TEST(FileLinks, ALinkToAFileIsAFileAndCounts) {
    ScratchFolder scratch;
    writeBytes(scratch.path("b.txt"), "x");
    stdfs::create_directory(scratch.path("folder.txt"));
    stdfs::create_symlink(scratch.path("b.txt"), scratch.path("link.txt"));
    stdfs::create_symlink(scratch.path("gone"), scratch.path("dangling.txt"));
    stdfs::create_symlink(scratch.path("folder.txt"), scratch.path("folder link.txt"));
    EXPECT_TRUE(fileExists(scratch.path("link.txt")));
    EXPECT_FALSE(fileExists(scratch.path("dangling.txt")));
    EXPECT_FALSE(fileExists(scratch.path("folder link.txt")));

    const stdfs::path previous = stdfs::current_path();
    FileCount count;
    count.setDirectory(scratch.folder());
    count.setMask("*.TXT");
    EXPECT_EQ(count.refresh(), 2); // b.txt and link.txt; no folder, no dangling link
    stdfs::current_path(previous);
}

TEST(CurrentFolder, AClosedFolderIsDenied) {
    ScratchFolder scratch;
    const std::string closed = scratch.path("closed");
    stdfs::create_directory(closed);
    stdfs::permissions(closed, stdfs::perms::none);
    const stdfs::path previous = stdfs::current_path();
    const int result = dg::test::runUnprivileged([&] {
        try {
            setCurrentDir(closed);
            return 1;
        } catch (const IoError &e) {
            return e.code() == 5 && std::string(e.what()) == "File access denied" ? 0 : 2;
        }
    });
    stdfs::current_path(previous);
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
}

TEST(CopyFile, TheProgramBitsGoWithTheCopy) {
    ScratchFolder scratch;
    writeBytes(scratch.path("source"), "new contents");
    ASSERT_EQ(::chmod(scratch.path("source").c_str(), 0750), 0);
    EXPECT_TRUE(copyFile(scratch.path("source"), scratch.path("copy")));
    EXPECT_EQ(dg::test::statOf(scratch.path("copy")).st_mode & 0700, 0700u);
}

TEST(CopyFile, ATargetReadOnlyForThisUserStays) {
    ScratchFolder scratch;
    writeBytes(scratch.path("source"), "new");
    writeBytes(scratch.path("read only"), "keep");
    ::chmod(scratch.path("read only").c_str(), 0444);
    const int result = dg::test::runUnprivileged(
        [&] { return copyFile(scratch.path("source"), scratch.path("read only")) ? 1 : 0; });
    if (result == dg::test::kCheckNotRun)
        GTEST_SKIP() << "could not run the check as an unprivileged user";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readBytes(scratch.path("read only")), "keep");
}

} // namespace

namespace {

// A path of exactly total bytes below a folder, of names of at most nameLength bytes.
std::string pathOfLength(const std::string &folder, std::size_t total, std::size_t nameLength) {
    std::string path = folder + '/';
    while (total - path.size() > nameLength)
        path += std::string(std::min(nameLength, total - path.size() - 2), 'd') + '/';
    return path + std::string(total - path.size(), 'f');
}

// What the system itself says: the path's folders and then the file can be made.
bool systemMakes(const std::string &path) {
    const std::string folder = path.substr(0, path.rfind('/'));
    std::error_code ec;
    stdfs::create_directories(folder, ec);
    if (ec)
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

// The limits are the system's own: a path that fits can be made, one that does not
// fit cannot, whichever limit it breaks.
TEST(PathFitsSystemTest, AsTheSystemMakesPaths) {
    ScratchFolder scratch;
    const std::string base = scratch.folder();
    const std::size_t nameMax = static_cast<std::size_t>(::pathconf(base.c_str(), _PC_NAME_MAX));
    ASSERT_GT(nameMax, 8u);
    struct Case {
        const char *what;
        std::string path;
        bool fits;
    };
    const Case cases[] = {
        {"a short path", base + "/out/x.esp", true},
        {"the longest file name", base + "/" + std::string(nameMax, 'n'), true},
        {"a file name too long", base + "/" + std::string(nameMax + 1, 'n'), false},
        {"the longest folder name", base + "/" + std::string(nameMax, 'm') + "/x.esp", true},
        {"a folder name too long", base + "/out/" + std::string(nameMax + 1, 'n') + "/x.esp", false},
        {"the longest path", pathOfLength(base, PATH_MAX - 1, 200), true},
        {"a path too long", pathOfLength(base, PATH_MAX, 200), false},
        {"many short folders", pathOfLength(base, PATH_MAX + 100, 1), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pathFitsSystem(c.path), c.fits);
        EXPECT_EQ(systemMakes(c.path), c.fits);
    }
    // Below a file, where no folder can be made, the limits are those of the folder above.
    writeBytes(scratch.path("afile"), "a file where a folder would be");
    EXPECT_FALSE(pathFitsSystem(base + "/afile/" + std::string(nameMax + 1, 'n') + "/x"));
    EXPECT_TRUE(pathFitsSystem(base + "/afile/" + std::string(nameMax, 'n') + "/x"));
}
