// The wrapped batch file: its lines and its file, on every system.
#include "run/wrapped_batch.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace {

using dg::path::Flavor;
using dg::run::wrapBatchLines;
using dg::test::readBytes;
using dg::test::ScratchFolder;
using dg::test::writeBytes;
using Lines = std::vector<std::string>;

struct WrapCase {
    Flavor flavor;
    const char *outputDir;
    const char *programDir;
    Lines wrapped;
};

const WrapCase wrapCases[] = {
    // On Windows the program folder never appears in the file: the start puts it on
    // the search path of cmd's environment.
    {Flavor::Windows, "D:\\Out\\", "C:\\Gen\\",
     {"(call ) & cd /d \"D:\\Out\\\" & if errorlevel 1 exit /b 1", "assemble a b", "del *.tmp"}},
    {Flavor::Windows, "D:\\My 'Out'\\", "C:\\Program Files\\Gen\\",
     {"(call ) & cd /d \"D:\\My 'Out'\\\" & if errorlevel 1 exit /b 1", "assemble a b", "del *.tmp"}},
    // Inside quotes cmd takes its operators literally; only % must be doubled.
    {Flavor::Windows, "D:\\a&b|c<d>e^f(g)!h %PATH%\\", "C:\\x %PATH% y\\",
     {"(call ) & cd /d \"D:\\a&b|c<d>e^f(g)!h %%PATH%%\\\" & if errorlevel 1 exit /b 1", "assemble a b",
      "del *.tmp"}},
    // A drive root.
    {Flavor::Windows, "E:\\", "C:\\", {"(call ) & cd /d \"E:\\\" & if errorlevel 1 exit /b 1", "assemble a b", "del *.tmp"}},
    // A network folder: pushd, which gives it a drive letter, where cd would fail.
    {Flavor::Windows, "\\\\server\\share & co\\out\\", "C:\\Gen\\",
     {"(call ) & pushd \"\\\\server\\share & co\\out\\\" & if errorlevel 1 exit /b 1", "assemble a b", "del *.tmp"}},
    // A program folder that no batch line could name: it is not named.
    {Flavor::Windows, "D:\\o\\", "C:\\semi;colon & 100%^(x) \xc3\xa9\\",
     {"(call ) & cd /d \"D:\\o\\\" & if errorlevel 1 exit /b 1", "assemble a b", "del *.tmp"}},
    {Flavor::Posix, "/home/u/out/", "/opt/gen/",
     {"cd '/home/u/out/' || exit 1", "PATH='/opt/gen/':\"$PATH\"", "assemble a b", "del *.tmp"}},
    {Flavor::Posix, "/home/u/it's out/", "/opt/a $b \"c\"/",
     {"cd '/home/u/it'\\''s out/' || exit 1", "PATH='/opt/a $b \"c\"/':\"$PATH\"", "assemble a b", "del *.tmp"}},
};

TEST(WrapBatchLines, Table) {
    const Lines generator{"assemble a b", "del *.tmp"};
    for (const WrapCase &c : wrapCases) {
        SCOPED_TRACE(c.outputDir);
        EXPECT_EQ(wrapBatchLines(generator, c.outputDir, c.programDir, c.flavor), c.wrapped);
    }
    EXPECT_EQ(dg::run::batchLineEnd(Flavor::Windows), "\r\n");
    EXPECT_EQ(dg::run::batchLineEnd(Flavor::Posix), "\n");
}

// A folder that cmd cannot be given literally gives no lines at all, never a line
// that would run something of its own.
TEST(WrapBatchLines, FoldersCmdCannotTake) {
    const Lines generator{"del *.tmp"};
    const std::string bad[] = {"D:\\a\"&calc&\"\\", "D:\\a\r\ncalc\\", std::string("D:\\a\0b\\", 8)};
    for (const std::string &folder : bad) {
        EXPECT_FALSE(dg::run::cmdCanQuote(folder));
        EXPECT_TRUE(wrapBatchLines(generator, folder, "C:\\Gen\\", Flavor::Windows).empty());
    }
    // cmd would read a folder outside ASCII in its code page of old.
    EXPECT_TRUE(wrapBatchLines(generator, "D:\\\xc3\xa9\\", "C:\\Gen\\", Flavor::Windows).empty());
    EXPECT_TRUE(wrapBatchLines(generator, std::string("/a\0b/", 5), "/p/", Flavor::Posix).empty());
    EXPECT_EQ(wrapBatchLines(generator, "/\xc3\xa9/", "/p/", Flavor::Posix).size(), 3u);
    EXPECT_EQ(wrapBatchLines(generator, "/a\"b/", "/p/", Flavor::Posix).size(), 3u);
    EXPECT_TRUE(dg::run::cmdCanQuote("C:\\a&b%c^d!e\\"));
    EXPECT_EQ(dg::run::cmdQuote("C:\\100%\\"), "\"C:\\100%%\\\"");
}

