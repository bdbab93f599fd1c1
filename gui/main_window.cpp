/*
 * Builds the program's main window and ties its controls to the actions behind them. The
 * constructor creates the controls, connects their events and then runs FormCreate, which fills
 * them from the settings file; closing the idle window writes them back. EnableControls decides
 * which controls can be used, from whether a run is going, whether a style is selected and whether
 * both names are filled in. A close asked for during a run ends the run first and is remembered in
 * m_closePending. Settings and path code works on byte strings, so texts cross through qs and ss.
 */
#include "gui/main_window.h"
#include "platform/file_io.h"

#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QRadioButton>

#include "engine/translations.h"
#include "gui/application.h"
#include "gui/glyphs.h"
#include "gui/key_preview.h"
#include "gui/numeric_field.h"
#include "gui/runs_window.h"
#include "history/runs_file.h"
#include "gui/presets_window.h"
#include "gui/question_box.h"
#include "run/output_name.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "settings/settings_file.h"

using namespace dg;

namespace {

QString qs(const std::string &s) { return textFromBytes(s); }
std::string ss(const QString &s) { return bytesFromText(s); }

// Makes a control with its name and place; args go to its constructor ahead of the parent.
template <typename T, typename... Args>
T *control(QWidget *parent, const char *name, QRect geometry, Args &&...args) {
    // The parent goes last, so control<QLabel>(parent, name, geometry, caption) calls
    // QLabel(caption, parent). T needs a constructor of that shape. The parent owns the control
    // and deletes it, and the geometry is relative to the parent.
    auto *c = new T(std::forward<Args>(args)..., parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometry);
    return c;
}

SpeedButton *speedButton(QWidget *parent, const char *name, const QString &hint, const char *const *glyph,
                         QRect geometry) {
    auto *b = control<SpeedButton>(parent, name, geometry);
    b->setToolTip(hint);
    // The button is given a picture and no caption, so the hint is also the name a screen reader
    // can speak.
    b->setAccessibleName(hint);
    b->setGlyph(glyph);
    return b;
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, QRect geometry) {
    return control<QLabel>(parent, name, geometry, caption);
}

Edit *edit(QWidget *parent, const char *name, QRect geometry, QLabel *buddy = nullptr) {
    auto *e = control<Edit>(parent, name, geometry);
    if (buddy) {
        buddy->setBuddy(e);
        // Captions such as "Horizontal cells # " end in a blank, which the spoken name should not
        // have.
        e->setAccessibleName(buddy->text().trimmed());
    }
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &caption, QRect geometry) {
    return control<QCheckBox>(parent, name, geometry, caption);
}

QFrame *bevel(QWidget *parent, const char *name, QRect geometry) {
    auto *f = control<QFrame>(parent, name, geometry);
    f->setFrameStyle(QFrame::Box | QFrame::Sunken);
    return f;
}

} // namespace

TfrmMain::TfrmMain(const QString &programFile, QWidget *parent, const QString &firstOutputFolder)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_programFile(programFile), m_firstOutputFolder(firstOutputFolder),
      m_recorder(run::RunRecorder::Source::Window, history::runsFilePath(bytesFromText(programFile))) {
    m_run.setRecorder(&m_recorder);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("Dungeon Generator"));
    setFont(windowFont());
    setFixedSize(420, 469);
    createControls();
    fitTextsToControls(this);
    // The key code is passed on by reference all the way, so FormKeyDown can set it to 0 and
    // KeyPreview then keeps the key from the focused control. The KeyPreview object is a child of
    // the window and is deleted with it.
    m_keyPreview =
        new KeyPreview(this, [this](int &k, Qt::KeyboardModifiers m) { guarded([&] { FormKeyDown(k, m); }); });
    // Comes after createControls, because EnableControls and LoadSettings use the controls at
    // once.
    guarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::createControls() {
    createToolBar();
    createStyleGroup();
    createSwitches();
    createFields();
    createShowMode();
    // The class needs its dg:: here, since inside this method the plain name StatusBar means the
    // member. The bar fills the window's last 19 pixels: 450 + 19 = 469.
    StatusBar = new dg::StatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setGeometry(0, 450, 420, 19);

    // Tab order: the style list, the switches group and its boxes, the fields, the
    // delete box and the show mode.
    QWidget *order[] = {lbxDungeonStyle, gbxSwitches,       cbxT,          cbxM,
                        cbxC,            cbxNT,             edtBaseCellName, edtFileName,
                        edtNumberOfCells, edtNumberOfLevels, edtStartLevel, cbxDeleteTempfiles,
                        rgpShowBatchProcesses->button(0)};
    // Qt sets the tab order pair by pair: the 13 entries give 12 calls, (0, 1) up to (11, 12). The
    // bound i + 1 keeps the last pair inside the array.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    // Comes last because it stores handlers in controls that the calls above have created.
    connectEvents();
}

