// The windows in each language the program carries, offscreen: the designed English
// texts exactly under C and English, the translations under German and French, Qt's
// own texts in the same language, and every text whole in the designed window sizes,
// also mirrored right to left as Qt lays out a right-to-left language.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "engine/translations.h"
#include "gui/about_box.h"
#include "gui/application.h"
#include "gui/config_dialog.h"
#include "gui/inifile_editor.h"
#include "tests/support/main_window.h"

using dg::test::MainWindow;

namespace {

// The texts of the main window in the order texts() gives them.
QStringList texts(const MainWindow &w) {
    // The expected lists below are compared with this one entry by entry, so a text added, dropped
    // or moved here must change at the same place in kEnglish, kGerman and kFrench. These fourteen
    // come first, then three radio buttons and three tool tips, twenty in all.
    QStringList t{w.windowTitle(),
                  w.gbxDungeonStyle->title(),
                  w.gbxSwitches->title(),
                  w.cbxT->text(),
                  w.cbxM->text(),
                  w.cbxC->text(),
                  w.cbxNT->text(),
                  dg::test::control<QLabel>(w, "Label2")->text(),
                  dg::test::control<QLabel>(w, "Label1")->text(),
                  dg::test::control<QLabel>(w, "Label3")->text(),
                  dg::test::control<QLabel>(w, "Label6")->text(),
                  dg::test::control<QLabel>(w, "Label4")->text(),
                  w.cbxDeleteTempfiles->text(),
                  w.rgpShowBatchProcesses->title()};
    for (int i = 0; i < 3; ++i)
        t << w.rgpShowBatchProcesses->button(i)->text();
    t << w.sbtDoIt->toolTip() << w.sbtAbort->toolTip() << w.edtFileName->toolTip();
    return t;
}

// The comparison is exact down to the blanks: the trailing one in "Horizontal cells # " counts
// here, although cutTexts() leaves it out when it measures. The C row and the English row both
// expect this list.
const QStringList kEnglish{"Dungeon Generator",
                           "Dungeon style",
                           "Switches",
                           "turn off treasure generation",
                           "turn off monster generation",
                           "turn off clutter generation",
                           "no twisty dungeon",
                           "Base cell name :",
                           "Ouput file name: ",
                           "Horizontal cells # ",
                           "Vertical levels #",
                           "Start level at #",
                           "Delete temporary files",
                           "Show batch processes",
                           "do not show batch processes",
                           "show processes on taskbar",
                           "show batch processes",
                           "Generate dungeon",
                           "Abort!",
                           "Enter file name"};

const QStringList kGerman{"Dungeon Generator",
                          "Dungeon-Stil",
                          "Schalter",
                          "keine Sch\u00e4tze erzeugen",
                          "keine Monster erzeugen",
                          "keinen Kleinkram erzeugen",
                          "kein verwinkelter Dungeon",
                          "Basiszelle:",
                          "Ausgabedatei:",
                          "Zellen horiz. #",
                          "Ebenen vert. #",
                          "Startebene #",
                          "Tempor\u00e4re Dateien l\u00f6schen",
                          "Batch-Prozesse anzeigen",
                          "Batch-Prozesse verbergen",
                          "Prozesse in der Taskleiste",
                          "Batch-Prozesse anzeigen",
                          "Dungeon generieren",
                          "Abbrechen!",
                          "Dateinamen eingeben"};

const QStringList kFrench{"Dungeon Generator",
                          "Style de donjon",
                          "Options",
                          "pas de tr\u00e9sors",
                          "pas de monstres",
                          "pas de bric-\u00e0-brac",
                          "pas de donjon sinueux",
                          "Cellule de base :",
                          "Fichier de sortie :",
                          "Cellules horiz. #",
                          "Niveaux vert. #",
                          "Niveau initial #",
                          "Supprimer les temporaires",
                          "Afficher les processus batch",
                          "masquer les processus batch",
                          "dans la barre des t\u00e2ches",
                          "afficher les processus batch",
                          "G\u00e9n\u00e9rer le donjon",
                          "Abandonner !",
                          "Saisir le nom du fichier"};

// Where a text does not fit its control, one line naming it; empty when all fit.
QStringList cutTexts(const QWidget &window) {
    // Each kind of control needs its own measure: a label shows text alone, a check box or radio
    // button also its indicator, and a group box title starts some way in from the edge.
    QStringList cut;
    // An exact fit passes: with 100 pixels to have, a need of 100 adds nothing and 101 adds a
    // line. The room goes into the message before the need, because arg() fills the lowest number
    // left, %3 and then %4.
    const auto check = [&cut](const QWidget *w, const QString &text, int need, int have) {
        if (need > have)
            cut << QStringLiteral("%1 \"%2\": %3 pixels wide, %4 wanted")
                       .arg(w->objectName(), text)
                       .arg(have)
                       .arg(need);
    };
    for (const QLabel *l : window.findChildren<QLabel *>()) {
        // Blanks at the end show nothing, and may lie under a control beside.
        QString shown = l->text();
        // The test for empty comes first because back() must not be called on an empty string. A
        // label of blanks alone ends up empty and is passed over.
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        if (!shown.isEmpty())
            check(l, l->text(), l->fontMetrics().horizontalAdvance(shown), l->contentsRect().width());
    }
    // sizeHint() includes the indicator and its gap to the text, which the text's width alone
    // would miss. The two casts keep other buttons, such as push buttons, out.
    for (const QAbstractButton *b : window.findChildren<QAbstractButton *>())
        if ((qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b)) &&
            !b->text().isEmpty())
            check(b, b->text(), b->sizeHint().width(), b->width());
    for (const QGroupBox *g : window.findChildren<QGroupBox *>()) {
        if (g->title().isEmpty())
            continue;
        // The option is filled in by hand because QGroupBox keeps its own initStyleOption()
        // protected. The style places the title by the text and subcontrols given here.
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label =
            g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        // The title's right end counts: starting 9 pixels in, a title of 100 pixels needs a box of
        // 109. The full text width is taken rather than the label rectangle's, which a style may
        // limit to the box and so hide a cut.
        check(g, g->title(), label.left() + g->fontMetrics().horizontalAdvance(g->title()), g->width());
    }
    return cut;
}

