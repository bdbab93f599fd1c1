// The translation sources (translations/*.ts) against the program's sources: lupdate,
// run on a copy of each as the target update_translations runs it, must leave it as
// it is, and every entry must be translated: none unfinished, vanished or obsolete,
// none without text, none whose placeholders (%1...) differ from its source's. A
// failure names the entries.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <set>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so callers must treat
// empty as a failure. It is opened without the Text flag, so line ends stay as they are and a
// comparison is byte for byte.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Empty lines are dropped, so a line end at the end of the file does not become an empty argument.
QStringList lines(const QString &path) {
    QStringList all = QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return all;
}

// A multiset ignores order but keeps counts: "%1 of %2" agrees with "%2 von %1", while "%1 %1"
// does not agree with a single "%1".
std::multiset<QString> placeholders(const QString &text) {
    // One digit is matched, so %10 counts as %1.
    static const QRegularExpression mark(QStringLiteral("%[1-9]"));
    std::multiset<QString> found;
    for (const QRegularExpressionMatch &m : mark.globalMatch(text))
        found.insert(m.captured());
    return found;
}

// The entries of a .ts file that are not translated as they must be, one line each:
// what is wrong, the context and the source text.
QStringList problems(const QByteArray &ts) {
    QStringList found;
    QXmlStreamReader xml(ts);
    QString context, source, translation, type;
    bool inMessage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            // A name inside a message is not taken for the context's. The context then holds for
            // the messages that follow, until the next one is read.
            if (name == QLatin1String("name") && !inMessage)
                context = xml.readElementText();
            else if (name == QLatin1String("message")) {
                // Without clearing, a message that lacks a translation element would be judged by
                // the text of the message before it.
                inMessage = true;
                source.clear();
                translation.clear();
                type.clear();
            } else if (name == QLatin1String("source"))
                source = xml.readElementText();
            else if (name == QLatin1String("translation")) {
                // The attribute must be read first: readElementText moves the reader on to the end
                // tag, which has no attributes.
                type = xml.attributes().value(QLatin1String("type")).toString();
                // By default a child element is an error here; with this flag the texts of the
                // children are joined to the translation.
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // Judged at the end tag, when source and translation have both been read.
            inMessage = false;
            const QString entry = context + QStringLiteral(" \"") + source + QLatin1Char('"');
            // An entry is reported once, for the first fault that applies. The type goes first, so
            // an unfinished entry without text is named "unfinished", not "empty".
            if (!type.isEmpty())
                found << type + QStringLiteral(": ") + entry;
            else if (translation.isEmpty())
                found << QStringLiteral("empty: ") + entry;
            else if (placeholders(source) != placeholders(translation))
                found << QStringLiteral("placeholders differ: ") + entry;
            else if (source.count(QLatin1Char('&')) != translation.count(QLatin1Char('&')))
                found << QStringLiteral("accelerator marks differ: ") + entry;
        }
    }
    // An error also ends the loop above, so this line follows the entries found up to there. Empty
    // input is an error too, so an unreadable file does not pass as fully translated.
    if (xml.hasError())
        found << QStringLiteral("not a .ts file: ") + xml.errorString();
    return found;
}

} // namespace

// The first slot checks problems() on a fixed text; the second then relies on it, once for each
// row of its _data function.
class TranslationFilesTest : public QObject {
    Q_OBJECT

private slots:
    // The check itself, on a half-translated file: it names each entry that is not done.
    void namesTheEntriesNotDone() {
        // "Switches" is the one entry in order and must not be reported; the others each lead to a
        // different branch of problems().
        const QByteArray ts = R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TfrmMain</name>
    <message>
        <source>Switches</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>Abort!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing %1</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Old text</source>
        <translation type="vanished">Alter Text</translation>
    </message>
</context>
<context>
    <name>IoError</name>
    <message>
        <source>File not found</source>
        <translation></translation>
    </message>
    <message>
        <source>Gone long ago</source>
        <translation type="obsolete">Lange weg</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
</TS>
)";
        // In document order. The reader has decoded &amp;, so the last entry shows a plain &. The
        // outer brackets keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(problems(ts), (QStringList{
                                   "unfinished: TfrmMain \"Abort!\"",
                                   "placeholders differ: TfrmMain \"Editing %1\"",
                                   "vanished: TfrmMain \"Old text\"",
                                   "empty: IoError \"File not found\"",
                                   "obsolete: IoError \"Gone long ago\"",
                                   "accelerator marks differ: IoError \"&Open\"",
                               }));
    }

    void translationFile_data() {
        QTest::addColumn<QString>("ts");
        for (const QString &ts : QStringLiteral(DG_TRANSLATION_FILES).split(QLatin1Char('|')))
            QTest::newRow(qPrintable(QFileInfo(ts).fileName())) << ts;
    }

    // Each .ts file is up to date with the sources and translated throughout.
    void translationFile() {
        QFETCH(QString, ts);
        const QByteArray committed = readAll(ts);
        QVERIFY2(!committed.isEmpty(), qPrintable(ts));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // lupdate rewrites the file it is given, so it gets a copy and the source tree stays
        // untouched.
        const QString copy = dir.filePath(QFileInfo(ts).fileName());
        QVERIFY(QFile::copy(ts, copy));

        // The macro names a file with one argument on each line; an argument with spaces needs no
        // quotes, as no shell splits it.
        QStringList args = lines(QStringLiteral(DG_LUPDATE_ARGUMENTS));
        args << QStringLiteral("-ts") << copy;
        QProcess lupdate;
        lupdate.start(QStringLiteral(DG_LUPDATE), args);
        // Five minutes, in place of the default 30 seconds. The wait also fails, with the same
        // message, if lupdate could not be started.
        QVERIFY2(lupdate.waitForFinished(300000), "lupdate did not end");
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAllStandardError().constData());

        const QByteArray updated = readAll(copy);
        // The updated copy is judged, not the committed file, so a text new in the sources shows
        // up as an unfinished entry. This goes before the comparison of bytes because it can name
        // the entries.
        const QStringList notDone = problems(updated);
        // Both texts go into one arg call, which replaces in a single pass. With two chained
        // calls, a %1 or %2 inside a path or a reported entry could be taken for a place to fill.
        QVERIFY2(notDone.isEmpty(), qPrintable(QStringLiteral("%1, after lupdate:\n  %2\n(build the target "
                                                              "update_translations and translate these)")
                                                   .arg(ts, notDone.join(QStringLiteral("\n  ")))));
        QVERIFY2(
            updated == committed,
            qPrintable(QStringLiteral("%1 is not as lupdate writes it: build the target update_translations")
                           .arg(ts)));
    }
};

// Makes a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TranslationFilesTest)

#include "translation_files_test.moc"
