// The demo generator and its assembler, run as real processes in throw-away
// folders, the way the front end runs them: the generator with separate
// arguments in the output folder, then its batch file inside a wrapper that
// changes to the output folder and puts the program folder on the search path.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

#ifdef _WIN32
// The build passes its own paths, which under Wine are no Windows paths; the demo
// programs are found from this test's folder instead, and the shipped inifile was
// copied next to it.
fs::path thisFolder()
{
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return fs::path(path).parent_path();
}
const fs::path programDir = fs::weakly_canonical(thisFolder() / DEMO_PROGRAM_DIR_FROM_TEST);
const fs::path generator = programDir / "dungeon-demo.exe";
const fs::path assembler = programDir / "demo-assemble.exe";
const fs::path shippedIni = thisFolder() / "dungeon-demo.ini";
#else
const fs::path generator = DEMO_GENERATOR;
const fs::path assembler = DEMO_ASSEMBLER;
const fs::path shippedIni = DEMO_SHIPPED_INI;
const fs::path programDir = generator.parent_path();
#endif

std::vector<std::string> readLines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::string line;
    const std::string text = dg::test::readBytes(dg::test::fromFs(path));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += text[i];
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void writeText(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << path;
}

#ifdef _WIN32
// An argument as the C run-time library splits it back out of a command line.
std::wstring quoteArgument(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L'"';
}