// Controls of one parent whose places overlap: none may.
QStringList overlaps(const QWidget &window) {
    // Frames are told by comparing meta objects, which matches QFrame itself and none of its
    // subclasses; an inheritance test would also drop each QLabel, since QLabel derives from
    // QFrame.
    QStringList found;
    QList<QWidget *> all = window.findChildren<QWidget *>();
    for (const QWidget *a : all)
        for (const QWidget *b : all) {
            // The pointer comparison lets each pair through once and never a widget with itself.
            // geometry() is relative to the parent, so rectangles under different parents cannot
            // be compared. Hidden controls may share a place and are left out.
            if (a >= b || a->parentWidget() != b->parentWidget() || !a->isVisibleTo(&window) ||
                !b->isVisibleTo(&window))
                continue;
            // The bevels are frames drawn round the fields they hold.
            if (a->metaObject() == &QFrame::staticMetaObject || b->metaObject() == &QFrame::staticMetaObject)
                continue;
            // Edges that touch are no overlap: a control covering columns 0 to 9 and a neighbour
            // starting at column 10 share no pixel.
            if (a->geometry().intersects(b->geometry()))
                found << a->objectName() + QStringLiteral(" and ") + b->objectName();
        }
    return found;
}

} // namespace

// Language and layout direction belong to the whole application, so a test sets what it needs
// before it builds a window, and cleanup() puts both back, after a failed row too. Each row also
// gets its own temporary folder.
class MainWindowTranslationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_tmp;

    std::unique_ptr<MainWindow> openWindow() {
        auto w = std::make_unique<MainWindow>(m_tmp->filePath(QStringLiteral("dungeon-generator")));
        w->show();
        return w;
    }

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_tmp->isValid());
        dg::setMessageBoxHook([](const dg::MessageBoxRequest &) {});
    }

    void cleanup() {
        dg::installTranslations(QLocale::c());
        QApplication::setLayoutDirection(Qt::LeftToRight);
        // Windows does not remove a folder that is a process's current one, so the process steps
        // out before reset() deletes the temporary folder, in case it stands there.
        QDir::setCurrent(QDir::tempPath());
        m_tmp.reset();
    }

    void textsInEachLanguage_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>(
            "dialogs");                      // the two dialogs' captions, the grid's header, the About box
        QTest::addColumn<QString>("cancel"); // Qt's own Cancel button
        QTest::newRow("C") << QLocale::c() << "" << kEnglish
                           << QStringList{"Configure supported dungeon styles",
                                          "Dungeon style",
                                          "Program name",
                                          "Inifile name",
                                          "Edititng infile",
                                          "an OVRIN program",
                                          "Dungeon Generator, version N"}
                           << "Cancel";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "" << kEnglish
                                 << QStringList{"Configure supported dungeon styles",
                                                "Dungeon style",
                                                "Program name",
                                                "Inifile name",
                                                "Edititng infile",
                                                "an OVRIN program",
                                                "Dungeon Generator, version N"}
                                 << "Cancel";
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << "de" << kGerman
                                << QStringList{"Unterst\u00fctzte Dungeon-Stile einrichten",
                                               "Dungeon-Stil",
                                               "Programmname",
                                               "Name der Inidatei",
                                               "Inidatei bearbeiten",
                                               "ein OVRIN-Programm",
                                               "Dungeon Generator, Version N"}
                                << "Abbrechen";
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "fr" << kFrench
                                << QStringList{"Configurer les styles de donjon pris en charge",
                                               "Style de donjon",
                                               "Nom du programme",
                                               "Nom du fichier ini",
                                               "Modification du fichier ini",
                                               "un programme OVRIN",
                                               "Dungeon Generator, version N"}
                                << "Annuler";
    }

    void textsInEachLanguage() {
        QFETCH(QLocale, locale);
        QFETCH(QString, language);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, cancel);
        // The language goes in before any window or dialog is built, since nothing below tells an
        // existing one to change its texts.
        QCOMPARE(dg::installTranslations(locale), language);
        auto w = openWindow();
        QCOMPARE(texts(*w), expected);

        TfrmConfig config;
        TfrmInifiles inifiles;
        TfrmOvrin about;
        QStringList shown{config.windowTitle()};
        for (int c = 0; c < 3; ++c)
            shown << config.stgDungeonStyles->horizontalHeaderItem(c)->text();
        // The notice line shows the version and the year; what a screen reader says of it
        // is translated (the version number as N here).
        static const QRegularExpression version(QStringLiteral("[0-9][0-9.]*$"));
        // The pattern is tied to the end of the text, so only a closing run of digits and dots
        // becomes N, and a new version number needs no change here. A text without one keeps its
        // ending and fails the comparison.
        shown << inifiles.windowTitle() << about.lblName->text()
              << about.lblCopyright->accessibleName().replace(version, QStringLiteral("N"));
        QCOMPARE(shown, dialogs);

        // Qt's own texts: the buttons of a message box.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        // This text comes from Qt's own catalogue, so it shows that Qt's translation was loaded
        // beside the program's. The box was built with a Cancel button; for one it lacks, button()
        // would return null.
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    }

    void everyTextWhole_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("English") << QLocale::c() << false;
        QTest::newRow("German") << QLocale(QLocale::German) << false;
        QTest::newRow("French") << QLocale(QLocale::French) << false;
        // The direction is a column of its own because English, German and French all run left to
        // right, so mirroring has to be forced.
        QTest::newRow("English, right to left") << QLocale::c() << true;
        QTest::newRow("German, right to left") << QLocale(QLocale::German) << true;
        QTest::newRow("French, right to left") << QLocale(QLocale::French) << true;
    }

    // In the designed sizes of the windows, in the font that stands in for the window
    // font here: no text cut, no two controls over each other.
    void everyTextWhole() {
        QFETCH(QLocale, locale);
        QFETCH(bool, rightToLeft);
        dg::installTranslations(locale);
        QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        auto w = openWindow();
        // The measurements below mean something only at this size: a window that grew to make room
        // for longer words would pass them, and fails here instead.
        QCOMPARE(w->size(), QSize(420, 469));
        QCOMPARE(w->isRightToLeft(), rightToLeft);
        QVERIFY2(cutTexts(*w).isEmpty(), qPrintable(cutTexts(*w).join('\n')));
        QVERIFY2(overlaps(*w).isEmpty(), qPrintable(overlaps(*w).join('\n')));
        // The radio group's items are laid out by Qt, mirrored with it.
        QCOMPARE(w->rgpShowBatchProcesses->button(0)->isRightToLeft(), rightToLeft);

        TfrmConfig config;
        config.show();
        // The header paints its titles itself, so cutTexts() finds no label for them and they are
        // measured apart, column by column.
        const QHeaderView *header = config.stgDungeonStyles->horizontalHeader();
        for (int c = 0; c < 3; ++c) {
            const QString title = config.stgDungeonStyles->horizontalHeaderItem(c)->text();
            // Each title needs 8 pixels beyond its own width: one of 92 pixels fits a column of
            // 100, one of 93 does not.
            QVERIFY2(header->fontMetrics().horizontalAdvance(title) + 8 <= header->sectionSize(c),
                     qPrintable(title));
        }
        // The About box narrows its lines' font, when it shows, until they fit.
        TfrmOvrin about;
        about.show();
        QVERIFY2(cutTexts(about).isEmpty(), qPrintable(cutTexts(about).join('\n')));
    }
};

// The macro's main() creates the QApplication that the windows need. As the class has Q_OBJECT in
// a .cpp file, its moc file is included below; without that the program would not link.
QTEST_MAIN(MainWindowTranslationsTest)

#include "main_window_translations_test.moc"