void TfrmMain::createToolBar() {
    Panel1 = new BevelPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 420, 41);
    int x = 2;
    // Gives the place of the next button and moves on by its width: x is 2, 39, 76, 113 and 150
    // for the five buttons. The order of the statements below is therefore the order on the tool
    // bar.
    auto next = [&x] {
        QRect r(x, 2, 37, 37);
        x += 37;
        return r;
    };
    sbtExit = speedButton(Panel1, "sbtExit", tr("Exit program"), glyphs::exitGlyph(), next());
    sbtDoIt = speedButton(Panel1, "sbtDoIt", tr("Generate dungeon"), glyphs::generateGlyph(), next());
    sbtAbort = speedButton(Panel1, "sbtAbort", tr("Abort!"), glyphs::abortGlyph(), next());
    sbtAbort->setEnabled(false);
    sbtConfigure = speedButton(Panel1, "sbtConfigure", tr("Configure supported dungeon styles"),
                               glyphs::configureGlyph(), next());
    sbtInifiles = speedButton(Panel1, "sbtInifiles", tr("Edit selected dungeon inifile"),
                              glyphs::inifileGlyph(), next());
}

void TfrmMain::createStyleGroup() {
    gbxDungeonStyle = new QGroupBox(tr("Dungeon style"), this);
    gbxDungeonStyle->setObjectName(QStringLiteral("gbxDungeonStyle"));
    gbxDungeonStyle->setGeometry(4, 45, 204, 150);
    edtDungeonStyle = edit(gbxDungeonStyle, "edtDungeonStyle", QRect(8, 18, 188, 21));
    edtDungeonStyle->setReadOnly(true);
    // The field repeats the name selected in the list. Tab passes it by, while a click still gives
    // it the focus.
    edtDungeonStyle->setFocusPolicy(Qt::ClickFocus);
    edtDungeonStyle->setAccessibleName(tr("Dungeon style"));
    // This is a copy of the field's font; making it bold changes nothing on the screen until it is
    // set back.
    QFont bold = edtDungeonStyle->font();
    bold.setBold(true);
    edtDungeonStyle->setFont(bold);
    lbxDungeonStyle = new StyleListBox(gbxDungeonStyle);
    lbxDungeonStyle->setObjectName(QStringLiteral("lbxDungeonStyle"));
    lbxDungeonStyle->setGeometry(8, 44, 188, 98);
    lbxDungeonStyle->setAccessibleName(tr("Dungeon styles"));
}

void TfrmMain::createSwitches() {
    gbxSwitches = new QGroupBox(tr("Switches"), this);
    gbxSwitches->setObjectName(QStringLiteral("gbxSwitches"));
    gbxSwitches->setGeometry(212, 45, 204, 150);
    // A group box without a check mark takes no focus by default, and its place in the tab order
    // would then be skipped.
    gbxSwitches->setFocusPolicy(Qt::TabFocus);
    // These boxes take something away when ticked, so a new installation with empty boxes leaves
    // treasure, monsters and clutter on.
    cbxT = checkBox(gbxSwitches, "cbxT", tr("turn off treasure generation"), QRect(10, 22, 188, 20));
    cbxM = checkBox(gbxSwitches, "cbxM", tr("turn off monster generation"), QRect(10, 52, 188, 20));
    cbxC = checkBox(gbxSwitches, "cbxC", tr("turn off clutter generation"), QRect(10, 82, 188, 20));
    cbxNT = checkBox(gbxSwitches, "cbxNT", tr("no twisty dungeon"), QRect(10, 112, 188, 20));
}

