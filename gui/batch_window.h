#pragma once
// The "Generate several" window (Ctrl+G in the main window): a list of runs, each a base
// cell name and an output file, typed, pasted as lines ("cell<Tab>output") or made by
// numbering; the other choices are the main window's. It checks the list as Generate
// checks one run, runs the rows one after another through the main window's run, and
// shows each row's result.
#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

#include "engine/batch_run.h"
#include "run/batch_list.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace dg {

class BatchWindow : public QDialog {
    Q_OBJECT
public:
    struct MainWindowHooks {
        std::function<QString()> outputFile; // the main window's output file
        // Why the main window cannot start the runs now; empty when it can.
        std::function<QString()> cannotStart;
        // Runs the rows; returns each row's result.
        std::function<std::vector<run::BatchRowResult>(const std::vector<run::BatchRow> &, bool stopOnFailure)> run;
        std::function<void()> stopAfterThisRun;
        std::function<void()> abort;
    };

    explicit BatchWindow(MainWindowHooks hooks, QWidget *parent = nullptr);

    std::vector<run::BatchRow> rows() const;
    void setRows(const std::vector<run::BatchRow> &rows);
    // Appends the rows of lines "cell<Tab>output", as Paste does with the clipboard's
    // text; lines that make no row are named in a message.
    void pasteLines(const QString &text);
    bool isRunning() const { return m_running; }

    // From the main window while the rows run.
    void rowStarting(std::size_t index, std::size_t count);
    void rowEnded(std::size_t index, const run::BatchRowResult &result);

    // The result texts of the rows, as the Result column shows them.
    QStringList resultTexts() const;
    QString summaryText() const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void addRowClick();
    void removeRowsClick();
    void clearClick();
    void pasteClick();
    void numberClick();
    void startClick();
    void stopAfterClick();
    void abortClick();
    void updateButtons();
    void appendRows(const std::vector<run::BatchRow> &rows);
    void tell(const QString &text);
    static QString resultText(const run::BatchRowResult &result);

    MainWindowHooks m_hooks;
    bool m_running = false;

    QTableWidget *tblRuns;
    QPushButton *btnAddRow;
    QPushButton *btnRemoveRows;
    QPushButton *btnClear;
    QPushButton *btnPaste;
    QLineEdit *edtNumberBase;
    QSpinBox *spnFirst;
    QSpinBox *spnCount;
    QPushButton *btnNumber;
    QCheckBox *cbxStopOnFailure;
    QPushButton *btnStart;
    QPushButton *btnStopAfter;
    QPushButton *btnAbort;
    QPushButton *btnClose;
    QProgressBar *prgBatch;
    QLabel *lblProgress;
    QLabel *lblSummary;
};

} // namespace dg
