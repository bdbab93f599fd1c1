// The main window and its presets: the Presets window (Ctrl+E), the choices a preset
// keeps, and a preset's choices set as a person would set them.
#include <QCheckBox>
#include <QRadioButton>

#include <algorithm>

#include "gui/main_window.h"
#include "gui/presets_window.h"
#include "platform/paths.h"
#include "settings/presets.h"
#include "settings/value_codec.h"

using namespace dg;

void TfrmMain::showPresets() {
    if (!m_presetsWindow) {
        PresetsWindow::MainWindowHooks hooks;
        hooks.idle = [this] { return !m_running && !m_batchRunning; };
        hooks.choices = [this] { return presetChoices(); };
        hooks.apply = [this](const settings::PresetChoices &c) { return applyPreset(c); };
        m_presetsWindow = new PresetsWindow(settings::presetsFilePath(ProgramDir), std::move(hooks), this);
        m_presetsWindow->setWindowFlag(Qt::Window);
    } else {
        m_presetsWindow->reload();
    }
    m_presetsWindow->setIdle(!m_running && !m_batchRunning);
    m_presetsWindow->show();
    m_presetsWindow->raise();
    m_presetsWindow->activateWindow();
}

settings::PresetChoices TfrmMain::presetChoices() const {
    settings::PresetChoices c;
    const int style = lbxDungeonStyle->itemIndex();
    if (style >= 0)
        c.style = lbxDungeonStyle->entryBytes()[static_cast<std::size_t>(style)];
    // The numbers as the settings file stores them: a text that is no integer is left out.
    c.numberOfCells = ini::parseInteger(bytesFromText(edtNumberOfCells->text()));
    c.numberOfLevels = ini::parseInteger(bytesFromText(edtNumberOfLevels->text()));
    c.startLevel = ini::parseInteger(bytesFromText(edtStartLevel->text()));
    c.flagT = cbxT->isChecked();
    c.flagM = cbxM->isChecked();
    c.flagC = cbxC->isChecked();
    c.flagNT = cbxNT->isChecked();
    c.deleteTempFiles = cbxDeleteTempfiles->isChecked();
    if (const int show = rgpShowBatchProcesses->itemIndex(); show >= 0)
        c.showBatchProcesses = show;
    return c;
}

QString TfrmMain::applyPreset(const settings::PresetChoices &c) {
    if (m_running || m_batchRunning)
        return tr("A run is going: presets can be applied once it has ended.");

    // Everything is checked before anything changes.
    int style = -1;
    if (c.style) {
        const std::vector<std::string> styles = lbxDungeonStyle->entryBytes();
        auto found = std::find(styles.begin(), styles.end(), *c.style);
        if (found == styles.end()) // as the settings file finds its sections: case ignored
            found = std::find_if(styles.begin(), styles.end(), [&](const std::string &s) {
                return path::asciiLower(s) == path::asciiLower(*c.style);
            });
        if (found == styles.end())
            return tr("The dungeon style \"%1\" of this preset no longer exists: nothing was changed.")
                .arg(textFromBytes(*c.style));
        style = static_cast<int>(found - styles.begin());
    }
    if (!c.unreadable.empty()) {
        const auto &[key, value] = c.unreadable.front();
        return tr("The preset's value %1=%2 cannot be used: nothing was changed.")
            .arg(textFromBytes(key), textFromBytes(value));
    }
    const std::pair<Edit *, const std::optional<std::int32_t> *> numbers[] = {
        {edtNumberOfCells, &c.numberOfCells}, {edtNumberOfLevels, &c.numberOfLevels}, {edtStartLevel, &c.startLevel}};
    for (const auto &[field, value] : numbers) {
        // Only what can be typed into the field: digits, as many as it takes.
        if (*value && (**value < 0 || QString::number(**value).size() > field->typingMaxLength))
            return tr("The preset's number %1 cannot be typed into the field \"%2\": nothing was changed.")
                .arg(**value)
                .arg(field->accessibleName());
    }

    // The style as a click on it chooses it.
    if (style >= 0) {
        lbxDungeonStyle->setItemIndex(style);
        lbxDungeonStyleMouseDown();
    }
    // The boxes and the show mode as clicks change them: only those that differ.
    const std::pair<QCheckBox *, const std::optional<bool> *> boxes[] = {
        {cbxT, &c.flagT}, {cbxM, &c.flagM}, {cbxC, &c.flagC}, {cbxNT, &c.flagNT}, {cbxDeleteTempfiles, &c.deleteTempFiles}};
    for (const auto &[box, on] : boxes)
        if (*on && box->isChecked() != **on)
            box->click();
    // The numbers as typed over the field's text, then corrected as leaving the field
    // corrects them.
    for (const auto &[field, value] : numbers) {
        if (!*value)
            continue;
        const QString text = QString::number(**value);
        if (field->text() != text) {
            field->selectAll();
            field->insert(text);
        }
        edtNumberExit(field);
    }
    if (c.showBatchProcesses && rgpShowBatchProcesses->itemIndex() != *c.showBatchProcesses)
        rgpShowBatchProcesses->button(*c.showBatchProcesses)->click();
    return {};
}