// The text fields with their labels, the output file button and the numbers' bevel.
void TfrmMain::createFields() {
    Label2 = label(this, "Label2", tr("Base cell name :"), QRect(8, 205, 96, 16));
    edtBaseCellName = edit(this, "edtBaseCellName", QRect(106, 202, 306, 21), Label2);
    Label1 = label(this, "Label1", tr("Ouput file name: "), QRect(8, 233, 96, 16));
    edtFileName = edit(this, "edtFileName", QRect(106, 230, 278, 21), Label1);
    // The path comes from the chooser, which checks and completes it, rather than from typing.
    edtFileName->setReadOnly(true);
    edtFileName->setToolTip(tr("Enter file name"));
    sbtFileName = speedButton(this, "sbtFileName", tr("Choose file name"), glyphs::chooseFileGlyph(),
                              QRect(387, 228, 25, 25));

    Bevel2 = bevel(this, "Bevel2", QRect(4, 262, 204, 182));
    Label3 = label(this, "Label3", tr("Horizontal cells # "), QRect(14, 276, 104, 16));
    edtNumberOfCells = edit(this, "edtNumberOfCells", QRect(122, 273, 76, 21), Label3);
    // edtNumberExit hands the tag to correctNumberText when the field is left: 1 for cells and
    // levels, 0 for the start level.
    edtNumberOfCells->tag = 1;
    edtNumberOfCells->typingMaxLength = 2;
    Label6 = label(this, "Label6", tr("Vertical levels #"), QRect(14, 306, 104, 16));
    edtNumberOfLevels = edit(this, "edtNumberOfLevels", QRect(122, 303, 76, 21), Label6);
    edtNumberOfLevels->tag = 1;
    edtNumberOfLevels->typingMaxLength = 4;
    Label4 = label(this, "Label4", tr("Start level at #"), QRect(14, 336, 104, 16));
    edtStartLevel = edit(this, "edtStartLevel", QRect(122, 333, 76, 21), Label4);
    edtStartLevel->tag = 0;
    edtStartLevel->typingMaxLength = 4;
}

// The delete box and the show mode, in their bevel.
void TfrmMain::createShowMode() {
    Bevel1 = bevel(this, "Bevel1", QRect(212, 262, 204, 182));
    cbxDeleteTempfiles =
        checkBox(this, "cbxDeleteTempfiles", tr("Delete temporary files"), QRect(222, 272, 186, 20));
    // The order of the items has a meaning: their indexes 0 to 2 are what
    // rgpShowBatchProcessesClick switches on, what the settings store and what the keys
    // Ctrl+Shift+1 to 3 choose.
    rgpShowBatchProcesses = new RadioGroup(
        tr("Show batch processes"),
        {tr("do not show batch processes"), tr("show processes on taskbar"), tr("show batch processes")},
        this);
    rgpShowBatchProcesses->setObjectName(QStringLiteral("rgpShowBatchProcesses"));
    rgpShowBatchProcesses->setGeometry(215, 300, 198, 96);
}

