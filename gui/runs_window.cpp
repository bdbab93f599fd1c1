/*
 * Shows the recorded runs in a table with the selected run's details below, and acts on that run.
 * reload() takes the stored runs from the runs file into m_runs, refills the table and restores
 * the selection by id. runAt() turns a table row into a record, and the details, buttons and
 * actions go through it. While m_liveRow is set, row 0 is the recorder's own record and the stored
 * runs begin at row 1. The recorder's changed signal refreshes row 0 or reloads; its finished
 * signal reloads while the window is visible.
 */
#include "gui/runs_window.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "engine/qt_text.h"
#include "engine/run_recorder.h"
#include "gui/application.h"
#include "history/repeat_command.h"
#include "history/run_text.h"
#include "history/runs_file.h"
#include "platform/paths.h"

namespace dg {

namespace {

// The order is that of the header labels in the constructor and of the texts in fillRow(), so a
// new column has to go into all three at the same place; Columns is their count.
enum Column { Started, Style, Cell, Output, Result, Duration, Columns };

QString resultText(history::Result result) {
    switch (result) {
    case history::Result::Made:
        return RunsWindow::tr("made");
    case history::Result::Failed:
        return RunsWindow::tr("failed");
    case history::Result::NotStarted:
        return RunsWindow::tr("not started");
    case history::Result::Aborted:
        return RunsWindow::tr("aborted");
    case history::Result::Running:
        break;
    }
    return RunsWindow::tr("running");
}

QPushButton *actionButton(QWidget *parent, const char *name, const QString &text, const QString &hint) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    b->setAccessibleName(plain);
    b->setAccessibleDescription(hint);
    b->setToolTip(hint);
    // Push buttons in a dialog are auto-default otherwise, and Enter pressed in the table could
    // then click one of them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Whole milliseconds below a second, one decimal below a minute, then minutes with two-digit
// seconds. 4200 gives "4.2 s"; 185000 is 185 s and gives "3 min 05 s", the rest of a second being
// dropped.
QString durationText(qint64 ms) {
    if (ms < 1000)
        return RunsWindow::tr("%1 ms").arg(ms);
    if (ms < 60000)
        return RunsWindow::tr("%1 s").arg(QString::number(double(ms) / 1000.0, 'f', 1));
    const qint64 s = ms / 1000;
    return RunsWindow::tr("%1 min %2 s").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// The recorder is kept by reference and must outlive the window. The closing reload() writes to
// the widgets, so they have to exist by then.
RunsWindow::RunsWindow(run::RunRecorder &recorder, MainWindowHooks hooks, std::string program, QWidget *parent)
    : QDialog(parent, Qt::Window), m_recorder(recorder), m_hooks(std::move(hooks)), m_program(std::move(program)) {
    setObjectName(QStringLiteral("frmRuns"));
    setWindowTitle(tr("Runs"));
    setAccessibleName(tr("Runs"));
    setAccessibleDescription(tr("Every recorded run of the program, newest first"));
    resize(760, 540);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("lblRunsProblem"));
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_problem->hide();

    m_table = new QTableWidget(0, Columns, this);
    m_table->setObjectName(QStringLiteral("tblRuns"));
    m_table->setAccessibleName(tr("Runs, newest first"));
    m_table->setHorizontalHeaderLabels(
        {tr("Started"), tr("Style"), tr("Base cell name"), tr("Output file"), tr("Result"), tr("Duration")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(false);
    m_table->horizontalHeader()->setSectionResizeMode(Output, QHeaderView::Stretch);
    m_table->setWordWrap(false);

    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("mmoRunDetails"));
    m_details->setAccessibleName(tr("Details of the selected run"));
    m_details->setReadOnly(true);
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_details->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_table);
    splitter->addWidget(m_details);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    m_useChoices = actionButton(this, "btnUseChoices", tr("&Use these choices"),
                                tr("Sets the main window's style, fields, switches and show mode to this "
                                   "run's (Alt+U)"));
    m_openFolder = actionButton(this, "btnOpenOutputFolder", tr("&Open output folder"),
                                tr("Opens this run's output folder in the file manager (Alt+O)"));
    m_copyCommand = actionButton(this, "btnCopyCommandLine", tr("Copy command &line"),
                                 tr("Copies the command line that repeats this run (Alt+L)"));
    m_copyGenerator = actionButton(this, "btnCopyGeneratorCommand", tr("Copy &generator command"),
                                   tr("Copies the generator's command line as this run started it (Alt+G)"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_useChoices, m_openFolder, m_copyCommand, m_copyGenerator})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_problem);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        showDetails();
        updateActions();
    });
    connect(m_useChoices, &QPushButton::clicked, this, [this] { guarded([this] { useChoicesClick(); }); });
    connect(m_openFolder, &QPushButton::clicked, this, [this] { guarded([this] { openOutputFolderClick(); }); });
    connect(m_copyCommand, &QPushButton::clicked, this, [this] { guarded([this] { copyCommandLineClick(); }); });
    connect(m_copyGenerator, &QPushButton::clicked, this,
            [this] { guarded([this] { copyGeneratorCommandClick(); }); });
    connect(&m_recorder, &run::RunRecorder::changed, this, &RunsWindow::liveChanged);
    // A hidden window can skip this, since showEvent() reloads before it is seen again.
    connect(&m_recorder, &run::RunRecorder::finished, this, [this] {
        if (isVisible())
            reload();
    });
    reload();
}

