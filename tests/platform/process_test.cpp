// Process start with real processes: a helper program reports the arguments and
// current folder it got.
#include "platform/files.h"
#include "platform/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "process_report.h"
#include "tests/support/wait_for.h"

namespace {

namespace stdfs = std::filesystem;
using dg::proc::splitCommandLine;
using dg::proc::startProcess;
using dg::test::Args;
using dg::test::ArgsCase;
using dg::test::kShellTextCases;
using dg::test::native;
using dg::test::Report;
using dg::test::toFs;

// A throw-away folder made the current folder for the test.
class StartProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = stdfs::current_path();
        m_dir = m_scratch.folder();
        stdfs::current_path(toFs(m_dir));
    }
    void TearDown() override { stdfs::current_path(m_previous); }

    // Starts a program that runs the helper and returns the helper's report.
    Report run(const std::string &program, const std::string &arguments) {
        const std::string report = m_scratch.path("report.out");
        stdfs::remove(toFs(report));
        const int code = startProcess(program, arguments, dg::proc::kSwHide);
        EXPECT_EQ(code, dg::proc::kStarted) << program << " " << arguments;
        if (!dg::proc::started(code))
            return {};
        // Under Wine the renamed report can show before it can be read: the wait is
        // for a whole report.
        Report r;
        EXPECT_TRUE(dg::test::waitFor([&] {
            r = dg::test::parseReport(dg::test::bytesNow(report).value_or(""));
            return !r.argv0.empty();
        })) << program << " " << arguments;
        return r;
    }

    dg::test::ScratchFolder m_scratch;
    stdfs::path m_previous;
    std::string m_dir;
    const std::string m_helper = dg::test::reportArgsPath();
};

TEST(SplitCommandLine, FollowsWindowsRules) {
    const std::vector<ArgsCase> cases = {
        {"", {}},
        {" \t ", {}},
        {"a  b\tc ", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"a\"b c\"d", {"ab cd"}},
        {"\\\"a", {"\"a"}},                      // 1 backslash + quote: literal quote
        {"\\\\\"a b\"", {"\\a b"}},              // 2 backslashes + quote: one backslash, quote groups
        {"\\\\\\\"a", {"\\\"a"}},                // 3 backslashes + quote: one backslash, literal quote
        {"\\\\\\\\\"a b\"", {"\\\\a b"}},        // 4 backslashes + quote: two backslashes, quote groups
        {"a\\b\\\\c d\\", {"a\\b\\\\c", "d\\"}}, // backslashes not before a quote stay
        {"\"C:\\Out\\\\\" x", {"C:\\Out\\", "x"}},
        {"\"a\"\"b c\"", {"a\"b c"}}, // "" inside quotes: a quote, still quoted
        {"\"open ended", {"open ended"}},
        {"x\"\"y", {"xy"}}, // "" outside quotes: an empty quoted run
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitCommandLine(c.text), c.expected) << "text: " << c.text;
    for (const auto &c : kShellTextCases)
        EXPECT_EQ(splitCommandLine(c.text), c.expected) << "text: " << c.text;
}

TEST_F(StartProcessTest, ProgramGetsSplitArgumentsLiterallyInCurrentFolder) {
    for (const auto &c : kShellTextCases) {
        const Report r = run(m_helper, c.text);
        EXPECT_EQ(r.args, c.expected) << "text: " << c.text;
        EXPECT_EQ(r.argv0, m_helper);
        EXPECT_EQ(r.cwd, m_dir);
    }
    EXPECT_FALSE(stdfs::exists(toFs(m_scratch.path("pwned")))) << "a shell saw the argument text";
}

TEST_F(StartProcessTest, ProgramPathWithBlanksIsNeverSplit) {
    const std::string name = "report args" + dg::path::extension(m_helper);
    stdfs::create_directory(toFs(m_scratch.path("program folder")));
    ASSERT_TRUE(dg::fs::copyFile(m_helper, m_scratch.path("program folder/" + name)));
    for (const std::string &program : {m_scratch.path("program folder/" + name), native("program folder/" + name)}) {
        const Report r = run(program, "one \"two three\"");
        EXPECT_EQ(r.argv0, program);
        EXPECT_EQ(r.args, (Args{"one", "two three"}));
    }
}

