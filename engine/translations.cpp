#include "engine/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include "engine/qt_text.h"

namespace dg {

namespace {

// Where the build puts the program's translations (qt_add_translations in the top
// CMakeLists.txt): dungeon-generator_<language>.qm.
const QString kResourceFolder = QStringLiteral(":/i18n");
const QString kCatalog = QStringLiteral("dungeon-generator_");

class UserTexts final : public Translator {
protected:
    std::string lookUp(TextSource s) const override { return bytesFromText(translated(s)); }
};

// The translators installed last, to be replaced by the next installation.
QTranslator *g_program = nullptr;
QTranslator *g_qt = nullptr;

void removeInstalled() {
    for (QTranslator **t : {&g_program, &g_qt}) {
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete *t;
            *t = nullptr;
        }
    }
}

} // namespace

const Translator &userTexts() {
    static const UserTexts texts;
    return texts;
}

QString translated(TextSource s) {
    return QCoreApplication::translate(s.context, s.source);
}

QStringList translatedLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(kResourceFolder).entryList({kCatalog + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files)
        languages << file.mid(kCatalog.size()).chopped(3);
    return languages;
}

QString chosenLanguage(const QLocale &locale) {
    const QStringList carried = translatedLanguages();
    for (const QString &name : locale.uiLanguages()) {
        // "de-DE", "de_AT.UTF-8", "de" all take the German translation; a language the
        // program does not carry passes to the next one of the list.
        const QString language = name.section(QLatin1Char('-'), 0, 0)
                                     .section(QLatin1Char('_'), 0, 0)
                                     .section(QLatin1Char('.'), 0, 0)
                                     .toLower();
        // English and the C locale speak the source texts: a list that names English
        // ahead of a carried language keeps the user's order.
        if (language == QLatin1String("en") || language == QLatin1String("c") ||
            language == QLatin1String("posix"))
            return {};
        if (carried.contains(language))
            return language;
    }
    return {};
}

QString installTranslations(const QLocale &locale) {
    removeInstalled();
    const QString language = chosenLanguage(locale);
    if (language.isEmpty())
        return {};

    auto *program = new QTranslator;
    if (!program->load(kCatalog + language, kResourceFolder)) {
        delete program;
        return {};
    }
    QCoreApplication::installTranslator(program);
    g_program = program;

    // Qt's own texts in the same language: buttons of message boxes, the file dialog.
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    for (const QString &folder : {besideProgram, QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        auto *qt = new QTranslator;
        if (qt->load(QStringLiteral("qtbase_") + language, folder)) {
            QCoreApplication::installTranslator(qt);
            g_qt = qt;
            break;
        }
        delete qt;
    }
    return language;
}

} // namespace dg
