// A record as one JSON object and back.
#include "history/run_record.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include "record_fixture.h"

using namespace dg::history;

namespace {

// Compares field by field, so that a failure names the field that was lost.
void expectSame(const RunRecord &a, const RunRecord &b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.started, b.started);
    // QDateTime's == compares moments only: 09:30 at +01:00 equals 08:30 in UTC. A lost offset
    // shows only here.
    EXPECT_EQ(a.started.offsetFromUtc(), b.started.offsetFromUtc());
    EXPECT_EQ(a.choices.style, b.choices.style);
    EXPECT_EQ(a.choices.baseCellName, b.choices.baseCellName);
    EXPECT_EQ(a.choices.outputFile, b.choices.outputFile);
    EXPECT_EQ(a.choices.cells, b.choices.cells);
    EXPECT_EQ(a.choices.levels, b.choices.levels);
    EXPECT_EQ(a.choices.startLevel, b.choices.startLevel);
    EXPECT_EQ(a.choices.noTreasure, b.choices.noTreasure);
    EXPECT_EQ(a.choices.noMonsters, b.choices.noMonsters);
    EXPECT_EQ(a.choices.noClutter, b.choices.noClutter);
    EXPECT_EQ(a.choices.noTwisty, b.choices.noTwisty);
    EXPECT_EQ(a.choices.deleteTemporaryFiles, b.choices.deleteTemporaryFiles);
    EXPECT_EQ(a.choices.show, b.choices.show);
    EXPECT_EQ(a.generatorCommand, b.generatorCommand);
    EXPECT_EQ(a.batchCommand, b.batchCommand);
    EXPECT_EQ(a.batchFile, b.batchFile);
    EXPECT_EQ(a.batchFileCut, b.batchFileCut);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.outputSize, b.outputSize);
    EXPECT_EQ(a.failedPhase, b.failedPhase);
    EXPECT_EQ(a.reason, b.reason);
    EXPECT_EQ(a.launchCode, b.launchCode);
    EXPECT_EQ(a.launchText, b.launchText);
    EXPECT_EQ(a.durationMs, b.durationMs);
    // Unequal sizes end this function, which keeps the indexes below in range; the outputs are
    // then not compared, and the calling test goes on.
    ASSERT_EQ(a.phases.size(), b.phases.size());
    for (qsizetype i = 0; i < a.phases.size(); ++i) {
        EXPECT_EQ(a.phases[i].name, b.phases[i].name);
        EXPECT_EQ(a.phases[i].ms, b.phases[i].ms);
    }
    // The pairs hold pointers, so neither output is copied.
    for (const auto &[x, y] : {std::pair{&a.generatorOutput, &b.generatorOutput},
                               std::pair{&a.batchOutput, &b.batchOutput}}) {
        EXPECT_EQ(x->captured, y->captured);
        EXPECT_EQ(x->text, y->text);
        EXPECT_EQ(x->dropped, y->dropped);
    }
}

// Goes through bytes and not just through the JSON object, so the escaping and the UTF-8 text are
// tested too. The checks are EXPECT because ASSERT cannot be used in a function that returns a
// value; after a failed read the caller gets a default record, and its comparison fails as well.
RunRecord throughALine(const RunRecord &r) {
    // Compact form adds no line breaks, and those inside texts, as in the batch file, are written
    // as the two characters \n.
    const QByteArray line = QJsonDocument(toJson(r)).toJson(QJsonDocument::Compact);
    EXPECT_EQ(line.count('\n'), 0) << "a record is one line";
    const std::optional<RunRecord> back = fromJson(QJsonDocument::fromJson(line).object());
    EXPECT_TRUE(back.has_value()) << line.constData();
    return back.value_or(RunRecord{});
}

} // namespace

// Runs one record for each of three results, since each result fills fields that the others leave
// at their defaults.
TEST(RunRecord, EveryFieldComesBackFromItsLine) {
    const RunRecord failed = dg::test::fullRecord();
    expectSame(failed, throughALine(failed));

    RunRecord made = dg::test::fullRecord();
    made.result = Result::Made;
    made.failedPhase.clear();
    made.reason.clear();
    // This size is beyond 32 bits, whose largest unsigned value is 4294967295, so a narrowed
    // number would not come back equal.
    made.outputSize = 123456789012;
    expectSame(made, throughALine(made));

    RunRecord notStarted = dg::test::fullRecord();
    notStarted.result = Result::NotStarted;
    notStarted.launchCode = 2;
    notStarted.launchText = QStringLiteral("Executing command:\n\n\"/x/nogen \" \n\ngave the followingresult: ERROR_FILE_NOT_FOUND");
    // Resets the generator's output to its default while the batch output stays filled, so the two
    // must be stored apart.
    notStarted.generatorOutput = {};
    expectSame(notStarted, throughALine(notStarted));
}

TEST(RunRecord, StoresBothTimesAndTheResultWord) {
    const QJsonObject o = toJson(dg::test::fullRecord());
    // The local time keeps its offset and its milliseconds; the UTC text below is the same moment,
    // one hour less on the clock.
    EXPECT_EQ(o.value("started").toString(), "2026-12-18T09:30:15.250+01:00");
    EXPECT_EQ(o.value("startedUtc").toString(), "2026-12-18T08:30:15.250Z");
    EXPECT_EQ(o.value("result").toString(), "failed");
    EXPECT_EQ(o.value("format").toInt(), kRecordFormat);
}

// Objects that are no record of this program are turned away; fields it does not know
// are passed over.
TEST(RunRecord, AnObjectOfAnotherShapeIsNoRecord) {
    const QJsonObject good = toJson(dg::test::fullRecord());
    // Copies the good object at each call, so a case differs from it in one field only. An
    // undefined value means that the field is removed.
    const auto with = [&](const char *key, const QJsonValue &value) {
        QJsonObject o = good;
        if (value.isUndefined())
            o.remove(QLatin1String(key));
        else
            o.insert(QLatin1String(key), value);
        return o;
    };
    // The choices are a nested object, so a changed copy is made first and then put in whole.
    QJsonObject badChoices = good.value("choices").toObject();
    badChoices.insert("noTreasure", "yes");
    QJsonObject noStyle = good.value("choices").toObject();
    noStyle.remove("style");
    // Cases cover a missing field, a value of the wrong JSON type, and a text that cannot be used,
    // such as "yesterday" for the start.
    const struct {
        const char *what;
        QJsonObject object;
    } bad[] = {
        {"no id", with("id", QJsonValue::Undefined)},
        {"id a number", with("id", 7)},
        {"no start", with("started", QJsonValue::Undefined)},
        {"start no time", with("started", "yesterday")},
        {"unknown result", with("result", "exploded")},
        {"result running", with("result", "running")},
        {"choices a list", with("choices", QJsonArray{1, 2})},
        {"switch a text", with("choices", badChoices)},
        {"no style", with("choices", noStyle)},
        {"phases an object", with("phases", QJsonObject{})},
        {"duration a text", with("durationMs", "4s")},
        {"output a text", with("generatorOutput", "text")},
        {"empty", QJsonObject{}},
    };
    for (const auto &b : bad)
        EXPECT_FALSE(fromJson(b.object).has_value()) << b.what;

    // The good record with an unknown field and format 9 must still be read: neither is a reason
    // to turn it away.
    QJsonObject newer = with("comesFromVersion9", QJsonObject{{"x", 1}});
    newer.insert("format", 9);
    EXPECT_TRUE(fromJson(newer).has_value());
}
