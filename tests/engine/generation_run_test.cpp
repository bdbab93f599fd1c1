// The generation run on its own, through a face of the test's: what a run that ends
// early hands back to its caller.
#include "engine/generation_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

using namespace dg::run;

namespace {

// Stands in for the program's window: statuses and failed starts are kept for comparison after the
// run, while a process failure fails the test at once, as this run must end when its generator
// cannot be started.
struct RecordingFace : RunFace {
    std::vector<std::string> statuses;
    std::vector<std::string> failedStarts;

    void showStatus(const QString &text) override { statuses.push_back(text.toStdString()); }
    // The code follows the command after one added space, so one string checks both; the subject
    // is not recorded.
    void startFailed(const std::string &command, int resultCode, const LaunchSubject &) override {
        failedStarts.push_back(command + " " + std::to_string(resultCode));
    }
    void processFailed(const std::string &text) override { ADD_FAILURE() << "process failed: " << text; }
};

} // namespace

TEST(GenerationRun, FailedStartHandsBackTheFilesOfTheRun) {
    dg::test::ScratchFolder scratch;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directory(dg::test::toFs(scratch.path("out")));
    // The run takes the names of its batch and list files from here: run_it.bat comes back below
    // as out/run_it.bat.
    dg::test::writeBytes(scratch.path("cave.ini"),
                         "[files]\r\nout_bat_file=run_it.bat\r\nout_list_file=list.txt\r\n");
    RunRequest request;
    request.programDir = scratch.path("");
    // No such file is put in the scratch folder, so the start fails with code 2, file not found.
    request.styleProgram = "missing-generator";
    request.styleInifile = "cave.ini";
    request.outputFile = scratch.path("out/Crypt.esp");
    request.baseCellName = "CryptCell";
    request.numberOfCells = "1";
    request.numberOfLevels = "1";
    request.startLevel = "0";
    request.runBatFile = scratch.path("dungeon-generator.bat");

    GenerationRun run;
    run.requestAbort(); // asked for before the run: the run clears it at its start
    RecordingFace face;
    const RunOutcome outcome = run.run(request, face);
    // Put back before the checks, because a failed ASSERT_EQ leaves the test at once and would
    // skip it.
    std::filesystem::current_path(before); // the run made the output folder current

    EXPECT_EQ(outcome.end, RunEnd::StartFailed);
    EXPECT_FALSE(run.abortRequested());
    ASSERT_EQ(face.failedStarts.size(), 1u);
    // Crypt is the output file's name without folder and extension. Of the two spaces before the
    // 2, one ends the command and the other is added by the face.
    EXPECT_EQ(face.failedStarts[0], scratch.path("missing-generator") + " \"Crypt\" 1 \"CryptCell\"  2");
    EXPECT_EQ(face.statuses, std::vector<std::string>{"Constructing command..."});
    // The paths are filled in although nothing was started; the folder comes back with its closing
    // slash.
    EXPECT_EQ(outcome.files.outputDir, scratch.path("out/"));
    EXPECT_EQ(outcome.files.outBatFile, scratch.path("out/run_it.bat"));
    EXPECT_EQ(outcome.files.outListFile, scratch.path("out/list.txt"));
    EXPECT_FALSE(outcome.batchStarted);
    EXPECT_FALSE(outcome.wrappedBatchInUse());
}
