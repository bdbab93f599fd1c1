// bench_record: what the record of every run adds to a run. A run's record costs the
// window's thread its recorder's steps (the record begun, each phase noted, the batch
// file and the output kept) and, at the run's end, one append to the runs file under
// the writers' lock, with the count that decides on trimming and, once in
// kTrimSlack runs of a full file, the trimming itself. This times those steps as a
// run makes them, in a runs file that is empty, half full and full (kKeptRuns +
// kTrimSlack - 1 lines, so every append counts the whole file and the next one trims),
// for a run of the demo generator's size and for the largest record (64 KB of each
// output, 64 KB of batch file). Prints one markdown table.
//
//   cmake --build build --target bench_record && build/bench/bench_record
//
// Exit code 0 when the median of a demo-sized run's record stays within 2 ms in every
// file, 1 when it does not, 2 when the bench could not run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/generation_run.h"
#include "engine/run_recorder.h"
#include "history/runs_file.h"
#include "platform/file_io.h"
#include "run/wrapped_batch.h"

namespace {

constexpr int kRunsEach = 200;
constexpr double kGoalMs = 2.0;

dg::run::RunRequest request(const std::string &folder) {
    dg::run::RunRequest r;
    r.programDir = folder + "/";
    r.runBatFile = folder + "/dungeon-generator.bat";
    r.styleProgram = "dungeon-demo";
    r.styleInifile = "dungeon-demo.ini";
    r.styleName = "Demo";
    r.outputFile = folder + "/out/Crypt.esp";
    r.baseCellName = "CryptCell";
    r.numberOfCells = "2";
    r.numberOfLevels = "3";
    r.startLevel = "0";
    r.deleteTemps = true;
    return r;
}

struct Sizes {
    const char *name;
    std::size_t batchBytes;
};

// One run's recorder from begin to the append, in ms.
double recordOneRun(dg::run::RunRecorder &recorder, const dg::run::RunRequest &r, const std::string &batchHead) {
    QElapsedTimer t;
    t.start();
    recorder.begin(r);
    recorder.generatorStarting("/prog/dungeon-demo \"Crypt\" 2 \"CryptCell\" -l 3");
    for (const char *phase : {dg::history::kPhaseGenerator, dg::history::kPhaseSettling, dg::history::kPhaseWrapping})
        recorder.phase(phase);
    recorder.batchStarting(r.runBatFile, batchHead);
    recorder.phase(dg::history::kPhaseBatch);
    recorder.phase(dg::history::kPhaseCleaning);
    recorder.stopFollowing();
    recorder.finish(dg::run::RunEnd::Made, r.outputFile);
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const std::string folder = dir.path().toStdString();
    const std::string runsFile = folder + "/" + dg::history::kRunsFileName;
    const dg::run::RunRequest r = request(folder);

    // A line of the size the demo's runs leave, to fill the file with.
    dg::run::RunRecorder filler(dg::run::RunRecorder::Source::Window, std::string());
    const std::string demoBatch = "cd '/out/' || exit 1\nPATH='/prog/':\"$PATH\"\ndemo-assemble list.txt Crypt.esp\n";
    recordOneRun(filler, r, demoBatch);
    const QByteArray demoLine = dg::history::recordLine(filler.record());

    std::printf("| Runs file before | Record | Runs | Median | 95th percentile | Largest |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bool met = true;
    const struct {
        const char *name;
        int lines;
    } files[] = {{"empty", 0},
                 {"half full", dg::history::kKeptRuns / 2},
                 {"full", dg::history::kKeptRuns + dg::history::kTrimSlack - 1}};
    for (const auto &f : files) {
        for (const Sizes &size : {Sizes{"demo run", 0}, Sizes{"largest (its append)", dg::run::kWrappedHeadLimit}}) {
            std::vector<double> ms;
            for (int i = 0; i < kRunsEach; ++i) {
                // The file as it was before the run: each run meets the same file.
                std::string bytes;
                for (int n = 0; n < f.lines; ++n)
                    bytes.append(demoLine.constData(), std::size_t(demoLine.size()));
                if (!dg::fs::writeFileAtomic(runsFile, bytes))
                    return 2;
                if (size.batchBytes == 0) {
                    dg::run::RunRecorder recorder(dg::run::RunRecorder::Source::Window, runsFile);
                    ms.push_back(recordOneRun(recorder, r, demoBatch));
                    if (!recorder.lastProblem().isEmpty()) {
                        std::fprintf(stderr, "not recorded: %s\n", recorder.lastProblem().toUtf8().constData());
                        return 2;
                    }
                    continue;
                }
                // The largest record: each output and the batch file at their limits.
                dg::history::RunRecord big = filler.record();
                big.batchFile = QString(int(size.batchBytes), QLatin1Char('b'));
                big.generatorOutput = {true, QString(int(dg::history::kKeptOutput), QLatin1Char('g')), 1000000};
                big.batchOutput = {true, QString(int(dg::history::kKeptOutput), QLatin1Char('o')), 0};
                QElapsedTimer t;
                t.start();
                if (!dg::history::RunsFile(runsFile).append(big).isEmpty())
                    return 2;
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
            }
            const double m = median(ms);
            if (size.batchBytes == 0 && m > kGoalMs)
                met = false;
            std::printf("| %s (%d lines) | %s | %d | %.3f ms | %.3f ms | %.3f ms |\n", f.name, f.lines, size.name,
                        kRunsEach, m, percentile(ms, 0.95), *std::max_element(ms.begin(), ms.end()));
        }
    }

    // The one run in kTrimSlack of a full file that trims it.
    {
        std::vector<double> ms;
        for (int i = 0; i < 20; ++i) {
            std::string bytes;
            for (int n = 0; n < dg::history::kKeptRuns + dg::history::kTrimSlack; ++n)
                bytes.append(demoLine.constData(), std::size_t(demoLine.size()));
            if (!dg::fs::writeFileAtomic(runsFile, bytes))
                return 2;
            dg::run::RunRecorder recorder(dg::run::RunRecorder::Source::Window, runsFile);
            ms.push_back(recordOneRun(recorder, r, demoBatch));
        }
        std::printf("| full, trim due after this run (%d lines) | demo run | 20 | %.3f ms | %.3f ms | %.3f ms |\n",
                    dg::history::kKeptRuns + dg::history::kTrimSlack, median(ms), percentile(ms, 0.95),
                    *std::max_element(ms.begin(), ms.end()));
        // The trim itself, which the recorder leaves to a thread of its own.
        std::vector<double> trims;
        for (int i = 0; i < 20; ++i) {
            std::string bytes;
            for (int n = 0; n < dg::history::kKeptRuns + dg::history::kTrimSlack + 1; ++n)
                bytes.append(demoLine.constData(), std::size_t(demoLine.size()));
            if (!dg::fs::writeFileAtomic(runsFile, bytes))
                return 2;
            QElapsedTimer t;
            t.start();
            if (!dg::history::RunsFile(runsFile).trim())
                return 2;
            trims.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("| the trim (%d lines), on its own thread | — | 20 | %.3f ms | %.3f ms | %.3f ms |\n",
                    dg::history::kKeptRuns + dg::history::kTrimSlack + 1, median(trims), percentile(trims, 0.95),
                    *std::max_element(trims.begin(), trims.end()));
    }
    std::printf("\nA demo run's record is %lld bytes; goal: its median within %.0f ms in every file: %s\n",
                static_cast<long long>(demoLine.size()), kGoalMs, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