// The environment block of this process with the given "NAME=value" entries in
// place of those of the same name (names in any case).
std::wstring environmentBlock(const std::vector<std::string>& environment)
{
    struct NoCase {
        bool operator()(const std::wstring& a, const std::wstring& b) const
        {
            return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
        }
    };
    std::map<std::wstring, std::wstring, NoCase> entries;
    wchar_t* strings = ::GetEnvironmentStringsW();
    for (const wchar_t* e = strings; *e; e += std::wcslen(e) + 1) {
        const std::wstring entry = e;
        const std::size_t eq = entry.find(L'=', 1); // "=C:=C:\" entries start with '='
        if (eq != std::wstring::npos)
            entries[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    ::FreeEnvironmentStringsW(strings);
    for (const std::string& e : environment) {
        const std::wstring entry = fs::path(e).wstring();
        const std::size_t eq = entry.find(L'=');
        entries[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    std::wstring block;
    for (const auto& [name, value] : entries)
        block += name + L'=' + value + L'\0';
    return block + L'\0';
}
#endif

#ifdef _WIN32
// A path's short (8.3) form, ANSI text as the test's batch file is written; the path as
// it is where the file system keeps no short form.
std::string shortForm(const fs::path& path)
{
    std::wstring buffer(32768, L'\0');
    const DWORD n = ::GetShortPathNameW(path.wstring().c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0 || n >= buffer.size())
        return path.string();
    buffer.resize(n);
    return fs::path(buffer).string();
}
#endif

#ifndef _WIN32
std::string shellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
#endif

std::vector<std::string> fileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

struct Outcome {
    int exitCode = -1;
    std::string errors;
    std::chrono::steady_clock::duration took{};
};

class DemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A folder name that needs quoting in the wrapper.
        out_ = root_ / "out dir 'x' $HOME";
        fs::create_directories(out_);
    }

    // Starts a program with argv as given (no shell), waits for it within a
    // generous time limit and returns its exit code and what it wrote to stderr.
    Outcome run(const fs::path& program, const std::vector<std::string>& args, const fs::path& folder,
                const std::vector<std::string>& environment = {})
    {
        const fs::path errFile = root_ / ("stderr-" + std::to_string(++runs_) + ".log");
        Outcome outcome;
#ifdef _WIN32
        std::wstring command = quoteArgument(program.wstring());
        for (const std::string& a : args)
            command += L' ' + quoteArgument(dg::test::toFs(a).wstring());
        std::wstring block = environmentBlock(environment);
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const HANDLE nul = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherit, OPEN_EXISTING, 0, nullptr);
        const HANDLE err = ::CreateFileW(errFile.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nul;
        startup.hStdOutput = nul;
        startup.hStdError = err;
        PROCESS_INFORMATION started{};
        const auto start = std::chrono::steady_clock::now();
        const BOOL ok = ::CreateProcessW(program.wstring().c_str(), command.data(), nullptr, nullptr, TRUE,
                                         CREATE_UNICODE_ENVIRONMENT, block.data(), folder.wstring().c_str(),
                                         &startup, &started);
        const DWORD error = ::GetLastError();
        ::CloseHandle(nul);
        ::CloseHandle(err);
        if (!ok) {
            ADD_FAILURE() << "cannot start " << program << ": " << error;
            return outcome;
        }
        ::CloseHandle(started.hThread);
        if (::WaitForSingleObject(started.hProcess, 120000) != WAIT_OBJECT_0) {
            ::TerminateProcess(started.hProcess, 1);
            ::WaitForSingleObject(started.hProcess, INFINITE);
            ::CloseHandle(started.hProcess);
            ADD_FAILURE() << program << " did not end within the time limit";
            return outcome;
        }
        outcome.took = std::chrono::steady_clock::now() - start;
        DWORD code = 0;
        ::GetExitCodeProcess(started.hProcess, &code);
        ::CloseHandle(started.hProcess);
        outcome.exitCode = static_cast<int>(code);
#else
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        std::vector<std::string> argStrings{program.string()};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings = environment;
        for (char** e = environ; *e; ++e)
            envStrings.emplace_back(*e);  // later duplicates lose to the ones above
        std::vector<char*> envp;
        for (std::string& e : envStrings)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << program << ": " << rc;
            return outcome;
        }
        int status = 0;
        if (!dg::test::waitFor([&] { return waitpid(pid, &status, WNOHANG) != 0; }, 120s)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << program << " did not end within the time limit";
            return outcome;
        }
        outcome.took = std::chrono::steady_clock::now() - start;
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
        outcome.errors = dg::test::readBytes(dg::test::fromFs(errFile));
        return outcome;
    }

    // The shipped style inifile as the front end would copy it: lines of
    // [files] right after the section line (where the front end puts
    // delete_temps), each replacing a shipped line with the same key, and demo
    // keys at the end, in the [demo] section that closes the file.
    void copyIni(const std::vector<std::string>& filesLines, const std::vector<std::string>& demoLines,
                 const fs::path& folder)
    {
        const auto keyOf = [](const std::string& line) {
            std::string key = line.substr(0, line.find('='));
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char ch) { return std::tolower(ch); });
            return key;
        };
        std::string text;
        for (const std::string& line : readLines(shippedIni)) {
            // A given key replaces the shipped line of that key.
            if (std::any_of(filesLines.begin(), filesLines.end(),
                            [&](const std::string& extra) { return keyOf(extra) == keyOf(line); }))
                continue;
            text += line + "\r\n";
            if (line == "[files]")
                for (const std::string& extra : filesLines)
                    text += extra + "\r\n";
        }
        for (const std::string& extra : demoLines)
            text += extra + "\r\n";
        writeText(folder / "dungeon-demo.ini", text);
    }

    Outcome generate(const std::vector<std::string>& args, const fs::path& folder)
    {
        return run(generator, args, folder);
    }

    // The wrapper the front end writes around the batch file: change to the
    // output folder, put the program folder first on the search path, then
    // the batch lines. The search path otherwise holds only the system
    // folders, so demo-assemble is found through the wrapper alone.
    Outcome runBatch(const fs::path& batch)
    {
#ifdef _WIN32
        // cmd.exe, with the folders in quotes (none of them holds a '%'); an output
        // folder outside ASCII by its short form, as the front end names it.
        std::string script = "@echo off\r\ncd /d \"" + shortForm(out_) + "\"\r\n";
        script += "if errorlevel 1 exit /b 1\r\n";
        script += "set \"PATH=" + programDir.string() + "\\;%PATH%\"\r\n";
        for (const std::string& line : readLines(batch))
            script += line + "\r\n";
        const fs::path wrapped = root_ / "wrapped.bat";
        writeText(wrapped, script);
        std::wstring system(MAX_PATH, L'\0');
        system.resize(::GetSystemDirectoryW(system.data(), MAX_PATH));
        const fs::path cmd = fs::path(system) / "cmd.exe";
        return run(cmd, {"/c", wrapped.string()}, programDir,
                   {"PATH=" + fs::path(system).string() + ";" + fs::path(system).parent_path().string()});
#else
        std::string script = "cd " + shellQuote(out_.string() + "/") + "\n";
        script += "PATH=" + shellQuote(programDir.string() + "/") + ":\"$PATH\"\n";
        for (const std::string& line : readLines(batch))
            script += line + "\n";
        const fs::path wrapped = root_ / "wrapped.sh";
        writeText(wrapped, script);
        return run("/bin/sh", {wrapped.string()}, programDir, {"PATH=/usr/bin:/bin"});
#endif
    }

    dg::test::ScratchFolder scratch_;
    const fs::path root_ = dg::test::toFs(scratch_.folder());
    fs::path out_;
    int runs_ = 0;
};

