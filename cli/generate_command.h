#pragma once
// The command line "dungeon-generator generate ...": its options, its checks and the
// run request they make, with the stored choices of the settings file for what is not
// given. Standard library only; app/command_mode.h runs it.
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "run/run_request.h"

namespace dg::cli {

// Exit statuses.
inline constexpr int kExitMade = 0;      // the output file was made
inline constexpr int kExitFailed = 1;    // the run failed
inline constexpr int kExitUsage = 2;     // bad options or input; nothing was written
inline constexpr int kExitStopped = 130; // stopped by Ctrl+C, SIGINT or SIGTERM

// What the options give; what they leave out comes from the stored choices.
struct GenerateOptions {
    std::optional<std::string> style;
    std::optional<std::string> cell;
    std::optional<std::string> output;
    std::optional<std::string> cells;
    std::optional<std::string> levels;
    std::optional<std::string> start;
    std::optional<bool> noTreasure;
    std::optional<bool> noMonsters;
    std::optional<bool> noClutter;
    std::optional<bool> noTwisty;
    std::optional<bool> deleteTemps;
    std::optional<int> showCmd;
    // A preset of the presets file: its choices where no option gives them.
    std::optional<std::string> preset;
    // A list file of runs, "cell<Tab>output" a line, in place of --cell and --output.
    std::optional<std::string> batch;
    std::optional<bool> overwrite;     // a batch may replace output files that exist
    std::optional<bool> stopOnFailure; // a batch ends at its first failed run
};

struct ParsedArguments {
    GenerateOptions options;
    bool help = false;
    bool version = false;
    std::string error; // a usage error; empty when the arguments are good
};

// The program's arguments as the command line takes them, into args; or what is wrong
// with them: an argument that stands for no text of the program's exactly (half of a
// surrogate pair on Windows) would name another file or cell, and is refused.
std::string takeArguments(const std::vector<console::Argument> &given, std::vector<std::string> &args);

// The arguments after "generate".
ParsedArguments parseGenerateArguments(const std::vector<std::string> &args);

// Which program reads the command line: the windowed program, which opens its window
// when it has no arguments, or its console companion on Windows, which then shows its
// usage and exits with kExitUsage.
enum class CommandLineProgram { Window, ConsoleCompanion };

// The program's name on its command line: "dungeon-generator", or
// "dungeon-generator-cli" for the console companion.
std::string commandLineProgramName(CommandLineProgram program);

// The texts of --help and --version.
std::string usageText(CommandLineProgram program);
std::string versionText();

struct ResolvedRequest {
    run::RunRequest request;
    std::string error;        // what is wrong, for standard error; empty when good
    int exitCode = kExitMade; // kExitUsage with an error
};

// Checks the options as the window checks its input, fills in the stored choices and
// makes the output folder (the window's chooser does that too), the last of the checks.
// Nothing else is written, and nothing at all when a check fails.
// programFile: the program file the window works from (the settings file lies beside
// it); currentDir: where a relative output path starts; runId: makes the wrapped batch
// file this run's own (two runs at once must not share it).
// makeOutputFolder false: the checks only, nothing made.
ResolvedRequest resolveGenerateRequest(const GenerateOptions &options, const std::string &programFile,
                                       const std::string &currentDir, const std::string &runId,
                                       bool makeOutputFolder = true);

// What keeps the settings file from being read: it is missing, or cannot be read.
// Empty when it can be read.
std::string settingsFileProblem(const std::string &settingsPath);

// The wrapped batch file of a command-line run: beside the window's, with the run's id.
std::string commandLineRunBatFile(const std::string &programFile, const std::string &runId);

// The program file that the window works from, for the program file running: the
// console companion "dungeon-generator-cli.exe" works from "dungeon-generator.exe"
// beside it, and so from its settings file.
std::string windowProgramFile(const std::string &running);

// A text of the program's own (lines separated by a lone CR) as lines for a terminal.
std::string terminalLines(std::string text);

} // namespace dg::cli
