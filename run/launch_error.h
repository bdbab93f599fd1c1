#pragma once
// The texts of the error boxes of processes that the run starts: one that could not be
// started, and one that ended without writing what the run waits for.
#include <string>
#include <string_view>

#include "platform/process.h"
#include "platform/translation.h"

namespace dg::run {

// Lines are separated by a lone CR, as in every message box of the program.
std::string launchFailureText(std::string_view command, int resultCode, const Translator &t = englishTexts());

// What the run was starting, so that the box can say what a failure means for it.
struct LaunchSubject {
    enum class Role { Generator, BatchFile };
    Role role = Role::Generator;
    std::string file; // the program or batch file, as the run started it
};

// The same box with one plain line under it that says what the result code means for
// this file ("The generator program /x/nogen was not found."), where the box does not
// say it already (no Wine).
std::string launchFailureText(std::string_view command, int resultCode, const LaunchSubject &subject,
                              const Translator &t = englishTexts());

// The plain line alone; empty when there is nothing to add.
std::string launchFailureLine(int resultCode, const LaunchSubject &subject,
                              const Translator &t = englishTexts());

// A process whose end the run saw before the file it waits for appeared: the generator
// (which was to write outBatFile or outListFile) or the wrapped batch file (which was
// to make outputFile). Names the process, how it ended and the last lines it wrote
// (at most kFailureLines), when they were kept.
inline constexpr int kFailureLines = 20;
std::string generatorEndedText(std::string_view program, std::string_view outBatFile,
                               std::string_view outListFile, const proc::ProcessEnd &end,
                               const Translator &t = englishTexts());
std::string batchEndedText(std::string_view runBatFile, std::string_view outputFile,
                           const proc::ProcessEnd &end, const Translator &t = englishTexts());

// The last lines of a process's output as the box shows them: at most maxLines, CR LF
// and lone CR ends of line made one, control characters made "?", a first line cut by
// the kept output's limit marked with "...".
std::string lastLines(const std::string &output, int maxLines, bool cutAtStart);

} // namespace dg::run