// The parts of a <base>.esp file: the level blocks in order.
struct Esp {
    bool wellFormed = false;
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> levels;
};

Esp parseEsp(const std::vector<std::string>& lines)
{
    Esp esp;
    if (lines.size() < 3 || lines[0] != "DEMO-ESP 1" || lines[1].rfind("levels ", 0) != 0)
        return esp;
    const std::size_t count = std::stoul(lines[1].substr(7));
    std::size_t at = 2;
    for (std::size_t i = 1; i <= count; ++i) {
        if (at >= lines.size())
            return esp;
        const std::string prefix = "level " + std::to_string(i) + " ";
        if (lines[at].rfind(prefix, 0) != 0)
            return esp;
        const std::string rest = lines[at].substr(prefix.size());
        const auto blank = rest.find(' ');
        const std::size_t size = std::stoul(rest.substr(0, blank));
        esp.names.push_back(rest.substr(blank + 1));
        ++at;
        if (at + size > lines.size())
            return esp;
        esp.levels.emplace_back(lines.begin() + static_cast<long>(at), lines.begin() + static_cast<long>(at + size));
        at += size;
    }
    esp.wellFormed = at + 1 == lines.size() && lines[at] == "end";
    return esp;
}

struct FullRunCase {
    const char* name;
    std::vector<std::string> filesLines;
    std::vector<std::string> demoLines;
    std::string base;
    std::vector<std::string> switches;
    std::vector<int> levels;
    std::string batchFile;
    std::string listFile;
    bool deleteTemps;
    int extraFiles;
};

void PrintTo(const FullRunCase& c, std::ostream* os)
{
    *os << c.name;
}

class DemoFullRun : public DemoTest, public testing::WithParamInterface<FullRunCase> {};

