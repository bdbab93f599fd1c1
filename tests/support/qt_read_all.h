#pragma once
// The whole-file read of the Qt Test programs: a file that cannot be read fails the
// test function there, naming the file, instead of reading as empty.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace dg::test {

inline QByteArray readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QByteArray message = QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toLocal8Bit();
        QTest::qFail(message.constData(), __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

// A file that another process is still writing, read for a wait: what it holds now,
// nothing while it is missing.
inline QByteArray bytesNow(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace dg::test