// The failures that both systems have; those of execute bits and program formats
// are in the tests of each system.
TEST_F(StartProcessTest, FailedStartsGiveResultCodes) {
    dg::test::writeBytes(m_scratch.path("plain.txt"), "text");
    stdfs::create_directory(toFs(m_scratch.path("a folder")));
    stdfs::create_directory(toFs(m_scratch.path("folder.bat")));
    const struct {
        std::string program;
        int expected;
    } cases[] = {
        {m_scratch.path("missing"), dg::proc::kFileNotFound},
        {"missing", dg::proc::kFileNotFound},
        {m_scratch.path("no-folder/prog"), dg::proc::kPathNotFound},
        {m_scratch.path("plain.txt/prog"), dg::proc::kPathNotFound},
        {m_scratch.path("a folder"), dg::proc::kAccessDenied},
        {m_scratch.path("folder.bat"), dg::proc::kAccessDenied},
        {m_scratch.path("missing.bat"), dg::proc::kFileNotFound},
        {m_scratch.path("no-folder/run.Cmd"), dg::proc::kPathNotFound},
    };
    for (const auto &c : cases)
        EXPECT_EQ(startProcess(c.program, "a b", dg::proc::kSwShow), c.expected) << c.program;
}

// A hidden batch file's watch tells its exit status and the last of what it wrote; a
// shown one keeps its output in its window.
TEST_F(StartProcessTest, HiddenProcessEndTellsItsStatusAndOutput) {
#ifdef _WIN32
    const std::string script = "@echo off\r\necho no list file\r\nexit 3\r\n";
#else
    const std::string script = "echo no list file\nexit 3\n";
#endif
    dg::test::writeBytes(m_scratch.path("fails.bat"), script);
    dg::proc::ProcessWatch watch;
    ASSERT_EQ(startProcess(m_scratch.path("fails.bat"), "", dg::proc::kSwHide, watch), dg::proc::kStarted);
    ASSERT_TRUE(watch.knowsEnd());
    ASSERT_TRUE(dg::test::waitFor([&] { return watch.ended(); }));
    const std::optional<dg::proc::ProcessEnd> end = watch.end();
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->kind, dg::proc::ProcessEnd::Kind::Exited);
    EXPECT_EQ(end->value, 3);
    EXPECT_TRUE(end->outputKept);
#ifdef _WIN32
    EXPECT_EQ(end->output, "no list file\r\n");
#else
    EXPECT_EQ(end->output, "no list file\n");
#endif
}

// A hidden process's output can be taken as it comes, standard output and error in
// their order, while it still runs; the last of a large output is kept whole.
TEST_F(StartProcessTest, HiddenProcessOutputCanBeTakenWhileItRuns) {
    const std::string gate = m_scratch.path("go-on");
#ifdef _WIN32
    const std::string script = "@echo off\r\necho first line\r\necho to error 1>&2\r\n"
                               ":wait\r\nif not exist \"" + gate + "\" goto wait\r\necho last line\r\n";
    const std::string eol = "\r\n";
#else
    const std::string script = "echo first line\necho to error >&2\n"
                               "while [ ! -e '" + gate + "' ]; do sleep 0.05; done\necho last line\n";
    const std::string eol = "\n";
#endif
    dg::test::writeBytes(m_scratch.path("talks.bat"), script);
    dg::proc::ProcessWatch watch;
    ASSERT_EQ(startProcess(m_scratch.path("talks.bat"), "", dg::proc::kSwHide, watch), dg::proc::kStarted);
    ASSERT_TRUE(watch.outputKept());
    std::string taken;
    const std::string early = "first line" + eol + "to error" + (eol == "\n" ? "\n" : " \r\n");
    ASSERT_TRUE(dg::test::waitFor([&] {
        taken += watch.takeOutput();
        return taken == early;
    })) << taken;
    EXPECT_FALSE(watch.ended());
    dg::test::writeBytes(gate, "");
    ASSERT_TRUE(dg::test::waitFor([&] {
        taken += watch.takeOutput();
        return taken == early + "last line" + eol;
    })) << taken;
}

// A shown process keeps its output in its window: there is nothing to take.
TEST_F(StartProcessTest, ShownProcessOutputIsNotKept) {
    dg::proc::ProcessWatch watch;
    const int code = startProcess(m_scratch.path("missing.bat"), "", dg::proc::kSwShow, watch);
    EXPECT_FALSE(dg::proc::started(code));
    EXPECT_FALSE(watch.outputKept());
    EXPECT_EQ(watch.takeOutput(), "");
}

} // namespace