void TfrmMain::connectEvents() {
    sbtExit->onClick = [this] { guarded([this] { sbtExitClick(); }); };
    sbtDoIt->onClick = [this] { guarded([this] { sbtDoItClick(); }); };
    sbtAbort->onClick = [this] { guarded([this] { sbtAbortClick(); }); };
    sbtConfigure->onClick = [this] { guarded([this] { sbtConfigureClick(); }); };
    sbtInifiles->onClick = [this] { guarded([this] { sbtInifilesClick(); }); };
    sbtFileName->onClick = [this] { guarded([this] { sbtFileNameClick(); }); };
    // The style, the base cell name and the file name share one handler, since a change to any of
    // them can decide whether Generate is available.
    edtDungeonStyle->onChange = [this] { edtBaseCellNameChange(); };
    edtBaseCellName->onChange = [this] { edtBaseCellNameChange(); };
    edtFileName->onChange = [this] { edtBaseCellNameChange(); };
    edtFileName->onClick = [this] { guarded([this] { sbtFileNameClick(); }); };
    // A mouse press that gives the field the focus opens the chooser once, when it
    // ends, whatever its button; a left click on the field that has the focus opens
    // it again.
    edtFileName->onEnter = [this](Qt::FocusReason) { guarded([this] { edtFileNameEnter(); }); };
    // Runs when the key is released, whatever the method's name says, and for the mouse at both
    // press and release. A repeat with the same selection just works out the control state again.
    lbxDungeonStyle->onKeyUp = [this] { lbxDungeonStyleKeyDown(); };
    lbxDungeonStyle->onMouseDown = [this] { lbxDungeonStyleMouseDown(); };
    lbxDungeonStyle->onMouseUp = [this] { lbxDungeonStyleMouseDown(); };
    rgpShowBatchProcesses->onClick = [this] { rgpShowBatchProcessesClick(); };
    // The handlers capture field by value, because the loop variable is gone by the time they run.
    for (Edit *field : {edtNumberOfCells, edtNumberOfLevels, edtStartLevel}) {
        field->onKeyPress = [this, field](QChar &key) { edtNumberKeyPress(field, key); };
        field->onExit = [this, field] { guarded([this, field] { edtNumberExit(field); }); };
    }
}

std::string TfrmMain::settingsFile() const { return settings::settingsFilePath(ss(m_programFile)); }

// --- Start and end ----------------------------------------------------------------

void TfrmMain::FormCreate() {
    // With no style selected and both names empty this leaves Generate off, while the rest of the
    // idle controls are on.
    EnableControls(true);
    // Has to be set before the steps below: the clean-up looks in this folder, and LoadSettings
    // falls back on it for the output folder.
    ProgramDir = path::folderPart(ss(m_programFile));
    // Temporary files of settings writes that a crash cut short.
    fs::removeAbandonedTemporaries(ProgramDir);
    LoadSettings();
    fs::setCurrentDir(ProgramDir);
    // The batch file lies beside the program under the same name: tool.exe gives tool.bat.
    RunBatFile = path::changeExtension(ss(m_programFile), ".bat");
}

void TfrmMain::FormClose() {
    // The run lives as long as the window object, so a close that fails, or one asked
    // for during a run, never leaves the run with released state.
    SaveSettings();
}

void TfrmMain::closeEvent(QCloseEvent *e) {
    // This test comes before the one for a single run, because ending several runs needs the
    // user's consent and ending one does not.
    if (m_batchRunning) {
        // Several runs are going: the user says whether to end them.
        e->ignore();
        // Once a close is pending the question is not asked again; a further close request is
        // simply ignored until the runs have ended.
        if (m_closePending || !askQuestion(this, tr("Dungeon Generator"),
                                           tr("Several runs are going. Abort them and close the program?")))
            return;
        // m_batch can be null although m_batchRunning is set; the abort then goes to m_run.
        if (m_batch)
            m_batch->abort();
        m_run.requestAbort();
        m_closePending = true;
        return;
    }
    if (m_running) {
        // The run still uses the window: end it first, then close.
        m_run.requestAbort();
        m_closePending = true;
        e->ignore();
        return;
    }
    // FormClose writes the settings file, and a failure there arrives as an exception. It must not
    // leave closeEvent, which Qt calls.
    try {
        FormClose();
        e->accept();
    } catch (const std::exception &error) {
        // The window stays open so that the user can make the file writable; the next
        // close request tries once more and, when that fails too, closes without
        // saving, so the program can always be ended.
        if (m_saveFailedAtClose) {
            e->accept();
            return;
        }
        m_saveFailedAtClose = true;
        e->ignore();
        showDefaultError(error);
    }
}

// The state is tested here too, so a call that does not come from the button is refused while the
// button is disabled. close() leads to closeEvent, where the settings are saved.
void TfrmMain::sbtExitClick() {
    if (!sbtExit->isEnabled())
        return;
    close();
}

