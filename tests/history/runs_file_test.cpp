// The runs file: reading past what is no record, whole appends, trimming, and writers
// of separate processes at once.
#include "history/runs_file.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include "../support/scratch_folder.h"
#include "record_fixture.h"

using namespace dg::history;
using dg::test::ScratchFolder;
using dg::test::readBytes;
using dg::test::writeBytes;

namespace {

std::string line(const RunRecord &r) { return recordLine(r).toStdString(); }

RunRecord numbered(int i) { return dg::test::fullRecord(QStringLiteral("cell %1").arg(i)); }

} // namespace

TEST(RunsFile, AppendedRecordsReadBackNewestFirst) {
    ScratchFolder scratch;
    const RunsFile file(scratch.path(kRunsFileName));
    EXPECT_TRUE(file.read().missing);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(file.append(numbered(i)), "");
    const RunsList list = file.read();
    ASSERT_EQ(list.runs.size(), 3);
    EXPECT_EQ(list.runs[0].choices.baseCellName, "cell 2");
    EXPECT_EQ(list.runs[2].choices.baseCellName, "cell 0");
    EXPECT_EQ(list.skipped, 0);
    EXPECT_EQ(list.lines[0].toStdString(), line(list.runs[0]));
    EXPECT_EQ(file.recordingProblem(), "");
}

TEST(RunsFile, TheFileIsBesideTheSettingsFile) {
#ifdef _WIN32
    EXPECT_EQ(runsFilePath("C:\\Dungeon Gen\\dungeon-generator.exe"), "C:\\Dungeon Gen\\dungeon-generator-runs.jsonl");
#else
    EXPECT_EQ(runsFilePath("/opt/dg/dungeon-generator"), "/opt/dg/dungeon-generator-runs.jsonl");
#endif
}

// Each line that is no record is passed over, and every other line is read.
TEST(RunsFile, LinesThatAreNoRecordArePassedOver) {
    ScratchFolder scratch;
    const std::string path = scratch.path(kRunsFileName);
    const std::string good1 = line(numbered(1)), good2 = line(numbered(2)), good3 = line(numbered(3));
    const std::string bad[] = {
        "not json at all\n",
        "{\"id\":\"x\",\"started\":\"2026-12-18T09:00:00Z\",\"result\":\"made\"}\n", // no choices
        "[1,2,3]\n",
        "\"a string\"\n",
        std::string("{\"id\":\"\xff\xfe\"}\n"),                                    // invalid UTF-8
        std::string(50 * 1024 * 1024, 'x') + "\n",                                  // 50 MB
    };
    std::string bytes = good1;
    for (const std::string &b : bad)
        bytes += b;
    bytes += good2;
    bytes += "\n"; // an empty line is no line at all
    bytes += good3;
    bytes += good1.substr(0, good1.size() / 2); // torn by a crash
    writeBytes(path, bytes);
    const RunsList list = RunsFile(path).read();
    ASSERT_EQ(list.runs.size(), 3);
    EXPECT_EQ(list.runs[0].choices.baseCellName, "cell 3");
    EXPECT_EQ(list.runs[1].choices.baseCellName, "cell 2");
    EXPECT_EQ(list.runs[2].choices.baseCellName, "cell 1");
    EXPECT_EQ(list.skipped, int(std::size(bad)) + 1);
}

// An append after a torn line starts on a line of its own: the torn line stays the
// only one lost.
TEST(RunsFile, ATornLineDoesNotSpread) {
    ScratchFolder scratch;
    const std::string path = scratch.path(kRunsFileName);
    const std::string whole = line(numbered(1));
    writeBytes(path, whole + whole.substr(0, 40));
    const RunsFile file(path);
    ASSERT_EQ(file.append(numbered(2)), "");
    const RunsList list = file.read();
    ASSERT_EQ(list.runs.size(), 2);
    EXPECT_EQ(list.runs[0].choices.baseCellName, "cell 2");
    EXPECT_EQ(list.skipped, 1);
}