void RunsWindow::showEvent(QShowEvent *event) {
    reload();
    QDialog::showEvent(event);
    m_table->setFocus(Qt::ActiveWindowFocusReason);
}

// With a run in progress row 3 is m_runs[2], without one it is m_runs[3]. A row below 0 (no
// selection) or past the end gives nullptr. A pointer into m_runs holds until the next reload()
// replaces the list, so fetch it anew and do not store it.
const history::RunRecord *RunsWindow::runAt(int row) const {
    if (row < 0)
        return nullptr;
    if (m_liveRow) {
        if (row == 0)
            return &m_recorder.record();
        --row;
    }
    return row < m_runs.size() ? &m_runs[row] : nullptr;
}

int RunsWindow::selectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

const history::RunRecord *RunsWindow::selectedRun() const { return runAt(selectedRow()); }

// Falls back to the first row when no row has the id, as on the first fill, so that a table with
// rows has a selection after reload().
void RunsWindow::selectRun(const QString &id) {
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (const history::RunRecord *r = runAt(row); r && r->id == id) {
            m_table->selectRow(row);
            return;
        }
    }
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
}

void RunsWindow::reload() {
    // The id is copied before anything changes: the pointer leads into m_runs, which is replaced
    // below, and the row is still counted with the old m_liveRow. The row number would not do, as
    // a new run moves the older ones down.
    const history::RunRecord *was = selectedRun();
    const QString selectedId = was ? was->id : QString();

    const history::RunsFile file(m_recorder.runsFile());
    history::RunsList list = file.read();
    m_runs = std::move(list.runs);
    QStringList problems;
    QString notRecorded = m_recorder.lastProblem();
    if (notRecorded.isEmpty())
        notRecorded = file.recordingProblem();
    if (!notRecorded.isEmpty())
        problems << tr("Runs are not being recorded: %1 cannot be written (%2).")
                        .arg(textFromBytes(m_recorder.runsFile()), notRecorded);
    if (!list.error.isEmpty())
        problems << tr("The runs file %1 cannot be read (%2).").arg(textFromBytes(m_recorder.runsFile()), list.error);
    if (list.skipped > 0)
        problems << tr("%n line(s) of the runs file are no run's record and are left out.", nullptr, list.skipped);
    // The last run, when it could not be written, is still shown while the program runs.
    const history::RunRecord &last = m_recorder.record();
    // The check on the first id keeps the run from being listed twice when the file holds it after
    // all.
    if (!m_recorder.running() && !m_recorder.lastProblem().isEmpty() && !last.id.isEmpty() &&
        (m_runs.isEmpty() || m_runs.first().id != last.id))
        m_runs.prepend(last);
    m_problem->setText(problems.join(QLatin1Char('\n')));
    m_problem->setVisible(!problems.isEmpty());

    // Set together with the row count, because runAt() counts with this flag: 5 stored runs and
    // one in progress make 6 rows, and the last, row 5, is m_runs[4].
    m_liveRow = m_recorder.running();
    // Keeps itemSelectionChanged quiet while rows are half filled; details and buttons are brought
    // up to date once, at the end.
    const QSignalBlocker block(m_table);
    m_table->setRowCount(int(m_runs.size()) + (m_liveRow ? 1 : 0));
    for (int row = 0; row < m_table->rowCount(); ++row)
        fillRow(row, *runAt(row), m_liveRow && row == 0);
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setSectionResizeMode(Output, QHeaderView::Stretch);
    selectRun(selectedId);
    showDetails();
    updateActions();
}

