// demo-assemble: joins the level maps of the demo generator into one output file.
//
//   demo-assemble [--delay-ms N] [--] <output file> <list file>
//   demo-assemble [--delay-ms N] --output-name-hex HEX [--] <list file>
//
// The second form names the output file by the hexadecimal digits of its name's
// UTF-8 bytes: the demo generator's batch file names it so where cmd might misread
// its letters. File names are UTF-8, in the list file too.
//
// The list file names one level file per line, relative to the current folder.
// The output file is text:
//
//   DEMO-ESP 1
//   levels <count>
//   level <n> <line count> <file name>          n = 1, 2, ..., each followed by
//   <the level file's lines>                    that many lines
//   end
//
// with CR LF line ends. It is written under a temporary name and renamed, so
// it appears complete. DEMO_ASSEMBLE_DELAY_MS, or --delay-ms, makes the tool
// wait that long before it writes, to stand in for a slow assembly.

#include "text_files.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* programName = "demo-assemble";
constexpr int maxDelayMs = 3600 * 1000;

constexpr int exitFailed = 1;
constexpr int exitBadInput = 2;

int fail(int code, const std::string& message)
{
    std::cerr << programName << ": " << message << '\n';
    if (code == exitBadInput)
        std::cerr << "usage: demo-assemble [--delay-ms N] [--] <output file> <list file>\n"
                     "       demo-assemble [--delay-ms N] --output-name-hex HEX [--] <list file>\n";
    return code;
}

}  // namespace

int main(int argc, char** argv)
{
    int delayMs = 0;
    if (const char* env = std::getenv("DEMO_ASSEMBLE_DELAY_MS"); env && *env) {
        const auto value = demo::parseNumber(env, 0, maxDelayMs);
        if (!value)
            return fail(exitBadInput, std::string("DEMO_ASSEMBLE_DELAY_MS must be 0 to 3600000, not \"") + env + "\"");
        delayMs = *value;
    }

    int badArgument = 0;
    const auto given = demo::programArguments(argc, argv, badArgument);
    if (!given)
        return fail(exitBadInput, "argument " + std::to_string(badArgument) + " holds no text that a file can be named with");
    const std::vector<std::string>& args = *given;
    const std::size_t count = args.size();

    std::vector<std::string> names;
    std::optional<std::string> hexOutputName;
    bool optionsDone = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& arg = args[i];
        if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg == "--delay-ms") {
            const auto value = i + 1 < count ? demo::parseNumber(args[i + 1], 0, maxDelayMs) : std::nullopt;
            if (!value)
                return fail(exitBadInput, "--delay-ms takes 0 to 3600000");
            delayMs = *value;
            ++i;
        } else if (!optionsDone && arg == "--output-name-hex") {
            hexOutputName = i + 1 < count ? demo::fromHex(args[i + 1]) : std::nullopt;
            if (!hexOutputName || hexOutputName->empty())
                return fail(exitBadInput, "--output-name-hex takes the hexadecimal digits of a name");
            ++i;
        } else if (!optionsDone && arg.size() > 1 && arg[0] == '-') {
            return fail(exitBadInput, "unknown option \"" + arg + "\"");
        } else {
            names.push_back(arg);
        }
    }
    if (hexOutputName)
        names.insert(names.begin(), *hexOutputName);
    if (names.size() != 2)
        return fail(exitBadInput, "expected an output file and a list file");
    const std::string& outputFile = names[0];
    const std::string& listFile = names[1];

    const auto listText = demo::readFile(demo::pathFromUtf8(listFile));
    if (!listText)
        return fail(exitFailed, "cannot read the list file " + listFile);
    std::vector<std::string> levelFiles;
    for (const std::string& line : demo::splitLines(*listText))
        if (!line.empty())
            levelFiles.push_back(line);
    if (levelFiles.empty())
        return fail(exitFailed, "the list file " + listFile + " names no level file");

    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));

    // Level by level, so that a large dungeon is never held whole in memory.
    demo::FileReplacement output(demo::pathFromUtf8(outputFile));
    std::ostream& out = output.stream();
    out << "DEMO-ESP 1\r\nlevels " << levelFiles.size() << "\r\n";
    for (std::size_t i = 0; i < levelFiles.size(); ++i) {
        const auto text = demo::readFile(demo::pathFromUtf8(levelFiles[i]));
        if (!text)
            return fail(exitFailed, "cannot read the level file " + levelFiles[i]);
        const std::vector<std::string> lines = demo::splitLines(*text);
        out << "level " << i + 1 << ' ' << lines.size() << ' ' << levelFiles[i] << "\r\n";
        out << demo::joinCrLf(lines);
    }
    out << "end\r\n";
    const std::string error = output.commit();
    if (!error.empty())
        return fail(exitFailed, error);
    std::cout << "Assembled " << levelFiles.size() << " levels into " << outputFile << std::endl;
    return 0;
}
