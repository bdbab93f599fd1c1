/*
 * Decides once, from the generator's path, between native handling and Wine, and each later call
 * branches on that. Under Wine, files are found through the case-insensitive lookup and the
 * folders are translated to Windows form. Wrapping stores the translated program folder for the
 * start, so the batch file must be wrapped before it is started.
 */
#include "run/generator_system.h"

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/wine.h"
#include "run/wrapped_batch.h"

namespace dg::run {

GeneratorSystem::GeneratorSystem(const std::string &program) : m_wine(wine::isWindowsProgram(program)) {}

std::string GeneratorSystem::existing(const std::string &path) const {
    if (!m_wine)
        return path;
    return m_lookup.find(path).value_or(path);
}

bool GeneratorSystem::exists(const std::string &path) const {
    return m_wine ? m_lookup.find(path).has_value() : fs::fileExists(path);
}

bool GeneratorSystem::writeWrappedBatch(const std::string &runBatFile, const std::string &outBatFile,
                                        const std::string &outputDir, const std::string &programDir,
                                        const std::function<void()> &whileWaiting,
                                        std::string &wrappedHead) const {
    if (!m_wine)
        return run::writeWrappedBatch(runBatFile, existing(outBatFile), outputDir, programDir, path::nativeFlavor,
                                      &wrappedHead);
    // One call asks for both folders; the answers come in the order asked, [0] the output folder
    // and [1] the program folder.
    const auto windows = wine::windowsPaths({outputDir, programDir}, whileWaiting);
    if (!windows)
        return false;
    m_windowsProgramDir = (*windows)[1];
    return run::writeWrappedBatch(runBatFile, existing(outBatFile), (*windows)[0], (*windows)[1],
                                  path::Flavor::Windows, &wrappedHead);
}

int GeneratorSystem::startWrappedBatch(const std::string &runBatFile, const std::string &programDir, int showCmd,
                                       proc::ProcessWatch &watch) const {
    // programDir is not used here. If nothing was wrapped yet, the stored folder is empty and
    // startWindowsBatch sets no WINEPATH.
    if (m_wine)
        return wine::startWindowsBatch(runBatFile, showCmd, &watch, m_windowsProgramDir);
    // On Windows the search path reaches cmd through its environment; the shell script
    // of Linux sets it in its own second line.
    const bool windows = path::nativeFlavor == path::Flavor::Windows;
    return proc::startProcess(runBatFile, std::string(), showCmd, watch, windows ? programDir : std::string());
}

} // namespace dg::run
