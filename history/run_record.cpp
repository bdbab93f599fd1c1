/*
 * Converts a run's record to a JSON object and back, with the words that stand for results and
 * show modes. toJson() leaves out some fields that hold no value. fromJson() is strict: a missing
 * required field or a field of the wrong type gives nullopt, never a half-filled record. The small
 * readers keep the target's default when an optional field is absent, so a record without such a
 * field can still be read. Keys that fromJson() does not ask for are ignored.
 */
#include "history/run_record.h"

#include <QJsonArray>
#include <QUuid>

#include <climits>

namespace dg::history {

namespace {

// Indexed by the value of Result, so the order must be that of the enum, with "running" last
// because resultFromWord() stops before it.
const char *const kResultWords[] = {"made", "failed", "not started", "aborted", "running"};

QJsonObject outputJson(const CapturedOutput &o) {
    return QJsonObject{{"captured", o.captured}, {"text", o.text}, {"dropped", o.dropped}};
}

// The readers of a field: false when it is there with another type (or missing where
// it must be there).
bool readString(const QJsonObject &o, const char *key, QString &out, bool required = false) {
    const QJsonValue v = o.value(QLatin1String(key));
    // An absent or null string leaves out as it was; the other readers accept absence only and
    // take null for a wrong type.
    if (v.isUndefined() || v.isNull())
        return !required;
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool readBool(const QJsonObject &o, const char *key, bool &out) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

bool readInteger(const QJsonObject &o, const char *key, qint64 &out) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Within these bounds a double holds whole numbers exactly and the cast fits qint64. A
    // fraction is cut off: 12.7 is read as 12.
    if (d < -9.0e15 || d > 9.0e15)
        return false;
    out = static_cast<qint64>(d);
    return true;
}

bool readOutput(const QJsonObject &o, const char *key, CapturedOutput &out) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined())
        return true;
    if (!v.isObject())
        return false;
    const QJsonObject p = v.toObject();
    return readBool(p, "captured", out.captured) && readString(p, "text", out.text) &&
           readInteger(p, "dropped", out.dropped);
}

} // namespace

QString resultWord(Result result) { return QLatin1String(kResultWords[static_cast<int>(result)]); }

std::optional<Result> resultFromWord(const QString &word) {
    for (int i = 0; i < 4; ++i) // never "running": no stored run is in progress
        if (word == QLatin1String(kResultWords[i]))
            return static_cast<Result>(i);
    return std::nullopt;
}

// Numbers other than 5 and 6 become "hide", which showCmdFromWord() turns into 0, so 7 comes back
// as 0.
QString showWord(int showCmd) {
    switch (showCmd) {
    case 6:
        return QStringLiteral("taskbar");
    case 5:
        return QStringLiteral("show");
    default:
        return QStringLiteral("hide");
    }
}

int showCmdFromWord(const QString &word) {
    if (word == QLatin1String("hide"))
        return 0;
    if (word == QLatin1String("taskbar"))
        return 6;
    if (word == QLatin1String("show"))
        return 5;
    return -1;
}

// A random UUID; the runs window finds a run again by it after a reload.
QString newRecordId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// A record still marked running is written with that word, which fromJson() refuses, so the final
// result has to be set before a record is stored.
QJsonObject toJson(const RunRecord &r) {
    const Choices &c = r.choices;
    QJsonArray phases;
    for (const Phase &p : r.phases)
        phases.append(QJsonObject{{"name", p.name}, {"ms", p.ms}});
    // The start is written twice: with its UTC offset, which ISO text of a plain local time would
    // lack, and in UTC. 14:30 at two hours ahead gives "14:30:00.000+02:00" and "12:30:00.000Z".
    // fromJson() reads only the first.
    QJsonObject o{
        {"format", kRecordFormat},
        {"id", r.id},
        {"program", "dungeon-generator"},
        {"version", r.version},
        {"source", r.source},
        {"started", r.started.toOffsetFromUtc(r.started.offsetFromUtc()).toString(Qt::ISODateWithMs)},
        {"startedUtc", r.started.toUTC().toString(Qt::ISODateWithMs)},
        {"choices", QJsonObject{{"style", c.style},
                                {"baseCellName", c.baseCellName},
                                {"outputFile", c.outputFile},
                                {"cells", c.cells},
                                {"levels", c.levels},
                                {"startLevel", c.startLevel},
                                {"noTreasure", c.noTreasure},
                                {"noMonsters", c.noMonsters},
                                {"noClutter", c.noClutter},
                                {"noTwisty", c.noTwisty},
                                {"deleteTemporaryFiles", c.deleteTemporaryFiles},
                                {"show", c.show}}},
        {"generatorCommand", r.generatorCommand},
        {"batchCommand", r.batchCommand},
        {"batchFile", r.batchFile},
        {"batchFileCut", r.batchFileCut},
        {"result", resultWord(r.result)},
        {"durationMs", r.durationMs},
        {"phases", phases},
        {"generatorOutput", outputJson(r.generatorOutput)},
        {"batchOutput", outputJson(r.batchOutput)},
    };
    // A negative size is left out; 0 is a size and is written.
    if (r.outputSize >= 0)
        o.insert("outputSize", r.outputSize);
    if (!r.failedPhase.isEmpty())
        o.insert("phase", r.failedPhase);
    if (!r.reason.isEmpty())
        o.insert("reason", r.reason);
    // The text goes with the code: with a negative code neither is written, and fromJson() leaves
    // launchCode at -1.
    if (r.launchCode >= 0) {
        o.insert("launchCode", r.launchCode);
        o.insert("launchText", r.launchText);
    }
    return o;
}

