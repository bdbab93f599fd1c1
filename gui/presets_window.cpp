/*
 * Lists the presets of one file and carries out the commands that save, apply, rename and delete
 * them. The list is a copy of the names in the file, rebuilt by reload after each successful
 * change, while the commands work on the file itself. Buttons, Enter and the Delete key lead to
 * the same click handlers, which first check the enabled state that updateButtons keeps on the
 * matching button. Choices pass to and from the main window through the hooks.
 */
#include "gui/presets_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <stdexcept>

#include "engine/qt_text.h"
#include "gui/application.h"
#include "gui/question_box.h"
#include "settings/ini_file.h"

namespace dg {

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &accessible) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(accessible);
    // Push buttons in a QDialog are auto-default unless told otherwise. Enter in the name field
    // would then also press one of them, on top of the save that returnPressed starts.
    b->setAutoDefault(false);
    return b;
}

} // namespace

PresetsWindow::PresetsWindow(std::string presetsFile, MainWindowHooks hooks, QWidget *parent)
    : QDialog(parent), m_file(std::move(presetsFile)), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("frmPresets"));
    setWindowTitle(tr("Presets"));
    setModal(false);

    auto *listLabel = new QLabel(tr("&Presets:"), this);
    lstPresets = new QListWidget(this);
    lstPresets->setObjectName(QStringLiteral("lstPresets"));
    lstPresets->setAccessibleName(tr("Presets"));
    lstPresets->setSelectionMode(QAbstractItemView::SingleSelection);
    listLabel->setBuddy(lstPresets);

    auto *nameLabel = new QLabel(tr("&Name:"), this);
    edtPresetName = new QLineEdit(this);
    edtPresetName->setObjectName(QStringLiteral("edtPresetName"));
    edtPresetName->setAccessibleName(tr("Preset name"));
    nameLabel->setBuddy(edtPresetName);

    btnSave = button(this, "btnSave", tr("&Save current choices"), tr("Save current choices"));
    btnSave->setToolTip(tr("Save the main window's choices under the name (Alt+S, or Enter in the name)"));
    btnApply = button(this, "btnApply", tr("&Apply"), tr("Apply"));
    btnApply->setToolTip(tr("Set the main window's choices to the selected preset (Alt+A, or Enter in the list)"));
    btnRename = button(this, "btnRename", tr("&Rename"), tr("Rename"));
    btnRename->setToolTip(tr("Give the selected preset the name typed (Alt+R)"));
    btnDelete = button(this, "btnDelete", tr("&Delete"), tr("Delete"));
    btnDelete->setToolTip(tr("Delete the selected preset (Alt+D, or Delete in the list)"));
    btnClose = button(this, "btnClose", tr("Close"), tr("Close"));
    btnClose->setToolTip(tr("Close this window (Esc)"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAccessibleName(tr("Presets status"));
    lblStatus->setWordWrap(true);
    // Messages contain preset names and paths, and plain text keeps a name such as "<b>x</b>" from
    // being shown as markup.
    lblStatus->setTextFormat(Qt::PlainText);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btnApply, btnSave, btnRename, btnDelete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto *grid = new QGridLayout(this);
    grid->addWidget(listLabel, 0, 0);
    grid->addWidget(lstPresets, 1, 0);
    grid->addLayout(buttons, 1, 1);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(edtPresetName, 1);
    grid->addLayout(nameRow, 2, 0, 1, 2);
    grid->addWidget(lblStatus, 3, 0, 1, 2);
    resize(420, 320);

    setTabOrder(lstPresets, edtPresetName);
    setTabOrder(edtPresetName, btnApply);
    setTabOrder(btnApply, btnSave);
    setTabOrder(btnSave, btnRename);
    setTabOrder(btnRename, btnDelete);
    setTabOrder(btnDelete, btnClose);

    connect(btnSave, &QPushButton::clicked, this, [this] { guarded([this] { saveClick(); }); });
    connect(btnApply, &QPushButton::clicked, this, [this] { guarded([this] { applyClick(); }); });
    connect(btnRename, &QPushButton::clicked, this, [this] { guarded([this] { renameClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { guarded([this] { deleteClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the name and activation in the list reach the handlers without passing through a
    // button, so a disabled button does not stop them; the check at the top of each handler does.
    connect(edtPresetName, &QLineEdit::returnPressed, this, [this] { guarded([this] { saveClick(); }); });
    connect(lstPresets, &QListWidget::itemActivated, this, [this] { guarded([this] { applyClick(); }); });
    connect(lstPresets, &QListWidget::itemSelectionChanged, this, [this] { selectionChanged(); });
    connect(edtPresetName, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    // The widget context limits the shortcut to the list having the focus, so Delete in the name
    // field still edits the text.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, lstPresets, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] { guarded([this] { deleteClick(); }); });

    // Comes last because it fills the list and sets the state of the buttons, which must all exist
    // by then.
    reload();
}

void PresetsWindow::reload(const QString &select) {
    const settings::PresetsFile file(m_file);
    // Clearing and filling would otherwise call selectionChanged on half-built contents. It is
    // called once by hand at the end instead, also when nothing is selected.
    QSignalBlocker blocker(lstPresets);
    lstPresets->clear();
    for (const std::string &name : file.names())
        lstPresets->addItem(textFromBytes(name));
    if (file.unreadable())
        say(tr("The presets file %1 cannot be read.").arg(textFromBytes(m_file)));
    if (!select.isEmpty()) {
        // The whole name must match, not a part of it: "cave" finds "Cave" but not "Cave 2".
        // Without a match the list stays unselected.
        const auto found = lstPresets->findItems(select, Qt::MatchFixedString); // without regard to case
        if (!found.isEmpty())
            lstPresets->setCurrentItem(found.first());
    }
    blocker.unblock();
    selectionChanged();
}

void PresetsWindow::setIdle(bool idle) {
    m_idle = idle;
    updateButtons();
}

// An empty result means that nothing is selected; updateButtons relies on this.
QString PresetsWindow::selectedName() const {
    const QList<QListWidgetItem *> selected = lstPresets->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

// Copies the selected name into the field, so that a rename starts from it. With no selection the
// field keeps its text, and a name being typed survives a reload. The buttons are updated
// explicitly because setText emits no textChanged when the text is already the same.
void PresetsWindow::selectionChanged() {
    const QString name = selectedName();
    if (!name.isEmpty())
        edtPresetName->setText(name);
    updateButtons();
}

// Only Apply depends on the main window being idle; saving, renaming and deleting stay possible
// during a run. With nothing selected and only blanks in the name field, all four are disabled.
void PresetsWindow::updateButtons() {
    const bool selected = !selectedName().isEmpty();
    btnApply->setEnabled(selected && m_idle);
    btnRename->setEnabled(selected && !edtPresetName->text().trimmed().isEmpty());
    btnDelete->setEnabled(selected);
    btnSave->setEnabled(!edtPresetName->text().trimmed().isEmpty());
}

void PresetsWindow::say(const QString &text) {
    lblStatus->setText(text);
    lblStatus->setAccessibleDescription(text);
}

// The text also stays in the status label after the box is closed.
void PresetsWindow::tell(const QString &text) {
    say(text);
    showMessageBox(this, QMessageBox::Information, tr("Presets"), text);
}

// Shows the reason for a refusal itself, so callers just stop on an empty result. The switch has
// no default: each refused case breaks out to the empty return below it.
QString PresetsWindow::typedName() {
    const QString name = edtPresetName->text().trimmed();
    switch (settings::presetNameProblem(bytesFromText(name))) {
    case settings::PresetNameProblem::None:
        return name;
    case settings::PresetNameProblem::Empty:
        tell(tr("Type a name for the preset."));
        break;
    case settings::PresetNameProblem::OuterBlanks: // trimmed above; kept for completeness
    case settings::PresetNameProblem::ControlCharacter:
        tell(tr("A preset's name must be one line without tabs or other control characters."));
        break;
    case settings::PresetNameProblem::NotUtf8:
        tell(tr("A preset's name must be text."));
        break;
    case settings::PresetNameProblem::TooLong:
        tell(tr("A preset's name may be at most %1 bytes long.").arg(settings::kMaxPresetNameBytes));
        break;
    }
    return QString();
}

void PresetsWindow::saveClick() {
    // The hook is tested too, since calling an empty std::function throws.
    if (!btnSave->isEnabled() || !m_hooks.choices)
        return;
    const QString name = typedName();
    if (name.isEmpty())
        return;
    const settings::PresetsFile file(m_file);
    // The question quotes the name that find returned, not the one typed, so the user sees which
    // entry would be replaced.
    if (const auto existing = file.find(bytesFromText(name))) {
        if (!askQuestion(this, tr("Presets"),
                         tr("Replace the preset \"%1\" with the current choices?").arg(textFromBytes(*existing))))
            return;
    }
    try {
        // The choices are fetched here, after the question is answered, so what is saved is what
        // the main window holds at that moment. On either error below, the list and the typed name
        // stay as they were.
        settings::savePreset(m_file, bytesFromText(name), m_hooks.choices());
    } catch (const ini::IniWriteError &) {
        tell(tr("Unable to write to %1").arg(textFromBytes(m_file)));
        return;
    } catch (const std::invalid_argument &) {
        tell(tr("The presets file cannot hold the name \"%1\" as it is.").arg(name));
        return;
    }
    reload(name);
    say(tr("Saved the current choices as \"%1\".").arg(name));
}

void PresetsWindow::applyClick() {
    if (!btnApply->isEnabled() || !m_hooks.apply)
        return;
    // Asks the main window directly, because m_idle holds just what setIdle last reported. Without
    // an idle hook the check is skipped.
    if (m_hooks.idle && !m_hooks.idle()) {
        tell(tr("A run is going: presets can be applied once it has ended."));
        return;
    }
    const QString name = selectedName();
    // Read afresh, as the file may have changed since the list was filled.
    const std::optional<settings::PresetChoices> choices = settings::PresetsFile(m_file).read(bytesFromText(name));
    if (!choices) {
        // The name was copied above, because reload drops the selection. The message follows
        // reload, which can write to the status label itself.
        reload();
        tell(tr("The preset \"%1\" is no longer in the presets file.").arg(name));
        return;
    }
    const QString refusal = m_hooks.apply(*choices);
    if (!refusal.isEmpty()) {
        tell(refusal);
        return;
    }
    say(tr("Applied the preset \"%1\".").arg(name));
}

void PresetsWindow::renameClick() {
    if (!btnRename->isEnabled())
        return;
    const QString from = selectedName();
    const QString to = typedName();
    // This comparison is exact, so a change of case alone, "cave" to "Cave", is not taken for an
    // unchanged name and goes on.
    if (to.isEmpty() || to == from)
        return;
    const settings::PresetsFile file(m_file);
    // A new name that counts as the same as the old one skips the search, which could otherwise
    // find the very preset being renamed and refuse it.
    if (!settings::samePresetName(bytesFromText(from), bytesFromText(to)) && file.find(bytesFromText(to))) {
        tell(tr("There is a preset \"%1\" already: delete it first, or choose another name.").arg(to));
        return;
    }
    try {
        settings::renamePreset(m_file, bytesFromText(from), bytesFromText(to));
    } catch (const ini::IniWriteError &) {
        tell(tr("Unable to write to %1").arg(textFromBytes(m_file)));
        return;
    } catch (const std::invalid_argument &) {
        // Shows what the file holds now, since the selected entry may no longer match it.
        reload();
        tell(tr("The preset \"%1\" could not be renamed to \"%2\".").arg(from, to));
        return;
    }
    reload(to);
    say(tr("Renamed the preset \"%1\" to \"%2\".").arg(from, to));
}

void PresetsWindow::deleteClick() {
    if (!btnDelete->isEnabled())
        return;
    // Taken before the question and the reload, since the deletion and the closing message both
    // need it after the selection may be gone.
    const QString name = selectedName();
    if (!askQuestion(this, tr("Presets"), tr("Delete the preset \"%1\"?").arg(name)))
        return;
    try {
        settings::deletePreset(m_file, bytesFromText(name));
    } catch (const ini::IniWriteError &) {
        tell(tr("Unable to write to %1").arg(textFromBytes(m_file)));
        return;
    }
    reload();
    // reload leaves the deleted name in the field. Clearing it emits textChanged, and
    // updateButtons then disables Save as well.
    edtPresetName->clear();
    say(tr("Deleted the preset \"%1\".").arg(name));
}

} // namespace dg
