#pragma once
// The Runs window: every recorded run, newest first, the run in progress on top; the
// selected run's choices, commands and output below; and what can be done with a run:
// use its choices again, open its output folder, copy the command line that repeats
// it or its generator's command. Opened from the main window with Ctrl+L; Esc closes.
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <string>

#include "history/run_record.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace dg::run {
class RunRecorder;
}

namespace dg {

class RunsWindow : public QDialog {
    Q_OBJECT
public:
    // What the window asks of the main window.
    struct MainWindowHooks {
        std::function<bool()> idle; // no run goes on: choices may be set
        // Sets the choices as typing and clicking would; the message for the user when
        // they cannot be used (nothing changed then), else empty.
        std::function<QString(const history::Choices &)> useChoices;
    };

    // recorder: the main window's, whose run in progress is the first row.
    // program: the program that "Copy command line" names (the windowed program's
    // path; on Windows its console companion is named instead).
    RunsWindow(run::RunRecorder &recorder, MainWindowHooks hooks, std::string program, QWidget *parent = nullptr);

    // Reads the runs file anew, keeping the selected run selected.
    void reload();
    // The run of a row (0: the first row), or nullptr.
    const history::RunRecord *runAt(int row) const;

    // The actions, as their buttons do them.
    void useChoicesClick();
    void openOutputFolderClick();
    void copyCommandLineClick();
    void copyGeneratorCommandClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillRow(int row, const history::RunRecord &record, bool live);
    void showDetails();
    void updateActions();
    void liveChanged();
    int selectedRow() const;
    const history::RunRecord *selectedRun() const;
    void selectRun(const QString &id);
    void inform(const QString &text);

    run::RunRecorder &m_recorder;
    MainWindowHooks m_hooks;
    std::string m_program;
    QList<history::RunRecord> m_runs; // newest first, without the run in progress
    bool m_liveRow = false;           // the first row is the run in progress

    QLabel *m_problem;
    QTableWidget *m_table;
    QPlainTextEdit *m_details;
    QPushButton *m_useChoices;
    QPushButton *m_openFolder;
    QPushButton *m_copyCommand;
    QPushButton *m_copyGenerator;
};

// A duration as the window shows it: "850 ms", "4.2 s", "3 min 05 s".
QString durationText(qint64 ms);

} // namespace dg
