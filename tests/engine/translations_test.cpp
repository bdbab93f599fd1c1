// The program's translations: the languages it carries, which one a locale takes,
// their installation with Qt's own, and the texts of the layers below in them.
#include "engine/translations.h"

#include <QCoreApplication>
#include <QTest>

#include "engine/error_display.h"
#include "platform/files.h"
#include "run/launch_error.h"
#include "settings/ini_file.h"

using namespace dg;

class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { installTranslations(QLocale::c()); }

    void carriedLanguages() { QCOMPARE(translatedLanguages(), (QStringList{"de", "fr"})); }

    void chosenLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de";
        QTest::newRow("German of Austria") << QLocale(QLocale::German, QLocale::Austria) << "de";
        QTest::newRow("Swiss French") << QLocale(QLocale::French, QLocale::Switzerland) << "fr";
        QTest::newRow("C") << QLocale::c() << "";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "";
        QTest::newRow("no translation: Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << "";
        QTest::newRow("right to left, no translation: Arabic")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << "";
    }

    void chosenLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, language);
        QCOMPARE(dg::chosenLanguage(locale), language);
        QCOMPARE(installTranslations(locale), language);
    }

    // The launch failure box of the layers below, in German, whole.
    void launchFailureInGerman() {
        QCOMPARE(installTranslations(QLocale(QLocale::German)), QString("de"));
        QCOMPARE(
            run::launchFailureText("/p/gen \"C\" 4", 2, {run::LaunchSubject::Role::Generator, "/p/gen"},
                                   userTexts()),
            std::string("Ausf\xC3\xBChren des Befehls:\r\r\"/p/gen \"C\" 4\" \r\rergab folgendes Ergebnis: "
                        "ERROR_FILE_NOT_FOUND\r\rDas Generatorprogramm /p/gen wurde nicht gefunden."));
    }

    // The error box's texts of the layers below, in French: an input/output error with
    // its reason, and a settings file that cannot be written.
    void errorsInFrench() {
        QCOMPARE(installTranslations(QLocale(QLocale::French)), QString("fr"));
#ifndef Q_OS_WIN // a POSIX path: the Windows build names folders in its own form
        try {
            fs::setCurrentDir("/no/such/folder/here");
            QFAIL("the folder was made current");
        } catch (const fs::IoError &e) {
            QCOMPARE(QString::fromStdString(errorBoxText(e, userTexts())),
                     QString::fromUtf8("Erreur d'E/S 3.\rLe dossier /no/such/folder/here n'existe pas."));
            // what() stays English, for logs.
            QCOMPARE(QString::fromStdString(errorBoxText(e)),
                     QString("I/O error 3.\rThe folder /no/such/folder/here does not exist."));
        }
#endif
        const ini::IniWriteError write("/x/dungeon-generator.ini");
        QCOMPARE(QString::fromStdString(errorBoxText(write, userTexts())),
                 QString::fromUtf8("Impossible d'\xC3\xA9"
                                   "crire dans /x/dungeon-generator.ini."));
        QCOMPARE(QString::fromStdString(write.what()),
                 QString("Unable to write to /x/dungeon-generator.ini"));
    }

    // English installs nothing, and takes back what an earlier language installed.
    void englishTakesBackTheTranslation() {
        QCOMPARE(installTranslations(QLocale(QLocale::German)), QString("de"));
        QCOMPARE(translated(DG_TRANSLATE_NOOP("IoError", "File not found")), QString("Datei nicht gefunden"));
        QCOMPARE(installTranslations(QLocale(QLocale::English)), QString());
        QCOMPARE(translated(DG_TRANSLATE_NOOP("IoError", "File not found")), QString("File not found"));
        QCOMPARE(userTexts().text(DG_TRANSLATE_NOOP("LaunchError", "Executing command:")),
                 "Executing command:");
    }
};

QTEST_GUILESS_MAIN(TranslationsTest)

#include "translations_test.moc"