TEST(WriteWrappedBatch, FileBytes) {
    ScratchFolder tmp;
    const std::string batch = tmp.path("run_it.bat"), run = tmp.path("wrapped.bat");
    // CR-only, CR LF and LF line ends in one file, last line without one.
    writeBytes(batch, "one\rtwo\r\nthree\nfour");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "cd '/o/' || exit 1\nPATH='/p/':\"$PATH\"\none\ntwo\nthree\nfour\n");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "D:\\o\\", "C:\\p\\", Flavor::Windows));
    EXPECT_EQ(readBytes(run), "(call ) & cd /d \"D:\\o\\\" & if errorlevel 1 exit /b 1\r\n"
                              "one\r\ntwo\r\nthree\r\nfour\r\n");
    // A folder that cannot be written literally: no file.
    std::filesystem::remove(run);
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, batch, "D:\\\"o\\", "C:\\p\\", Flavor::Windows));
    EXPECT_FALSE(dg::test::exists(run));
    // An empty batch file still gives the two leading lines.
    writeBytes(batch, "");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "cd '/o/' || exit 1\nPATH='/p/':\"$PATH\"\n");
}

// The generator's file comes in pieces of any size: every way of cutting it gives the
// bytes that the whole file's lines give, a CR LF cut in two included.
TEST(BatchLineEnds, AnyPiecesGiveTheWholeFilesLines) {
    const std::string texts[] = {"one\rtwo\r\nthree\nfour", "a\r\n", "a\r", "\r\r\n\n", "x\n\ry", "", "\n",
                                 std::string("a\0b\r\nc", 7)};
    for (const std::string_view eol : {std::string_view("\n"), std::string_view("\r\n")}) {
        for (const std::string &text : texts) {
            const std::string whole = dg::fs::joinLines(dg::fs::splitLines(text), eol);
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                for (std::size_t second = cut; second <= text.size(); ++second) {
                    dg::run::BatchLineEnds lineEnds(eol);
                    std::string out = lineEnds.convert(std::string_view(text).substr(0, cut));
                    out += lineEnds.convert(std::string_view(text).substr(cut, second - cut));
                    out += lineEnds.convert(std::string_view(text).substr(second));
                    out += lineEnds.finish();
                    EXPECT_EQ(out, whole) << "cut at " << cut << " and " << second << " of " << testing::PrintToString(text);
                }
            }
        }
    }
}

// The first bytes written are kept for the run to show, never more than the limit.
TEST(WriteWrappedBatch, KeepsTheHeadOnly) {
    ScratchFolder tmp;
    const std::string batch = tmp.path("run_it.bat"), run = tmp.path("wrapped.bat");
    writeBytes(batch, "echo one\n");
    std::string head;
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix, &head));
    EXPECT_EQ(head, readBytes(run));
    writeBytes(batch, std::string(3 * dg::run::kWrappedHeadLimit, 'x') + "\n");
    ASSERT_TRUE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix, &head));
    EXPECT_EQ(head, readBytes(run).substr(0, dg::run::kWrappedHeadLimit));
}

TEST(WriteWrappedBatch, Failures) {
    ScratchFolder tmp;
    const std::string batch = tmp.path("run_it.bat"), run = tmp.path("wrapped.bat");
    writeBytes(run, "old");
    // No batch file (or a folder in its place): nothing is written.
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    tmp.makeFolder("run_it.bat");
    EXPECT_FALSE(dg::run::writeWrappedBatch(run, batch, "/o/", "/p/", Flavor::Posix));
    EXPECT_EQ(readBytes(run), "old");

    const std::string realBatch = tmp.path("gen.bat");
    writeBytes(realBatch, "echo\n");
    // A target in a missing folder fails.
    EXPECT_FALSE(dg::run::writeWrappedBatch(tmp.path("no such folder") + dg::test::kPathSep + "w.bat", realBatch,
                                            "/o/", "/p/", Flavor::Posix));
}

} // namespace
