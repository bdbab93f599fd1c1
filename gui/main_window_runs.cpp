// The main window and the record of its runs: the Runs window (Ctrl+L), and a run's
// choices set again from its record.
#include <QCheckBox>
#include <QCoreApplication>

#include <algorithm>

#include "gui/main_window.h"
#include "gui/numeric_field.h"
#include "gui/runs_window.h"
#include "history/run_record.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "run/output_name.h"

using namespace dg;

void TfrmMain::showRuns() {
    if (!m_runsWindow) {
        RunsWindow::MainWindowHooks hooks;
        hooks.idle = [this] { return !m_running; };
        hooks.useChoices = [this](const history::Choices &c) { return useChoices(c); };
        m_runsWindow = new RunsWindow(m_recorder, std::move(hooks),
                                      bytesFromText(nativePath(QCoreApplication::applicationFilePath())), this);
    }
    m_runsWindow->show();
    m_runsWindow->raise();
    m_runsWindow->activateWindow();
}

QString TfrmMain::useChoices(const history::Choices &c) {
    if (m_running)
        return tr("A run is in progress: its choices stay until it has ended.");

    // Everything is checked before anything changes, as the window would check it when
    // typed or chosen.
    const QStringList styles = lbxDungeonStyle->allItems();
    const int style = int(styles.indexOf(c.style));
    if (style < 0)
        return tr("The dungeon style \"%1\" no longer exists: nothing was changed.").arg(c.style);
    const std::string output = bytesFromText(c.outputFile);
    if (output.empty())
        return tr("The run has no output file: nothing was changed.");
    if (const std::string refusal = outputNameRefusal(output); !refusal.empty())
        return textFromBytes(refusal);
    const std::pair<Edit *, const QString *> numbers[] = {
        {edtNumberOfCells, &c.cells}, {edtNumberOfLevels, &c.levels}, {edtStartLevel, &c.startLevel}};
    for (const auto &[field, text] : numbers) {
        const bool typeable = text->size() <= field->typingMaxLength &&
                              std::all_of(text->begin(), text->end(),
                                          [](QChar ch) { return ch.isDigit() && numberKeyAllowed(ch.unicode()); });
        if (!typeable)
            return tr("\"%1\" cannot be typed into the field \"%2\": nothing was changed.")
                .arg(*text, field->accessibleName());
    }
    const int showIndex = c.show == QLatin1String("hide")      ? 0
                          : c.show == QLatin1String("taskbar") ? 1
                          : c.show == QLatin1String("show")    ? 2
                                                               : -1;

    // The style as a click on it chooses it.
    lbxDungeonStyle->setItemIndex(style);
    lbxDungeonStyleMouseDown();
    for (const auto &[box, on] : {std::pair{cbxT, c.noTreasure}, std::pair{cbxM, c.noMonsters},
                                  std::pair{cbxC, c.noClutter}, std::pair{cbxNT, c.noTwisty},
                                  std::pair{cbxDeleteTempfiles, c.deleteTemporaryFiles}})
        box->setChecked(on);
    edtBaseCellName->setText(c.baseCellName);
    // The output file as the chooser takes it: completed, its folder made.
    edtFileName->setText(textFromBytes(output));
    edtFileName->setText(textFromBytes(completeEspName(bytesFromText(edtFileName->text()))));
    const std::string folder = path::folderPart(bytesFromText(edtFileName->text()));
    if (!folder.empty())
        fs::forceDirectories(folder);
    SaveDialog.initialDir = textFromBytes(folder);
    // The numbers as typed, then corrected as leaving the field corrects them.
    for (const auto &[field, text] : numbers) {
        field->setText(*text);
        edtNumberExit(field);
    }
    if (showIndex >= 0)
        rgpShowBatchProcesses->setItemIndex(showIndex);
    return {};
}