// Past kKeptRuns + kTrimSlack lines, all but the newest kKeptRuns go; lines are kept as they are, fields of a newer
// program's records too; what is no JSON object goes.
TEST(RunsFile, TrimmingKeepsTheNewestLinesAsTheyAre) {
    ScratchFolder scratch;
    const std::string path = scratch.path(kRunsFileName);
    QJsonObject newer = toJson(numbered(-1));
    newer.insert("format", 2);
    newer.insert("fieldOfANewerProgram", QJsonObject{{"kept", true}});
    const std::string newerLine = QJsonDocument(newer).toJson(QJsonDocument::Compact).toStdString() + "\n";
    constexpr int kFirst = kKeptRuns + kTrimSlack - 3; // with the two below, one line short of a trim
    std::string bytes;
    for (int i = 0; i < kFirst; ++i)
        bytes += line(numbered(i));
    bytes += "torn {\n";
    bytes += newerLine;
    writeBytes(path, bytes);
    const RunsFile file(path);
    ASSERT_EQ(file.append(numbered(1000)), "");
    EXPECT_EQ(readBytes(path), bytes + line(file.read().runs[0])) << "no trim yet";
    ASSERT_EQ(file.append(numbered(1001)), "");
    const std::string after = readBytes(path);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), kKeptRuns);
    EXPECT_EQ(after.find("torn {"), std::string::npos);
    EXPECT_NE(after.find(newerLine), std::string::npos) << "a newer program's line is kept as it was";
    const RunsList list = file.read();
    ASSERT_EQ(list.runs.size(), kKeptRuns);
    EXPECT_EQ(list.skipped, 0);
    EXPECT_EQ(list.runs[0].choices.baseCellName, "cell 1001");
    EXPECT_EQ(list.runs[kKeptRuns - 1].choices.baseCellName, QStringLiteral("cell %1").arg(kFirst + 3 - kKeptRuns));
    // No temporary file stays beside it.
    int hidden = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dg::test::toFs(scratch.folder())))
        hidden += entry.path().filename().string().rfind(".", 0) == 0 ? 1 : 0;
    EXPECT_EQ(hidden, 0);
}

// An append may leave a due trim to its caller, who trims later.
TEST(RunsFile, AnAppendCanLeaveTheTrimToItsCaller) {
    ScratchFolder scratch;
    const std::string path = scratch.path(kRunsFileName);
    std::string bytes;
    for (int i = 0; i < kKeptRuns + kTrimSlack; ++i)
        bytes += line(numbered(i));
    writeBytes(path, bytes);
    const RunsFile file(path);
    bool due = false;
    ASSERT_EQ(file.append(numbered(1000), &due), "");
    EXPECT_TRUE(due);
    std::string after = readBytes(path);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), kKeptRuns + kTrimSlack + 1);
    ASSERT_TRUE(file.trim());
    after = readBytes(path);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), kKeptRuns);
    ASSERT_EQ(file.append(numbered(1001), &due), "");
    EXPECT_FALSE(due);
}

// Three programs append at once, past the number of runs kept: every line is a whole
// record of one of them, and the newest kKeptRuns are read.
TEST(RunsFile, WritersOfSeparateProcessesNeverMixTheirLines) {
    ScratchFolder scratch;
    const std::string path = scratch.path(kRunsFileName);
    constexpr int kEach = 200;
    QList<QProcess *> writers;
    for (const char *name : {"first", "second", "third"}) {
        auto *p = new QProcess;
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(DG_RUNS_APPENDER),
                 {QString::fromStdString(path), QString::number(kEach), QLatin1String(name)});
        writers << p;
    }
    for (QProcess *p : writers) {
        EXPECT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        delete p;
    }
    const std::string bytes = readBytes(path);
    EXPECT_LE(std::count(bytes.begin(), bytes.end(), '\n'), kKeptRuns + kTrimSlack);
    const RunsList list = RunsFile(path).read();
    EXPECT_EQ(list.skipped, 0);
    EXPECT_EQ(list.runs.size(), kKeptRuns);
    QStringList seen;
    for (const RunRecord &r : list.runs) {
        EXPECT_EQ(r.generatorOutput.text.size(), 6000);
        seen << r.choices.baseCellName;
    }
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), kKeptRuns);
    // The last of each writer is among the newest.
    for (const char *name : {"first", "second", "third"})
        EXPECT_TRUE(seen.contains(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(kEach - 1))) << name;
}
