// The main window's style commands: configuration dialog and inifile editor.
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/main_window.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "gui/config_dialog.h"
#include "gui/inifile_editor.h"
#include "settings/style_config.h"

using namespace dg;

void TfrmMain::sbtConfigureClick() {
    TfrmConfig *const config = m_dialogs.configure;
    if (!sbtConfigure->isEnabled() || !config)
        return;
    if (!fs::fileExists(settingsFile()))
        return;

    StringGrid *grid = config->stgDungeonStyles;
    grid->setCell(0, 0, tr("Dungeon style"));
    grid->setCell(0, 1, tr("Program name"));
    grid->setCell(0, 2, tr("Inifile name"));
    for (int row = 1; row < grid->gridRowCount(); ++row)
        for (int column = 0; column < 3; ++column)
            grid->setCell(row, column, QString());
    // Styles beyond the grid's last row stay out of it (and in the file).
    const QStringList entries = lbxDungeonStyle->allItems();
    const int shown = static_cast<int>(settings::shownStyleCount(static_cast<std::size_t>(entries.size())));
    for (int i = 0; i < shown; ++i) {
        grid->setCell(i + 1, 0, entries[i]);
        grid->setCell(i + 1, 1, textFromBytes(GetStyleProgram(i)));
        grid->setCell(i + 1, 2, textFromBytes(GetStyleInifile(i)));
    }

    config->Accepted = false;
    config->exec();
    if (config->Accepted) {
        SaveDungeonStyles();
        EnableControls(true);
    }
}

void TfrmMain::SaveDungeonStyles() {
    const StringGrid *grid = m_dialogs.configure->stgDungeonStyles;
    std::vector<settings::StyleRow> rows;
    for (int row = 1; row < grid->gridRowCount(); ++row)
        rows.push_back({bytesFromText(grid->cell(row, 0)), bytesFromText(grid->cell(row, 1)),
                        bytesFromText(grid->cell(row, 2))});
    // The file changes all at once or not at all; the list then mirrors it again.
    settings::rewriteStyles(settingsFile(), lbxDungeonStyle->entryBytes(), rows);
    lbxDungeonStyle->clear();
    LoadSettings();
}

void TfrmMain::sbtInifilesClick() {
    TfrmInifiles *const editor = m_dialogs.inifileEditor;
    if (!sbtInifiles->isEnabled() || !editor)
        return;
    // A file that cannot be read or written is reported by the default error display,
    // and the command ends there or offers the text again.
    const auto fileError = [](const QString &what, const std::string &path) {
        showDefaultError(what.arg(textFromBytes(path)));
    };
    const std::string name = GetStyleInifile(lbxDungeonStyle->itemIndex());
    const std::string path = ProgramDir + name;
    const std::optional<std::string> bytes = fs::readFile(path);
    if (!bytes) {
        fileError(tr("Cannot open file %1"), path);
        return;
    }
    if (!editor->setFileText(*bytes)) {
        fileError(tr("Cannot edit file %1: unknown text encoding"), path);
        return;
    }
    editor->setWindowTitle(tr("Editing %1").arg(textFromBytes(name)));

    // A text that cannot be saved is not thrown away: after the error the editor
    // opens again with it, until it is saved or the user cancels.
    for (;;) {
        editor->Accepted = false;
        editor->exec();
        if (!editor->Accepted)
            return;
        const std::string target = ProgramDir + GetStyleInifile(lbxDungeonStyle->itemIndex());
        if (fs::writeFileAtomic(target, editor->fileText()))
            return;
        fileError(tr("Cannot create file %1"), target);
    }
}