// --- Control state ----------------------------------------------------------------

void TfrmMain::EnableControls(bool idle) {
    // An index below 0 means that no style is selected.
    const bool styleSelected = lbxDungeonStyle->itemIndex() >= 0;
    const bool generate =
        idle && styleSelected && !edtBaseCellName->text().isEmpty() && !edtFileName->text().isEmpty();
    setControlEnabled(sbtDoIt, generate);
    setControlEnabled(sbtAbort, !idle);
    setControlEnabled(sbtExit, idle);
    setControlEnabled(sbtConfigure, idle);
    setControlEnabled(sbtInifiles, idle && styleSelected);
    // During a run these controls are all off and Abort is on. The show mode is not in the list,
    // so this method leaves it as it is.
    for (QWidget *w : std::initializer_list<QWidget *>{lbxDungeonStyle, cbxT, cbxM, cbxC, cbxNT, edtFileName,
                                                       sbtFileName, edtBaseCellName, edtNumberOfCells,
                                                       edtNumberOfLevels, edtStartLevel, cbxDeleteTempfiles})
        setControlEnabled(w, idle);
    // The window is created on demand and may not exist. It also stays busy for as long as
    // m_batchRunning is set, even when this call says idle.
    if (m_presetsWindow)
        m_presetsWindow->setIdle(idle && !m_batchRunning);
}

// Passing true relies on the window being idle: the list and both name fields are disabled in a
// run, so the user cannot change them then. Code that sets one of these texts during a run would
// switch the controls back on.
void TfrmMain::edtBaseCellNameChange() { EnableControls(true); }

void TfrmMain::lbxDungeonStyleKeyDown() {
    // A new selection takes the long way round: setText raises onChange of the style field, and
    // that calls EnableControls.
    const int index = lbxDungeonStyle->itemIndex();
    if (index < 0)
        return;
    const QString name = lbxDungeonStyle->itemText(index);
    if (edtDungeonStyle->text() == name)
        EnableControls(true); // the echo raises no change, yet the commands follow the selection
    else
        edtDungeonStyle->setText(name);
}

void TfrmMain::lbxDungeonStyleMouseDown() { lbxDungeonStyleKeyDown(); }

void TfrmMain::rgpShowBatchProcessesClick() {
    switch (rgpShowBatchProcesses->itemIndex()) {
    case 0:
        BatchShowCmd = proc::kSwHide;
        break;
    case 1:
        BatchShowCmd = proc::kSwMinimize; // on the taskbar
        break;
    case 2:
        BatchShowCmd = proc::kSwShow;
        break;
    // With no item chosen, BatchShowCmd keeps its former value.
    default:
        break;
    }
}

// --- Numeric fields ---------------------------------------------------------------

void TfrmMain::edtNumberKeyPress(Edit *, QChar &key) {
    // The key comes by reference, and a character that is not allowed is replaced by 0. The rule
    // is the same for all three fields, so the sender is not used.
    if (!numberKeyAllowed(key.unicode()))
        key = QChar(0);
}

void TfrmMain::edtNumberExit(Edit *sender) {
    // The levels field is recognised by the object name given in createFields; the two names have
    // to be changed together.
    const bool levels = sender->objectName() == QLatin1String("edtNumberOfLevels");
    sender->setText(qs(correctNumberText(ss(sender->text()), sender->tag, levels)));
}

// --- Output file chooser ----------------------------------------------------------

