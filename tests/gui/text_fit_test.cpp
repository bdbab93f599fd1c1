// Every text of every window whole, at the display scaling that the test runs at
// (QT_SCALE_FACTOR, set by its registration: 1, 1.25, 1.5 and 2): each label, check
// box, radio button, group box title and grid header is measured in its own font on
// its own window's screen, and must fit its control; a label's text is not covered by
// a control beside it; every control stays inside its parent.
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QtTest>

#include "gui/about_box.h"
#include "gui/config_dialog.h"
#include "gui/controls.h"
#include "gui/inifile_editor.h"
#include "tests/support/main_window.h"
#include "tests/support/scratch_folder.h"

namespace {

// Width a check box or radio button needs: its indicator, the gap and its text.
int buttonTextNeed(const QAbstractButton *b, bool radio) {
    QStyleOptionButton option;
    option.initFrom(b);
    const QStyle *s = b->style();
    const int indicator =
        s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &option, b);
    const int spacing = s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                       &option, b);
    return indicator + spacing + QFontMetrics(b->font(), b).horizontalAdvance(b->text());
}

// What is cut or covered in a window, one line each; empty when every text is whole.
QStringList cutTexts(QWidget *window) {
    QStringList problems;
    const auto name = [](const QWidget *w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QWidget *parent = w->parentWidget();
        if (parent && !parent->rect().contains(w->geometry()) && !qobject_cast<const QHeaderView *>(parent) &&
            !parent->inherits("QAbstractScrollArea") && parent->objectName() != QLatin1String("qt_scrollarea_viewport"))
            problems << QStringLiteral("%1 lies outside %2").arg(name(w), name(parent));
        if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty()) {
            const QFontMetrics fm(l->font(), l);
            // Blanks at the end show nothing, and may lie under a control beside.
            QString shown = l->text();
            while (!shown.isEmpty() && shown.back().isSpace())
                shown.chop(1);
            const int need = fm.horizontalAdvance(shown) + 2 * l->margin();
            if (need > l->contentsRect().width() || fm.height() > l->contentsRect().height())
                problems << QStringLiteral("%1 \"%2\" needs %3 x %4, has %5 x %6")
                                .arg(name(l), l->text())
                                .arg(need)
                                .arg(fm.height())
                                .arg(l->contentsRect().width())
                                .arg(l->contentsRect().height());
            // No sibling lies over the text: a label's buddy edit starts after it.
            const QRect text(l->geometry().topLeft(), QSize(need, l->height()));
            for (QWidget *sibling : l->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (sibling != l && sibling->isVisibleTo(window) && !qobject_cast<QLabel *>(sibling) &&
                    sibling->geometry().intersects(text) && !sibling->inherits("QFrame"))
                    problems << QStringLiteral("%1 covers the text of %2").arg(name(sibling), name(l));
            // Bevels are QFrames too: one may lie around a label, never across its text.
            for (QWidget *sibling : l->parentWidget()->findChildren<QFrame *>(Qt::FindDirectChildrenOnly))
                if (sibling != l && qobject_cast<QFrame *>(sibling) && !qobject_cast<QLabel *>(sibling) &&
                    sibling->geometry().intersects(text) && !sibling->geometry().contains(text))
                    problems << QStringLiteral("%1 runs across the text of %2").arg(name(sibling), name(l));
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            if (buttonTextNeed(c, false) > c->width())
                problems << QStringLiteral("%1 \"%2\" needs %3, has %4")
                                .arg(name(c), c->text())
                                .arg(buttonTextNeed(c, false))
                                .arg(c->width());
        } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
            if (buttonTextNeed(r, true) > r->width())
                problems << QStringLiteral("%1 \"%2\" needs %3, has %4")
                                .arg(name(r), r->text())
                                .arg(buttonTextNeed(r, true))
                                .arg(r->width());
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            const int need = QFontMetrics(g->font(), g).horizontalAdvance(g->title()) + 16;
            if (need > g->width())
                problems << QStringLiteral("%1 \"%2\" needs %3, has %4").arg(name(g), g->title()).arg(need).arg(g->width());
        } else if (auto *h = qobject_cast<QHeaderView *>(w); h && h->orientation() == Qt::Horizontal) {
            const auto *table = qobject_cast<const QTableWidget *>(h->parentWidget());
            for (int i = 0; table && i < h->count(); ++i) {
                const QTableWidgetItem *item = table->horizontalHeaderItem(i);
                const QString text = item ? item->text() : QString();
                const int need = QFontMetrics(h->font(), h).horizontalAdvance(text) + 8;
                if (need > h->sectionSize(i))
                    problems << QStringLiteral("header \"%1\" needs %2, has %3").arg(text).arg(need).arg(h->sectionSize(i));
            }
        }
    }
    return problems;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        qInfo("display scaling %s: device pixel ratio %g, window font \"%s\"", qgetenv("QT_SCALE_FACTOR").constData(),
              qApp->devicePixelRatio(), qPrintable(QFontInfo(dg::windowFont()).family()));
    }

    void everyWindow_data() {
        QTest::addColumn<QString>("window");
        for (const char *w : {"frmMain", "frmOvrin", "frmConfig", "frmInifiles"})
            QTest::newRow(w) << QString::fromLatin1(w);
    }

    void everyWindow() {
        QFETCH(QString, window);
        dg::test::ScratchFolder folder;
        std::unique_ptr<QWidget> shown;
        if (window == QLatin1String("frmMain"))
            shown = std::make_unique<dg::test::MainWindow>(QString::fromStdString(folder.path("dungeon-generator")));
        else if (window == QLatin1String("frmOvrin"))
            shown = std::make_unique<TfrmOvrin>();
        else if (window == QLatin1String("frmConfig"))
            shown = std::make_unique<TfrmConfig>();
        else
            shown = std::make_unique<TfrmInifiles>();
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        const QStringList problems = cutTexts(shown.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Controls designed too narrow for their texts grow to them and keep their places;
    // those with room to spare keep their designed sizes.
    void fitGrowsOnlyWhatIsCut() {
        QWidget window;
        window.setFont(dg::windowFont());
        window.setFixedSize(400, 200);
        auto *cut = new QLabel(QStringLiteral("Base cell name :"), &window);
        cut->setGeometry(8, 5, 20, 16);
        auto *roomy = new QLabel(QStringLiteral("Start level at #"), &window);
        roomy->setGeometry(8, 30, 300, 16);
        auto *box = new QCheckBox(QStringLiteral("turn off treasure generation"), &window);
        box->setGeometry(10, 60, 30, 20);
        auto *radio = new QRadioButton(QStringLiteral("do not show batch processes"), &window);
        radio->setGeometry(10, 90, 30, 20);
        QVERIFY(!cutTexts(&window).isEmpty());
        dg::fitTextsToControls(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList problems = cutTexts(&window);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(cut->pos(), QPoint(8, 5));
        QCOMPARE(cut->height(), 16);
        QCOMPARE(roomy->geometry(), QRect(8, 30, 300, 16));
        QCOMPARE(box->pos(), QPoint(10, 60));
        QCOMPARE(radio->pos(), QPoint(10, 90));
    }

    // The About box names the program's version in its notice line, and the line fits.
    void aboutBoxShowsTheVersion() {
        TfrmOvrin box;
        QVERIFY2(QRegularExpression(QStringLiteral("^v\\d+\\.\\d+\\.\\d+ ")).match(box.lblCopyright->text()).hasMatch(),
                 qPrintable(box.lblCopyright->text()));
    }

    // Where the window font's face is missing, a sans-serif face stands in for it.
    void windowFontFallsBackToSansSerif() {
        const QFont font = dg::windowFont();
        QCOMPARE(font.pixelSize(), 11);
        const QString family = QFontInfo(font).family();
        QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("MS Sans Serif")) || family == QStringLiteral("MS Sans Serif"),
                 qPrintable(family));
        QVERIFY2(!family.contains(QStringLiteral("Serif")) || family.contains(QStringLiteral("Sans")), qPrintable(family));
    }
};

QTEST_MAIN(TextFitTest)

#include "text_fit_test.moc"
