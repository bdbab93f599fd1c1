/*
 * Builds a table of runs, checks it and hands it to the main window to be run, then shows what
 * became of each row. The table itself holds the list: new rows enter through appendRows, and
 * rows() reads them back as the byte strings the run code takes. startClick calls the run hook and
 * waits for its results, while rowStarting and rowEnded report progress into the same table by row
 * index. m_running is true for that time and, through updateButtons, locks the list and switches
 * on the two ways of stopping. The click handlers test their button's enabled state first, so that
 * state is also the rule for what may happen now.
 */
#include "gui/batch_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/qt_text.h"
#include "gui/application.h"
#include "gui/question_box.h"
#include "platform/files.h"

namespace dg {

namespace {

// Table columns from left to right. The header labels and the column count of 3 in the constructor
// must keep this order and number.
enum Column { CellColumn, OutputColumn, ResultColumn };

// At most this many problems are listed in a message; the rest are counted.
constexpr int kListedProblems = 15;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &accessible,
                    const QString &tip) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(accessible);
    b->setToolTip(tip);
    // An auto-default button in a dialog answers Enter pressed in another field. With this off,
    // Enter in the base name field does not click a button.
    b->setAutoDefault(false);
    return b;
}

// A table cell has no item until one is set, so a missing item reads as empty text.
QString cellText(const QTableWidget *table, int row, int column) {
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

BatchWindow::BatchWindow(MainWindowHooks hooks, QWidget *parent) : QDialog(parent), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("frmGenerateSeveral"));
    setWindowTitle(tr("Generate several"));
    setModal(false);

    auto *listLabel = new QLabel(tr("R&uns (base cell name, output file):"), this);
    tblRuns = new QTableWidget(0, 3, this);
    tblRuns->setObjectName(QStringLiteral("tblRuns"));
    tblRuns->setAccessibleName(tr("Runs"));
    tblRuns->setHorizontalHeaderLabels({tr("Base cell name"), tr("Output file"), tr("Result")});
    tblRuns->horizontalHeader()->setSectionResizeMode(OutputColumn, QHeaderView::Stretch);
    tblRuns->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the next control instead of stepping from cell to cell.
    tblRuns->setTabKeyNavigation(false);
    listLabel->setBuddy(tblRuns);

    btnAddRow = button(this, "btnAddRow", tr("&Add row"), tr("Add row"), tr("Add an empty row (Alt+A)"));
    btnRemoveRows = button(this, "btnRemoveRows", tr("Re&move rows"), tr("Remove rows"),
                           tr("Remove the selected rows (Alt+M, or Delete in the list)"));
    btnClear = button(this, "btnClear", tr("C&lear list"), tr("Clear list"), tr("Remove every row (Alt+L)"));
    btnPaste = button(this, "btnPaste", tr("&Paste lines"), tr("Paste lines"),
                      tr("Add a row for each line \"cell<Tab>output\" of the clipboard (Alt+P, or Ctrl+V in the list)"));

    auto *numbering = new QGroupBox(tr("Numbered rows"), this);
    numbering->setObjectName(QStringLiteral("gbxNumbering"));
    auto *baseLabel = new QLabel(tr("Base &name:"), numbering);
    edtNumberBase = new QLineEdit(numbering);
    edtNumberBase->setObjectName(QStringLiteral("edtNumberBase"));
    edtNumberBase->setAccessibleName(tr("Base name for numbered rows"));
    baseLabel->setBuddy(edtNumberBase);
    auto *firstLabel = new QLabel(tr("&First number:"), numbering);
    spnFirst = new QSpinBox(numbering);
    spnFirst->setObjectName(QStringLiteral("spnFirst"));
    spnFirst->setAccessibleName(tr("First number"));
    // This range and the one of spnCount bound what numberClick passes on: a first number from 0
    // to 99999 and a count from 1 to 10000, so a zero or negative count cannot occur.
    spnFirst->setRange(0, 99999);
    spnFirst->setValue(1);
    firstLabel->setBuddy(spnFirst);
    auto *countLabel = new QLabel(tr("C&ount:"), numbering);
    spnCount = new QSpinBox(numbering);
    spnCount->setObjectName(QStringLiteral("spnCount"));
    spnCount->setAccessibleName(tr("Count"));
    spnCount->setRange(1, 10000);
    spnCount->setValue(12);
    countLabel->setBuddy(spnCount);
    btnNumber = button(numbering, "btnNumber", tr("Make numbered &rows"), tr("Make numbered rows"),
                       tr("Add rows Name01, Name02... with output files beside the main window's output file (Alt+R)"));
    auto *numberGrid = new QGridLayout(numbering);
    numberGrid->addWidget(baseLabel, 0, 0);
    numberGrid->addWidget(edtNumberBase, 0, 1, 1, 3);
    numberGrid->addWidget(firstLabel, 1, 0);
    numberGrid->addWidget(spnFirst, 1, 1);
    numberGrid->addWidget(countLabel, 1, 2);
    numberGrid->addWidget(spnCount, 1, 3);
    numberGrid->addWidget(btnNumber, 2, 0, 1, 4);

    cbxStopOnFailure = new QCheckBox(tr("Stop the batch when a run &fails"), this);
    cbxStopOnFailure->setObjectName(QStringLiteral("cbxStopOnFailure"));
    cbxStopOnFailure->setAccessibleName(tr("Stop the batch when a run fails"));

    btnStart = button(this, "btnStart", tr("&Generate all"), tr("Generate all"),
                      tr("Check the list, then run every row (Alt+G)"));
    btnStopAfter = button(this, "btnStopAfter", tr("S&top after this run"), tr("Stop after this run"),
                          tr("Let the current run finish and start no further one (Alt+T)"));
    btnAbort = button(this, "btnAbort", tr("A&bort"), tr("Abort"),
                      tr("End the current run's watching and the batch (Esc, Alt+B)"));
    btnClose = button(this, "btnClose", tr("Close"), tr("Close"), tr("Close this window (Esc)"));

    prgBatch = new QProgressBar(this);
    prgBatch->setObjectName(QStringLiteral("prgBatch"));
    prgBatch->setAccessibleName(tr("Batch progress"));
    prgBatch->setRange(0, 1);
    prgBatch->setValue(0);
    prgBatch->setFormat(tr("Run %v of %m"));
    prgBatch->setTextVisible(false); // no "Run 0 of 1" before the first batch
    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAccessibleName(tr("Batch status"));
    // The label repeats cell names as they were typed. Without plain text, a name with angle
    // brackets could be drawn as formatted text.
    lblProgress->setTextFormat(Qt::PlainText);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setAccessibleName(tr("Batch summary"));
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setWordWrap(true);

    auto *listButtons = new QVBoxLayout;
    for (QPushButton *b : {btnAddRow, btnRemoveRows, btnClear, btnPaste})
        listButtons->addWidget(b);
    listButtons->addStretch();
    auto *runButtons = new QHBoxLayout;
    runButtons->addWidget(cbxStopOnFailure);
    runButtons->addStretch();
    for (QPushButton *b : {btnStart, btnStopAfter, btnAbort, btnClose})
        runButtons->addWidget(b);
    auto *grid = new QGridLayout(this);
    grid->addWidget(listLabel, 0, 0, 1, 2);
    grid->addWidget(tblRuns, 1, 0);
    grid->addLayout(listButtons, 1, 1);
    grid->addWidget(numbering, 2, 0, 1, 2);
    grid->addLayout(runButtons, 3, 0, 1, 2);
    grid->addWidget(prgBatch, 4, 0, 1, 2);
    grid->addWidget(lblProgress, 5, 0, 1, 2);
    grid->addWidget(lblSummary, 6, 0, 1, 2);
    resize(640, 520);

    // Wraps a click handler in guarded, so a standard exception thrown by it ends in the error box
    // and does not travel up through Qt's signal code.
    const auto bind = [this](QPushButton *b, void (BatchWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    bind(btnAddRow, &BatchWindow::addRowClick);
    bind(btnRemoveRows, &BatchWindow::removeRowsClick);
    bind(btnClear, &BatchWindow::clearClick);
    bind(btnPaste, &BatchWindow::pasteClick);
    bind(btnNumber, &BatchWindow::numberClick);
    bind(btnStart, &BatchWindow::startClick);
    bind(btnStopAfter, &BatchWindow::stopAfterClick);
    bind(btnAbort, &BatchWindow::abortClick);
    // Closing goes through closeEvent, which asks first while runs are going.
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    // In the list, not while a cell is being edited (the editor has the focus then).
    auto *deleteKey = new QShortcut(QKeySequence::Delete, tblRuns, nullptr, nullptr, Qt::WidgetShortcut);
    // The key does not pass through the button, so it is removeRowsClick's own test of the button
    // that makes it do nothing when no row is selected.
    connect(deleteKey, &QShortcut::activated, this, [this] { guarded([this] { removeRowsClick(); }); });
    auto *pasteKey = new QShortcut(QKeySequence::Paste, tblRuns, nullptr, nullptr, Qt::WidgetShortcut);
    connect(pasteKey, &QShortcut::activated, this, [this] { guarded([this] { pasteClick(); }); });
    // Remove rows depends on the selection, so each change of it must refresh the buttons.
    connect(tblRuns, &QTableWidget::itemSelectionChanged, this, [this] { updateButtons(); });
    updateButtons();
}

// Derives the enabled states from m_running and the selection, and so must be called after either
// changes. Locking the table during a batch also keeps its row numbers equal to the indexes that
// rowStarting and rowEnded receive.
void BatchWindow::updateButtons() {
    for (QWidget *w : std::initializer_list<QWidget *>{tblRuns, btnAddRow, btnClear, btnPaste, btnNumber, edtNumberBase,
                                                       spnFirst, spnCount, cbxStopOnFailure, btnStart})
        w->setEnabled(!m_running);
    // selectedItems leaves out cells without an item. appendRows fills all three columns, so a
    // selected row is found even when its texts are empty.
    btnRemoveRows->setEnabled(!m_running && !tblRuns->selectedItems().isEmpty());
    btnStopAfter->setEnabled(m_running);
    btnAbort->setEnabled(m_running);
    btnClose->setEnabled(true);
}

void BatchWindow::tell(const QString &text) { showMessageBox(this, QMessageBox::Information, tr("Generate several"), text); }

// Entry i of the result is table row i. Texts are taken as typed, without trimming.
std::vector<run::BatchRow> BatchWindow::rows() const {
    std::vector<run::BatchRow> rows;
    rows.reserve(static_cast<std::size_t>(tblRuns->rowCount()));
    for (int r = 0; r < tblRuns->rowCount(); ++r)
        rows.push_back({bytesFromText(cellText(tblRuns, r, CellColumn)),
                        bytesFromText(cellText(tblRuns, r, OutputColumn))});
    return rows;
}

void BatchWindow::setRows(const std::vector<run::BatchRow> &rows) {
    tblRuns->setRowCount(0);
    appendRows(rows);
}

// Grows the table once and fills it from the old end: with 3 rows present and 2 added, r takes the
// values 3 and 4. Each new row gets an item in all three columns, and startClick relies on that
// when it clears the Result column without testing for null.
void BatchWindow::appendRows(const std::vector<run::BatchRow> &rows) {
    tblRuns->setUpdatesEnabled(false);
    int r = tblRuns->rowCount();
    tblRuns->setRowCount(r + static_cast<int>(rows.size()));
    for (const run::BatchRow &row : rows) {
        tblRuns->setItem(r, CellColumn, new QTableWidgetItem(textFromBytes(row.cell)));
        tblRuns->setItem(r, OutputColumn, new QTableWidgetItem(textFromBytes(row.output)));
        auto *result = new QTableWidgetItem;
        // The result cell can be selected with its row but not typed into, since its text comes
        // from the batch.
        result->setFlags(result->flags() & ~Qt::ItemIsEditable);
        tblRuns->setItem(r, ResultColumn, result);
        ++r;
    }
    tblRuns->setUpdatesEnabled(true);
    updateButtons();
}

void BatchWindow::addRowClick() {
    if (!btnAddRow->isEnabled())
        return;
    appendRows({run::BatchRow{}});
    const int row = tblRuns->rowCount() - 1;
    tblRuns->setCurrentCell(row, CellColumn);
    // Opens the editor on the new row's name, so the user can type at once.
    tblRuns->editItem(tblRuns->item(row, CellColumn));
}

void BatchWindow::removeRowsClick() {
    if (!btnRemoveRows->isEnabled())
        return;
    QList<int> selected;
    for (const QModelIndex &index : tblRuns->selectionModel()->selectedRows())
        selected << index.row();
    // Rows are removed from the bottom up, because each removal renumbers the rows below it. With
    // rows 1 and 3 selected, removing row 1 first would turn row 3 into row 2, and the wrong row
    // would go next.
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    for (int row : selected)
        tblRuns->removeRow(row);
    updateButtons();
}

void BatchWindow::clearClick() {
    if (!btnClear->isEnabled() || tblRuns->rowCount() == 0)
        return;
    if (!askQuestion(this, tr("Generate several"), tr("Remove all %n rows of the list?", nullptr, tblRuns->rowCount())))
        return;
    tblRuns->setRowCount(0);
    // The summary spoke of the results that were just removed.
    lblSummary->clear();
    updateButtons();
}

void BatchWindow::pasteClick() {
    if (!btnPaste->isEnabled())
        return;
    pasteLines(QApplication::clipboard()->text());
}

void BatchWindow::pasteLines(const QString &text) {
    const run::ParsedBatchLines parsed = run::parseBatchLines(bytesFromText(text));
    // The good lines become rows even when others fail; the message afterwards concerns just the
    // lines that were left out.
    appendRows(parsed.rows);
    if (parsed.problems.empty())
        return;
    QStringList lines;
    for (const run::BatchLineProblem &p : parsed.problems) {
        // With 20 problems, 15 are listed and the last line says that 5 more exist. Exactly 15
        // problems are listed without such a line.
        if (lines.size() == kListedProblems) {
            lines << tr("... and %n more.", nullptr, int(parsed.problems.size()) - kListedProblems);
            break;
        }
        lines << (p.kind == run::BatchLineProblem::MissingTab
                      ? tr("Line %1: no tab between the base cell name and the output file.").arg(p.line)
                      : tr("Line %1: more than two columns.").arg(p.line));
    }
    tell(tr("%n line(s) made no row:", nullptr, int(parsed.problems.size())) + QLatin1Char('\r') +
         lines.join(QLatin1Char('\r')));
}

void BatchWindow::numberClick() {
    if (!btnNumber->isEnabled())
        return;
    // Trimming comes before the test, so a name of blanks alone counts as missing.
    const QString base = edtNumberBase->text().trimmed();
    if (base.isEmpty()) {
        tell(tr("Type the base name of the numbered rows."));
        return;
    }
    // A missing hook is treated like an empty output file: numberedRows needs that path, so no
    // rows are made without it.
    const QString output = m_hooks.outputFile ? m_hooks.outputFile() : QString();
    if (output.isEmpty()) {
        tell(tr("Choose an output file in the main window first: the numbered rows' files go beside it."));
        return;
    }
    appendRows(run::numberedRows(bytesFromText(base), spnFirst->value(), spnCount->value(), bytesFromText(output)));
}

// Goes through several checks, each of which can end it before anything runs: the main window's
// own objection, an empty list, faulty rows and the question about replacing files. After that it
// runs the batch and counts the results.
void BatchWindow::startClick() {
    if (!btnStart->isEnabled() || !m_hooks.run)
        return;
    if (m_hooks.cannotStart) {
        if (const QString why = m_hooks.cannotStart(); !why.isEmpty()) {
            tell(why);
            return;
        }
    }
    // The checks and the run hook work on this one copy, so the rows that run are the rows that
    // were checked.
    const std::vector<run::BatchRow> list = rows();
    if (list.empty()) {
        tell(tr("The list has no rows."));
        return;
    }
    const std::vector<run::BatchRowProblem> problems =
        run::checkBatchRows(list, [](const std::string &file) { return fs::fileExists(file); });
    if (!problems.empty()) {
        QStringList lines;
        for (const run::BatchRowProblem &p : problems) {
            if (lines.size() == kListedProblems) {
                lines << tr("... and %n more.", nullptr, int(problems.size()) - kListedProblems);
                break;
            }
            // Problem rows count from 0 and messages from 1, so index 0 is shown as row 1.
            const int row = int(p.row) + 1;
            const QString file = textFromBytes(list[p.row].output);
            switch (p.kind) {
            case run::BatchRowProblem::EmptyName:
                lines << tr("Row %1: the base cell name is empty.").arg(row);
                break;
            case run::BatchRowProblem::EmptyOutput:
                lines << tr("Row %1: the output file is empty.").arg(row);
                break;
            case run::BatchRowProblem::NotFullPath:
                // The file name is put in last. If another arg followed, a name that itself holds
                // a marker such as %1 would be changed by it.
                lines << tr("Row %1: the output file %2 is not a full path.").arg(row).arg(file);
                break;
            case run::BatchRowProblem::Refused:
                // A carriage return separates the lines of the message, so those within the detail
                // become spaces to keep one problem on one line.
                lines << tr("Row %1: %2").arg(row).arg(textFromBytes(p.detail).replace(QLatin1Char('\r'), QLatin1Char(' ')));
                break;
            case run::BatchRowProblem::SameOutput:
                lines << tr("Row %1: writes the same output file as row %2.").arg(row).arg(int(p.other) + 1);
                break;
            case run::BatchRowProblem::OutputExists:
                lines << tr("Row %1: %2 exists already.").arg(row).arg(textFromBytes(run::batchOutputFile(list[p.row].output)));
                break;
            }
        }
        // Existing files are a matter for the user to decide; with any other kind of problem in
        // the list, not even the good rows are run.
        if (!run::onlyExistingOutputs(problems)) {
            tell(tr("Nothing was run. Mend these rows first:") + QLatin1Char('\r') + lines.join(QLatin1Char('\r')));
            return;
        }
        if (!askQuestion(this, tr("Generate several"),
                         tr("These output files exist already and will be replaced:") + QLatin1Char('\r') +
                             lines.join(QLatin1Char('\r')) + QLatin1Char('\r') + tr("Generate all the same?")))
            return;
    }

    // Wipes the texts and tooltips of an earlier batch, so that old results cannot be taken for
    // new ones.
    for (int r = 0; r < tblRuns->rowCount(); ++r) {
        tblRuns->item(r, ResultColumn)->setText(QString());
        tblRuns->item(r, ResultColumn)->setToolTip(QString());
    }
    lblSummary->clear();
    prgBatch->setRange(0, int(list.size()));
    prgBatch->setValue(0);
    prgBatch->setTextVisible(true);
    m_running = true;
    updateButtons();
    // Unlocks the window when startClick is left, also when the run hook throws. Otherwise
    // m_running would stay true, the list would remain disabled and closeEvent would keep refusing
    // to close. It holds a plain pointer, so the window must outlive the call.
    struct Ending {
        BatchWindow *w;
        ~Ending() {
            w->m_running = false;
            w->updateButtons();
        }
    } ending{this};
    // Returns when the batch is over. Stopping and aborting therefore have to reach the main
    // window through their own hooks during this call.
    const std::vector<run::BatchRowResult> results = m_hooks.run(list, cbxStopOnFailure->isChecked());
    // Rows that the batch did not reach get their text here: if it stops after row 2 of 5, rows 3
    // to 5 now read "not started". The texts of the other rows come from the main window's calls
    // to rowEnded.
    for (std::size_t i = 0; i < results.size() && int(i) < tblRuns->rowCount(); ++i)
        if (results[i].state == run::BatchRowResult::State::NotStarted)
            rowEnded(i, results[i]);

    int made = 0, failed = 0, aborted = 0, notStarted = 0;
    for (const run::BatchRowResult &r : results) {
        switch (r.state) {
        case run::BatchRowResult::State::Made:
            ++made;
            break;
        case run::BatchRowResult::State::Failed:
            ++failed;
            break;
        case run::BatchRowResult::State::Aborted:
            ++aborted;
            break;
        case run::BatchRowResult::State::NotStarted:
            ++notStarted;
            break;
        }
    }
    // The made count is shown even when it is 0, the other counts when they are not. Two made, one
    // failed and two not started give "2 of 5 made, 1 failed, 2 not started."
    QStringList parts{tr("%1 of %2 made").arg(made).arg(results.size())};
    if (failed)
        parts << tr("%n failed", nullptr, failed);
    if (aborted)
        parts << tr("%n aborted", nullptr, aborted);
    if (notStarted)
        parts << tr("%n not started", nullptr, notStarted);
    const QString summary = parts.join(QStringLiteral(", ")) + QLatin1Char('.');
    lblSummary->setText(summary);
    lblProgress->setText(tr("Finished: %1").arg(summary));
}

void BatchWindow::rowStarting(std::size_t index, std::size_t count) {
    prgBatch->setRange(0, int(count));
    // The bar counts the run in progress, not the finished ones: index 0 of 12 shows "Run 1 of
    // 12", and the bar is already full while the last run is going.
    prgBatch->setValue(int(index) + 1);
    const QString text = tr("Run %1 of %2: %3").arg(index + 1).arg(count).arg(cellText(tblRuns, int(index), CellColumn));
    lblProgress->setText(text);
    // Gives assistive tools the same text, with the cell name that the bar itself does not show.
    prgBatch->setAccessibleDescription(text);
    if (QTableWidgetItem *item = tblRuns->item(int(index), ResultColumn)) {
        item->setText(tr("running"));
        tblRuns->scrollToItem(item);
    }
}

QString BatchWindow::resultText(const run::BatchRowResult &result) {
    switch (result.state) {
    case run::BatchRowResult::State::Made:
        return tr("made");
    case run::BatchRowResult::State::Failed: {
        QString failure = textFromBytes(result.failure).trimmed();
        // The cell has a single line, so line breaks become spaces and simplified then reduces
        // each stretch of blanks to one. A failure of two lines, "Disk full" and "Try again",
        // reads "failed: Disk full Try again".
        failure.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return tr("failed: %1").arg(failure.simplified());
    }
    case run::BatchRowResult::State::Aborted:
        return tr("aborted");
    // Leaves the switch for the shared return below, which also serves a state that has no case.
    case run::BatchRowResult::State::NotStarted:
        break;
    }
    return tr("not started");
}

// Writes the short text into the cell and keeps the whole failure, with its line breaks, in the
// tooltip. An empty failure leaves the row without a tooltip.
void BatchWindow::rowEnded(std::size_t index, const run::BatchRowResult &result) {
    if (QTableWidgetItem *item = tblRuns->item(int(index), ResultColumn)) {
        item->setText(resultText(result));
        item->setToolTip(textFromBytes(result.failure).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
}

// Entry i belongs to table row i; a row without a result yet gives an empty text.
QStringList BatchWindow::resultTexts() const {
    QStringList texts;
    for (int r = 0; r < tblRuns->rowCount(); ++r)
        texts << cellText(tblRuns, r, ResultColumn);
    return texts;
}

QString BatchWindow::summaryText() const { return lblSummary->text(); }

void BatchWindow::stopAfterClick() {
    if (!btnStopAfter->isEnabled())
        return;
    if (m_hooks.stopAfterThisRun)
        m_hooks.stopAfterThisRun();
    // Switched off directly, because updateButtons would enable it again while m_running is true.
    // A second click then cannot repeat the request or the note below.
    btnStopAfter->setEnabled(false);
    lblProgress->setText(lblProgress->text() + QLatin1Char(' ') + tr("(stopping after this run)"));
}

// Just passes the request on. m_running stays true until the run hook has returned to startClick,
// so the list remains locked until then.
void BatchWindow::abortClick() {
    if (!btnAbort->isEnabled())
        return;
    if (m_hooks.abort)
        m_hooks.abort();
}

// Esc: Abort while the rows run, else close.
void BatchWindow::reject() {
    // Esc does not close the window in this case, so the results of the aborted batch can still be
    // read.
    if (m_running) {
        abortClick();
        return;
    }
    QDialog::reject();
}

void BatchWindow::closeEvent(QCloseEvent *e) {
    if (!m_running) {
        QDialog::closeEvent(e);
        return;
    }
    // The close is refused before the question is asked, so the window stays open whatever the
    // answer. After an abort the user closes it again once the batch has ended.
    e->ignore();
    if (askQuestion(this, tr("Generate several"), tr("Runs are going. Abort them?")))
        abortClick();
}

} // namespace dg