void TfrmMain::sbtFileNameClick() {
    // The field opens the chooser on focus and on a click, so a second call can come while the
    // first is still open, for example when the focus returns. m_inChooser turns it away.
    if (!sbtFileName->isEnabled() || m_inChooser)
        return;
    m_inChooser = true;
    // Clears the flag on every way out, by return or by exception. Left set, it would block the
    // chooser for good.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_inChooser};
    // Asks until a path is accepted. Cancelling leaves the method with the field as it was; a
    // refused path is explained and the chooser opens again.
    for (;;) {
        if (!SaveDialog.execute(this))
            return;
        const QString chosen = SaveDialog.fileName;
        const std::string refusal = outputPathRefusal(ss(chosen), userTexts());
        if (refusal.empty())
            break;
        showMessageBox(this, QMessageBox::Information, tr("Information"), qs(refusal));
        // The message box lets other events run, so the button may have been disabled in the
        // meantime.
        if (!sbtFileName->isEnabled())
            return;
    }
    edtFileName->setText(SaveDialog.fileName);
    edtFileName->setText(qs(completeEspName(ss(edtFileName->text()))));
    // Taken from the completed name rather than from the chosen one, so it is the folder of the
    // path the field now shows.
    const std::string folder = path::folderPart(ss(edtFileName->text()));
    if (!folder.empty())
        fs::forceDirectories(folder); // a folder that cannot be made is passed over
    // The next chooser starts in the folder of this file.
    SaveDialog.initialDir = qs(folder);
}

void TfrmMain::edtFileNameEnter() { sbtFileNameClick(); }

// --- Settings file ----------------------------------------------------------------

void TfrmMain::LoadSettings() {
    // The style list and the stored choices come from one reading of the file.
    const ini::IniSnapshot file{ini::IniFile(settingsFile())};
    // Its destructor brings BatchShowCmd into line with the radio group on every way out, so the
    // two agree even when a read below throws.
    struct Closing {
        TfrmMain *w;
        ~Closing() { w->rgpShowBatchProcessesClick(); }
    } closing{this};

    QStringList names;
    for (const std::string &n : settings::styleNames(file))
        names << qs(n);
    lbxDungeonStyle->setSortedItems(names);

    // The folder passed along is the one given to the constructor, or the program's own when that
    // one is empty.
    const settings::StoredChoices c =
        settings::readChoices(file, m_firstOutputFolder.isEmpty() ? ProgramDir : ss(m_firstOutputFolder));
    cbxT->setChecked(c.flagT);
    cbxM->setChecked(c.flagM);
    cbxC->setChecked(c.flagC);
    cbxNT->setChecked(c.flagNT);
    cbxDeleteTempfiles->setChecked(c.deleteTempFiles);
    rgpShowBatchProcesses->setItemIndex(c.showBatchProcesses);
    // The chooser's folder is restored but no file name is put in the field, so Generate stays off
    // until the user chooses a file.
    SaveDialog.initialDir = qs(c.defaultDir);
    edtNumberOfCells->setText(QString::number(c.numberOfCells));
    edtNumberOfLevels->setText(QString::number(c.numberOfLevels));
    edtStartLevel->setText(QString::number(c.startLevel));
}

void TfrmMain::SaveSettings() {
    // An exception from here on reaches closeEvent, which keeps the window open the first time.
    ini::IniFile file(settingsFile());
    settings::ChoicesToSave c;
    c.flagT = cbxT->isChecked();
    c.flagM = cbxM->isChecked();
    c.flagC = cbxC->isChecked();
    c.flagNT = cbxNT->isChecked();
    c.deleteTempFiles = cbxDeleteTempfiles->isChecked();
    c.showBatchProcesses = rgpShowBatchProcesses->itemIndex();
    c.outputFile = ss(edtFileName->text());
    // The three numbers are handed over as the text in the fields, with no conversion here.
    c.numberOfCells = ss(edtNumberOfCells->text());
    c.numberOfLevels = ss(edtNumberOfLevels->text());
    c.startLevel = ss(edtStartLevel->text());
    settings::writeChoices(file, c);
}

// --- Style registry ---------------------------------------------------------------

std::string TfrmMain::GetStyleProgram(int index) const {
    // Opens the settings file anew at each call, so it sees changes made since the list was
    // filled. The index is a position in the list as shown, and the list's own byte entries go
    // with it to find the style.
    return settings::styleValue(ini::IniFile(settingsFile()), lbxDungeonStyle->entryBytes(), index, "program");
}

std::string TfrmMain::GetStyleInifile(int index) const {
    // Same lookup as GetStyleProgram with another key, so both must be given an index from the
    // same state of the list.
    return settings::styleValue(ini::IniFile(settingsFile()), lbxDungeonStyle->entryBytes(), index, "inifile");
}