// Cells that exist are written again in place, which lets liveChanged() refresh row 0 without
// touching the selection. A live run has no final result or duration yet, so its record's values
// for them are not shown.
void RunsWindow::fillRow(int row, const history::RunRecord &r, bool live) {
    const QString texts[Columns] = {
        r.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        history::shownText(r.choices.style),
        history::shownText(r.choices.baseCellName),
        history::shownText(r.choices.outputFile),
        live ? resultText(history::Result::Running) : resultText(r.result),
        live ? QString() : durationText(r.durationMs),
    };
    for (int column = 0; column < Columns; ++column) {
        QTableWidgetItem *item = m_table->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            m_table->setItem(row, column, item);
        }
        item->setText(texts[column]);
        item->setToolTip(texts[column]);
    }
}

void RunsWindow::showDetails() {
    const history::RunRecord *r = selectedRun();
    const QString text = r ? history::runDetails(*r) : QString();
    // Text that did not change is not set again, since that would drop what the user has marked
    // for copying and move the view.
    if (m_details->toPlainText() == text)
        return;
    // Output that grows keeps the view at its end when it was there.
    QScrollBar *bar = m_details->verticalScrollBar();
    // Read before setPlainText(), which sends the view to the top. A text that fits without
    // scrolling counts as at its end (0 of 0), so growing output is followed from its first
    // overflowing line on.
    const bool atEnd = bar->value() == bar->maximum();
    const int at = bar->value();
    m_details->setPlainText(text);
    bar->setValue(atEnd && selectedRow() == 0 && m_liveRow ? bar->maximum() : at);
}

void RunsWindow::updateActions() {
    const history::RunRecord *r = selectedRun();
    // The run in progress offers its folder and commands, but not its choices. An unset idle hook
    // counts as idle.
    const bool stored = r && !(m_liveRow && selectedRow() == 0);
    m_useChoices->setEnabled(stored && (!m_hooks.idle || m_hooks.idle()));
    m_openFolder->setEnabled(r != nullptr && !r->choices.outputFile.isEmpty());
    m_copyCommand->setEnabled(r != nullptr);
    m_copyGenerator->setEnabled(r != nullptr && !r->generatorCommand.isEmpty());
}

void RunsWindow::liveChanged() {
    if (!isVisible())
        return;
    // Only reload() adds or removes the live row. Without this check a run that has just begun
    // would be written over the newest stored run in row 0.
    if (m_recorder.running() != m_liveRow) {
        reload(); // a run began
        return;
    }
    if (m_liveRow) {
        fillRow(0, m_recorder.record(), true);
        if (selectedRow() == 0)
            showDetails();
    }
    updateActions();
}

void RunsWindow::inform(const QString &text) {
    showMessageBox(this, QMessageBox::Information, tr("Runs"), text);
}

void RunsWindow::useChoicesClick() {
    const history::RunRecord *r = selectedRun();
    // Checked again because the method is public and can be called without a click, when the
    // button may be disabled.
    if (!m_useChoices->isEnabled() || !r || !m_hooks.useChoices)
        return;
    const QString refusal = m_hooks.useChoices(r->choices);
    if (!refusal.isEmpty())
        inform(refusal);
}

void RunsWindow::openOutputFolderClick() {
    const history::RunRecord *r = selectedRun();
    if (!m_openFolder->isEnabled() || !r)
        return;
    // Only a folder is handed to the file manager, never a file it could run.
    const std::string folder = path::folderPart(bytesFromText(r->choices.outputFile));
    const QFileInfo info(textFromBytes(folder));
    // A relative folder would be looked up from this program's current directory, which need not
    // be the run's, so it is refused like a missing one.
    if (folder.empty() || !info.isAbsolute() || !info.isDir()) {
        inform(tr("The output folder %1 does not exist.").arg(history::shownText(textFromBytes(folder))));
        return;
    }
    const QString absolute = QDir(info.absoluteFilePath()).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)))
        inform(tr("The output folder %1 could not be opened.").arg(QDir::toNativeSeparators(absolute)));
}

void RunsWindow::copyCommandLineClick() {
    const history::RunRecord *r = selectedRun();
    if (!m_copyCommand->isEnabled() || !r)
        return;
    const std::optional<QString> line = history::repeatCommandLine(*r, history::commandLineProgram(m_program));
    // The clipboard keeps what it held when no line can be made.
    if (!line) {
        inform(tr("This run's choices hold a line break or another control character, which the command "
                  "interpreter cannot take: there is no command line for it."));
        return;
    }
    QGuiApplication::clipboard()->setText(*line);
}

void RunsWindow::copyGeneratorCommandClick() {
    const history::RunRecord *r = selectedRun();
    if (!m_copyGenerator->isEnabled() || !r)
        return;
    QGuiApplication::clipboard()->setText(r->generatorCommand);
}

} // namespace dg