TEST_P(DemoFullRun, GeneratesLevelsAndItsBatchAssemblesThem)
{
    const FullRunCase& c = GetParam();
    copyIni(c.filesLines, c.demoLines, out_);
    std::vector<std::string> args{c.base, "3", "Crypt \"Cell\" 7"};
    args.insert(args.end(), c.switches.begin(), c.switches.end());

    const Outcome generated = generate(args, out_);
    ASSERT_EQ(generated.exitCode, 0) << generated.errors;
    EXPECT_EQ(generated.errors, "");

    std::vector<std::string> levelNames;
    std::vector<std::vector<std::string>> levelLines;
    for (int level : c.levels) {
        const std::string number = std::to_string(level);
        levelNames.push_back(c.base + std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number + ".txt");
        levelLines.push_back(readLines(out_ / levelNames.back()));
        const auto& lines = levelLines.back();
        ASSERT_GE(lines.size(), 2u) << levelNames.back();
        EXPECT_EQ(lines[0], "Demo dungeon \"Crypt \"Cell\" 7\", level " + std::to_string(level) + ", 3x3 cells");
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find('#') != std::string::npos; }))
            << "rooms joined by corridors";
    }
    EXPECT_EQ(readLines(out_ / c.listFile), levelNames);
    const auto seed = readLines(out_ / "seedhold.dat");
    ASSERT_EQ(seed.size(), 1u);
    EXPECT_FALSE(seed[0].empty());
    EXPECT_EQ(seed[0].find_first_not_of("0123456789"), std::string::npos);
    const fs::path batch = out_ / c.batchFile;
    ASSERT_TRUE(fs::is_regular_file(batch));
    if (c.batchFile != "run_it.bat") {
        EXPECT_FALSE(fs::exists(out_ / "run_it.bat"));
    }
    for (int i = 1; i <= c.extraFiles; ++i) {
        const std::string name = c.base + "_extra_0000" + std::to_string(i) + ".txt";  // i < 10
        EXPECT_TRUE(fs::is_regular_file(out_ / name)) << name;
    }
    for (const std::string& name : fileNames(out_))
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;

    const Outcome assembled = runBatch(batch);
    ASSERT_EQ(assembled.exitCode, 0) << assembled.errors;
    const Esp esp = parseEsp(readLines(out_ / (c.base + ".esp")));
    ASSERT_TRUE(esp.wellFormed);
    EXPECT_EQ(esp.names, levelNames);
    EXPECT_EQ(esp.levels, levelLines);

    // The batch file removes its level (and extra) files only when asked;
    // the list, seed, batch and inifile are the front end's to delete.
    std::vector<std::string> expected{"dungeon-demo.ini", "seedhold.dat", c.base + ".esp", c.batchFile, c.listFile};
    if (!c.deleteTemps) {
        expected.insert(expected.end(), levelNames.begin(), levelNames.end());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fileNames(out_), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DemoFullRun,
    testing::Values(
        // Names that need quoting, level numbers growing past three digits,
        // extra files that are cleaned up with the levels.
        FullRunCase{"DeleteTemps", {"delete_temps"}, {"extra_txt_files=5"}, "Bob's Crypt $HOME `x`",
                    {"-l", "3", "-sl", "998"}, {998, 999, 1000}, "run_it.bat", "list.txt", true, 5},
        // A batch file that keeps its level files although the front end asks for their deletion.
        FullRunCase{"KeepTemps", {"delete_temps"}, {"keep_temps=1"}, "Crypt", {}, {0}, "run_it.bat", "list.txt",
                    false, 0},
        // File names in sub-folders, keys in capitals, switches that only
        // change the map.
        FullRunCase{"SubFolders",
                    {"OUT_BAT_FILE=batch/go.bat", "Out_List_File=lists/levels.txt"},
                    {},
                    "-Crypt",
                    {"-t", "-m", "-c", "-nt"},
                    {0},
                    "batch/go.bat",
                    "lists/levels.txt",
                    false,
                    0}),
    [](const testing::TestParamInfo<FullRunCase>& info) { return std::string(info.param.name); });

std::string levelText(const fs::path& folder, const char* name)
{
    const std::string text = dg::test::readBytes(dg::test::fromFs(folder / name));
    // Skip the header line: the map alone.
    return text.substr(text.find('\n') + 1);
}

TEST_F(DemoTest, SameCellNameGivesTheSameMapAndSwitchesRemoveOnlyTheirFeature)
{
    const auto mapFor = [&](const std::string& folderName, const std::string& cellName,
                            std::vector<std::string> switches) {
        const fs::path folder = root_ / folderName;
        fs::create_directories(folder);
        copyIni({}, {}, folder);
        std::vector<std::string> args{"Crypt", "4", cellName, "-l", "2"};
        args.insert(args.end(), switches.begin(), switches.end());
        const Outcome outcome = generate(args, folder);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        return levelText(folder, "Crypt001.txt");
    };

    const std::string baseline = mapFor("a", "Keep", {});
    EXPECT_EQ(mapFor("b", "Keep", {}), baseline);
    EXPECT_NE(mapFor("c", "Keep2", {}), baseline);
    const std::string plain = mapFor("nt", "Keep", {"-nt"});
    EXPECT_NE(plain, baseline);

    const struct {
        const char* sw;
        char feature;
    } switches[] = {{"-t", '$'}, {"-m", 'M'}, {"-c", '%'}};
    for (const auto& s : switches) {
        SCOPED_TRACE(s.sw);
        ASSERT_NE(baseline.find(s.feature), std::string::npos);
        ASSERT_NE(plain.find(s.feature), std::string::npos);
        std::string expected = baseline;
        std::replace(expected.begin(), expected.end(), s.feature, '.');
        EXPECT_EQ(mapFor(std::string("sw") + s.sw, "Keep", {s.sw}), expected);
    }
}

