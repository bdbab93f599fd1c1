#include "history/runs_file.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <deque>

#include "platform/append_file.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "settings/settings_file.h"

namespace dg::history {

namespace {

QString fromSystem(const std::string &text) { return QString::fromLocal8Bit(text.c_str()); }

QString qtPath(const std::string &path) { return QString::fromUtf8(path.data(), qsizetype(path.size())); }

// Reads the file line by line, each whole line (its end included) to take; a line
// longer than kLongestLine is skipped without being held, a last line without its end
// (torn) too. Returns the count of lines skipped that way, or -1 when the file cannot
// be opened.
template <typename Take>
int eachLine(QFile &file, Take take) {
    int skipped = 0;
    QByteArray line;
    bool tooLong = false;
    char buffer[65536];
    for (;;) {
        const qint64 n = file.readLine(buffer, sizeof buffer);
        if (n <= 0)
            break;
        const bool ends = buffer[n - 1] == '\n';
        if (!tooLong) {
            line.append(buffer, n);
            if (line.size() > kLongestLine) {
                tooLong = true;
                line.clear();
                line.squeeze();
            }
        }
        if (!ends)
            continue;
        if (tooLong)
            ++skipped;
        else
            take(line);
        line.clear();
        tooLong = false;
    }
    if (tooLong || !line.isEmpty())
        ++skipped; // the last line, cut short
    return skipped;
}

} // namespace

std::string runsFilePath(const std::string &programFile) {
    return path::folderPart(settings::settingsFilePath(programFile)) + kRunsFileName;
}

QByteArray recordLine(const RunRecord &record) {
    QByteArray line = QJsonDocument(toJson(record)).toJson(QJsonDocument::Compact);
    line += '\n';
    return line;
}

RunsFile::RunsFile(std::string path) : m_path(std::move(path)) {}

std::string RunsFile::lockPath() const { return m_path + ".lock"; }

RunsList RunsFile::read() const {
    RunsList list;
    QFile file(qtPath(m_path));
    if (!file.exists()) {
        list.missing = true;
        return list;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        list.error = file.errorString();
        return list;
    }
    const int cut = eachLine(file, [&](const QByteArray &line) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        std::optional<RunRecord> record;
        if (error.error == QJsonParseError::NoError && doc.isObject())
            record = fromJson(doc.object());
        if (record) {
            list.runs.prepend(std::move(*record));
            list.lines.prepend(line);
        }
        else if (!line.trimmed().isEmpty())
            ++list.skipped;
    });
    list.skipped += cut;
    if (list.runs.size() > kKeptRuns) {
        list.runs.resize(kKeptRuns);
        list.lines.resize(kKeptRuns);
    }
    return list;
}

QString RunsFile::append(const RunRecord &record, bool *trimDue) const {
    const QByteArray line = recordLine(record);
    const fs::ExclusiveLock lock(lockPath());
    if (!lock.held())
        return fromSystem(lock.error());
    const fs::AppendResult appended = fs::appendToFile(m_path, std::string_view(line.constData(), line.size()));
    if (!appended.appended)
        return fromSystem(appended.error);
    if (trimDue)
        *trimDue = !trimLocked(true);
    else
        trimLocked();
    return {};
}

bool RunsFile::trim() const {
    const fs::ExclusiveLock lock(lockPath());
    return lock.held() && trimLocked();
}

// countOnly: false when a trim is due, without trimming.
bool RunsFile::trimLocked(bool countOnly) const {
    QFile file(qtPath(m_path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // No record of this program is shorter than this: a smaller file cannot hold more
    // lines than it keeps, and is not read at all.
    constexpr qint64 kShortestRecord = 256;
    if (file.size() < qint64(kKeptRuns + kTrimSlack) * kShortestRecord)
        return true;
    // Counting the lines first keeps an append cheap while the file holds fewer runs
    // than it keeps: no line is parsed then.
    int lines = 0;
    {
        char buffer[65536];
        qint64 n;
        while ((n = file.read(buffer, sizeof buffer)) > 0)
            lines += int(std::count(buffer, buffer + n, '\n'));
    }
    if (lines <= kKeptRuns + kTrimSlack)
        return true;
    if (countOnly)
        return false;
    file.seek(0);
    std::deque<QByteArray> kept;
    eachLine(file, [&](const QByteArray &line) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return;
        kept.push_back(line);
        if (kept.size() > std::size_t(kKeptRuns))
            kept.pop_front();
    });
    file.close();
    std::string bytes;
    for (const QByteArray &line : kept)
        bytes.append(line.constData(), std::size_t(line.size()));
    return fs::writeFileAtomic(m_path, bytes);
}

QString RunsFile::recordingProblem() const {
    const std::string lock = fs::appendProblem(lockPath());
    if (!lock.empty())
        return fromSystem(lock);
    return fromSystem(fs::appendProblem(m_path));
}

} // namespace dg::history
