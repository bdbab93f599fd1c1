#pragma once
// What a run does differently for a generator that is a Windows program run through
// Wine: its files follow the Windows name rules, and its batch file is wrapped in the
// Windows form and run by Wine's cmd. Every other generator is run as it always was.
#include <functional>
#include <string>
#include <vector>

#include "platform/case_lookup.h"
#include "platform/process.h"

namespace dg::run {

// The system a style's generator runs on, as the run sees it: this one, or Windows
// through Wine. It decides how the run finds the generator's files and starts the
// batch file the generator writes.
class GeneratorSystem {
public:
    // program: the generator's path as the command line names it.
    explicit GeneratorSystem(const std::string &program);

    // The generator is a Windows program that Wine runs.
    bool usesWine() const { return m_wine; }

    // The file the generator means by path, as it exists: for a Windows program a file
    // whose name differs only in letter case counts (it may write CRYPT.ESP for
    // Crypt.esp). path itself when there is none.
    std::string existing(const std::string &path) const;
    bool exists(const std::string &path) const;

    // Wraps the generator's batch file outBatFile (as it exists) into runBatFile
    // (run::writeWrappedBatch). For Wine the two leading lines name the output and
    // program folders in the Windows form that Wine itself gives for them (waiting for
    // Wine meanwhile calls whileWaiting), with CR LF; otherwise the platform's own
    // form. The first bytes written go to wrappedHead. False when the batch file cannot be read,
    // Wine gives no Windows form or the file cannot be written.
    bool writeWrappedBatch(const std::string &runBatFile, const std::string &outBatFile,
                           const std::string &outputDir, const std::string &programDir,
                           const std::function<void()> &whileWaiting, std::string &wrappedHead) const;

    // Starts the wrapped batch file, which lies in the current folder, with the program
    // folder first on its search path (for Wine the Windows form that the wrapping got
    // from Wine); watch sees the end of the process that runs it, where that can be seen.
    int startWrappedBatch(const std::string &runBatFile, const std::string &programDir, int showCmd,
                          proc::ProcessWatch &watch) const;

private:
    bool m_wine;
    mutable std::string m_windowsProgramDir;
    // Asked on every pass of the run's waits.
    mutable fs::CaseInsensitiveLookup m_lookup;
};

} // namespace dg::run