TEST_F(DemoTest, BadArgumentsOrSettingsExitWithTwoAndWriteNothing)
{
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> demoLines;
    } cases[] = {
        {{}, {}},
        {{"Crypt", "3"}, {}},
        {{"Crypt", "0", "Cell"}, {}},
        {{"Crypt", "100", "Cell"}, {}},
        {{"Crypt", "x", "Cell"}, {}},
        {{"Crypt", "3", "Cell", "-l"}, {}},
        {{"Crypt", "3", "Cell", "-l", "0"}, {}},
        {{"Crypt", "3", "Cell", "-l", "1001"}, {}},
        {{"Crypt", "3", "Cell", "-sl", "-1"}, {}},
        {{"Crypt", "3", "Cell", "-q"}, {}},
        {{"", "3", "Cell"}, {}},
        {{"sub/Crypt", "3", "Cell"}, {}},
        {{"Crypt", "3", "Cell"}, {"level_delay_ms=soon"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const fs::path folder = root_ / ("case" + std::to_string(++n));
        fs::create_directories(folder);
        copyIni({}, c.demoLines, folder);
        SCOPED_TRACE(n);
        const Outcome outcome = generate(c.args, folder);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_NE(outcome.errors, "");
        EXPECT_EQ(fileNames(folder), std::vector<std::string>{"dungeon-demo.ini"});
    }
}

// Base names and an output folder with letters outside ASCII: the batch file names
// every file so that cmd reads it right whatever its code page (on Windows), or as
// it is (sh). Files named as a misreading would name them stay untouched.
TEST_F(DemoTest, NamesOutsideAsciiAreAssembledAndDeletedByTheirOwnNames)
{
    const std::string bases[] = {"H\xC3\xB6hle", "\xC5\x92uvre \xC3\xA9 Stra\xC3\x9F" "e", "\xE6\xB4\x9E\xE7\xAA\x9F 7"};
    // "Höhle000.txt" as cmd would read its UTF-8 bytes in code page 437 and in 1252.
    const std::string misreadings[] = {"H\xE2\x94\x9C\xE2\x95\xA2hle000.txt", "H\xC3\x83\xC2\xB6hle000.txt"};
    int n = 0;
    for (const std::string& base : bases) {
        SCOPED_TRACE(n);
        out_ = root_ / dg::test::toFs("\xC3\x96rdner \xC3\xA9 \xE6\xB4\x9E " + std::to_string(++n));
        fs::create_directories(out_);
        for (const std::string& decoy : misreadings)
            writeText(out_ / dg::test::toFs(decoy), "not the demo's\r\n");
        copyIni({"delete_temps"}, {"extra_txt_files=2"}, out_);
        const Outcome generated = generate({base, "2", "Cell", "-l", "2"}, out_);
        ASSERT_EQ(generated.exitCode, 0) << generated.errors;
        const std::vector<std::string> levelNames{base + "000.txt", base + "001.txt"};
        std::vector<std::vector<std::string>> levelLines;
        for (const std::string& name : levelNames)
            levelLines.push_back(readLines(out_ / dg::test::toFs(name)));
        EXPECT_EQ(readLines(out_ / "list.txt"), levelNames);

        const Outcome assembled = runBatch(out_ / "run_it.bat");
        ASSERT_EQ(assembled.exitCode, 0) << assembled.errors;
        const Esp esp = parseEsp(readLines(out_ / dg::test::toFs(base + ".esp")));
        ASSERT_TRUE(esp.wellFormed);
        EXPECT_EQ(esp.names, levelNames);
        EXPECT_EQ(esp.levels, levelLines);

        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(out_))
            left.push_back(dg::test::fromFs(entry.path().filename()));
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected{base + ".esp", "dungeon-demo.ini", "list.txt", "run_it.bat", "seedhold.dat"};
        expected.insert(expected.end(), std::begin(misreadings), std::end(misreadings));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(left, expected);
        for (const std::string& decoy : misreadings)
            EXPECT_EQ(readLines(out_ / dg::test::toFs(decoy)), std::vector<std::string>{"not the demo's"}) << decoy;
    }
}