std::optional<RunRecord> fromJson(const QJsonObject &o) {
    RunRecord r;
    QString started, result;
    if (!readString(o, "id", r.id, true) || !readString(o, "started", started, true) ||
        !readString(o, "result", result, true) || !readString(o, "version", r.version) ||
        !readString(o, "source", r.source))
        return std::nullopt;
    r.started = QDateTime::fromString(started, Qt::ISODateWithMs);
    const std::optional<Result> word = resultFromWord(result);
    if (!r.started.isValid() || !word)
        return std::nullopt;
    r.result = *word;

    const QJsonValue choices = o.value(QLatin1String("choices"));
    if (!choices.isObject())
        return std::nullopt;
    const QJsonObject c = choices.toObject();
    Choices &ch = r.choices;
    // Style, cell name and output file must be present, though they may be empty; the rest may be
    // absent.
    if (!readString(c, "style", ch.style, true) || !readString(c, "baseCellName", ch.baseCellName, true) ||
        !readString(c, "outputFile", ch.outputFile, true) || !readString(c, "cells", ch.cells) ||
        !readString(c, "levels", ch.levels) || !readString(c, "startLevel", ch.startLevel) ||
        !readBool(c, "noTreasure", ch.noTreasure) || !readBool(c, "noMonsters", ch.noMonsters) ||
        !readBool(c, "noClutter", ch.noClutter) || !readBool(c, "noTwisty", ch.noTwisty) ||
        !readBool(c, "deleteTemporaryFiles", ch.deleteTemporaryFiles) || !readString(c, "show", ch.show))
        return std::nullopt;

    // Starts at -1 so that an absent field reads as no code.
    qint64 launchCode = -1;
    if (!readString(o, "generatorCommand", r.generatorCommand) || !readString(o, "batchCommand", r.batchCommand) ||
        !readString(o, "batchFile", r.batchFile) || !readBool(o, "batchFileCut", r.batchFileCut) ||
        !readInteger(o, "outputSize", r.outputSize) || !readString(o, "phase", r.failedPhase) ||
        !readString(o, "reason", r.reason) || !readInteger(o, "launchCode", launchCode) ||
        !readString(o, "launchText", r.launchText) || !readInteger(o, "durationMs", r.durationMs) ||
        !readOutput(o, "generatorOutput", r.generatorOutput) || !readOutput(o, "batchOutput", r.batchOutput))
        return std::nullopt;
    // A number that does not fit int becomes -1: 3000000000 is not cut down to some other code.
    r.launchCode = launchCode >= INT_MIN && launchCode <= INT_MAX ? static_cast<int>(launchCode) : -1;

    const QJsonValue phases = o.value(QLatin1String("phases"));
    if (!phases.isUndefined()) {
        if (!phases.isArray())
            return std::nullopt;
        // One phase without a name or with a wrong type refuses the whole record; a missing ms is
        // accepted.
        for (const QJsonValue &p : phases.toArray()) {
            Phase phase;
            if (!p.isObject() || !readString(p.toObject(), "name", phase.name, true) ||
                !readInteger(p.toObject(), "ms", phase.ms))
                return std::nullopt;
            r.phases.append(phase);
        }
    }
    return r;
}

} // namespace dg::history