TEST_F(DemoTest, SkipBatchWritesTheListButNoBatchFile)
{
    copyIni({"delete_temps"}, {"skip_batch=1"}, out_);
    const Outcome outcome = generate({"Crypt", "2", "Cell", "-l", "2"}, out_);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(readLines(out_ / "list.txt"), (std::vector<std::string>{"Crypt000.txt", "Crypt001.txt"}));
    EXPECT_EQ(fileNames(out_), (std::vector<std::string>{"Crypt000.txt", "Crypt001.txt", "dungeon-demo.ini",
                                                         "list.txt", "seedhold.dat"}));
}

// The delay keys hold back their step at least as long as asked. Only the
// lower bound is checked: a slow machine makes a run longer, never shorter.
TEST_F(DemoTest, DelayKeysHoldBackTheirStep)
{
    const struct {
        const char* demoLine;
        std::vector<std::string> levelSwitch;
        bool inBatch;
        std::chrono::milliseconds atLeast;
    } cases[] = {
        {"level_delay_ms=400", {"-l", "3"}, false, 800ms},
        {"batch_delay_ms=800", {}, false, 800ms},
        {"assemble_delay_ms=800", {}, true, 800ms},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.demoLine);
        out_ = root_ / ("delay" + std::to_string(++n));
        fs::create_directories(out_);
        copyIni({}, {c.demoLine}, out_);
        std::vector<std::string> args{"Crypt", "1", "Cell"};
        args.insert(args.end(), c.levelSwitch.begin(), c.levelSwitch.end());
        const Outcome generated = generate(args, out_);
        ASSERT_EQ(generated.exitCode, 0) << generated.errors;
        ASSERT_TRUE(fs::exists(out_ / "run_it.bat"));
        if (!c.inBatch) {
            EXPECT_GE(generated.took, c.atLeast);
            continue;
        }
        const Outcome assembled = runBatch(out_ / "run_it.bat");
        ASSERT_EQ(assembled.exitCode, 0) << assembled.errors;
        EXPECT_TRUE(fs::exists(out_ / "Crypt.esp"));
        EXPECT_GE(assembled.took, c.atLeast);
    }

    // The assembler alone takes its delay from the environment too.
    const Outcome direct = run(assembler, {"Again.esp", "list.txt"}, out_, {"DEMO_ASSEMBLE_DELAY_MS=800"});
    ASSERT_EQ(direct.exitCode, 0) << direct.errors;
    EXPECT_TRUE(parseEsp(readLines(out_ / "Again.esp")).wellFormed);
    EXPECT_GE(direct.took, 800ms);
}

TEST_F(DemoTest, AssemblerFailsOnAMissingLevelAndLeavesNoOutput)
{
    writeText(out_ / "A000.txt", "Demo dungeon\r\n-----\r\n");
    writeText(out_ / "list.txt", "A000.txt\r\nA001.txt\r\n");
    const Outcome outcome = run(assembler, {"A.esp", "list.txt"}, out_);
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.errors.find("A001.txt"), std::string::npos) << outcome.errors;
    EXPECT_EQ(fileNames(out_), (std::vector<std::string>{"A000.txt", "list.txt"}));
}

}  // namespace
