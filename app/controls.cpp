/*
 * Turns Qt events and signals into optional std::function callbacks that the owner sets on each
 * control; an empty callback is skipped. Except for key presses in an edit field, which a callback
 * may discard, Qt handles the event first, so the callback sees the control's new state. Edit
 * remembers its previous text to work out what was inserted. The save dialog asks through a
 * replaceable function, and setControlEnabled settles the focus before Qt can move it.
 */
#include "app/controls.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dg {

// --- SpeedButton ---------------------------------------------------------------

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent) {
    setAutoRaise(true);
    // A click leaves the focus where it is, so pressing the button does not run an edit field's
    // onExit.
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(16, 16));
    connect(this, &QToolButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

// Half 0 copies columns 0 to 15, half 1 columns 16 to 31. The ARGB32 format gives the copy an
// alpha channel for the cleared pixels.
static QPixmap glyphHalf(const QImage &picture, int half) {
    QImage glyph = picture.copy(half * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
    // Read from the whole picture, not the copied half, so both glyphs use the same transparent
    // colour.
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (glyph.pixel(x, y) == transparent)
                glyph.setPixel(x, y, qRgba(0, 0, 0, 0));
    return QPixmap::fromImage(glyph);
}

void SpeedButton::setGlyph(const char *const *xpm) {
    const QImage picture = QPixmap(xpm).toImage();
    QIcon icon;
    icon.addPixmap(glyphHalf(picture, 0), QIcon::Normal);
    icon.addPixmap(glyphHalf(picture, 1), QIcon::Disabled);
    setIcon(icon);
}

// --- Edit ----------------------------------------------------------------------

Edit::Edit(QWidget *parent) : QLineEdit(parent) {
    // Qt emits textEdited before textChanged, so limitInsertion still finds the text from before
    // the edit in m_lastText.
    connect(this, &QLineEdit::textEdited, this, &Edit::limitInsertion);
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_lastText = text();
        if (onChange)
            onChange();
    });
}

// What the user inserts (pasting, dropping) is cut to the room left under
// typingMaxLength, as the platform's edit control does; text set by the program is
// not limited.
void Edit::limitInsertion(const QString &now) {
    const QString before = m_lastText;
    if (typingMaxLength <= 0 || now.size() <= typingMaxLength || now.size() <= before.size())
        return;
    // The common start and end of the old and new text enclose the insertion. With a limit of 5,
    // pasting XYZ into the middle of abcd gives abXYZcd: head 2, tail 2, room 1, so the result is
    // abXcd with the cursor at 3.
    qsizetype head = 0;
    while (head < before.size() && before[head] == now[head])
        ++head;
    qsizetype tail = 0;
    // Stopping at before.size() - head keeps the two parts from overlapping when the inserted
    // characters repeat their neighbours.
    while (tail < before.size() - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    // Text set by the program may already exceed the limit; the room is then 0, not negative.
    const qsizetype room = std::max<qsizetype>(0, typingMaxLength - (head + tail));
    const QString inserted = now.mid(head, now.size() - head - tail);
    if (inserted.size() <= room)
        return;
    // setText emits textChanged but not textEdited, so this updates m_lastText without entering
    // limitInsertion again.
    setText(now.left(head) + inserted.left(room) + now.right(tail));
    setCursorPosition(int(head + room));
}

// Window activation and deactivation move no focus between the window's controls.
static bool isWindowSwitch(const QFocusEvent *e) {
    // The popup reason covers the field's own context menu, which therefore runs neither onExit
    // nor onEnter.
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void Edit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    if (!isWindowSwitch(e) && onEnter)
        onEnter(e->reason());
}

void Edit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    if (!isWindowSwitch(e) && onExit)
        onExit();
}

void Edit::mousePressEvent(QMouseEvent *e) {
    m_pressed = e->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(e);
}

void Edit::mouseReleaseEvent(QMouseEvent *e) {
    QLineEdit::mouseReleaseEvent(e);
    // A click needs the left button pressed in this field and released inside its bounds; dragging
    // out cancels it.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    if (click && onClick)
        onClick();
}

void Edit::keyPressEvent(QKeyEvent *e) {
    // Delete can carry the character 0x7F as its text; it is treated as no typed character, so
    // onKeyPress cannot discard it.
    const QString typed = e->key() == Qt::Key_Delete ? QString() : e->text();
    if (!typed.isEmpty() && onKeyPress) {
        QChar key = typed.at(0);
        onKeyPress(key);
        if (key.isNull()) {
            e->accept();
            return;
        }
    }
    // Selected text will be replaced, so it does not count: at a limit of 5, a full field with 2
    // characters selected still takes a key. Backspace is not printable and passes.
    if (typingMaxLength > 0 && !typed.isEmpty() && typed.at(0).isPrint() &&
        text().size() - selectedText().size() >= typingMaxLength) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// --- StyleListBox ----------------------------------------------------------------

StyleListBox::StyleListBox(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

int StyleListBox::itemIndex() const {
    // Reads the selection, not the current row, because clearSelection in setItemIndex can leave a
    // current row behind.
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void StyleListBox::setItemIndex(int index) {
    if (index < 0 || index >= count())
        clearSelection();
    else
        setCurrentRow(index);
}

QString StyleListBox::itemText(int index) const {
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

void StyleListBox::setSortedItems(QStringList names) {
    // The stable sort keeps names that differ only in case in their given order: b, A, a becomes
    // A, a, b.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    clear();
    addItems(names);
}

QStringList StyleListBox::allItems() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void StyleListBox::keyReleaseEvent(QKeyEvent *e) {
    QListWidget::keyReleaseEvent(e);
    // A held key can produce repeated release events; only the real release counts.
    if (!e->isAutoRepeat() && onKeyUp)
        onKeyUp();
}

void StyleListBox::mousePressEvent(QMouseEvent *e) {
    QListWidget::mousePressEvent(e);
    if (onMouseDown)
        onMouseDown();
}

void StyleListBox::mouseReleaseEvent(QMouseEvent *e) {
    QListWidget::mouseReleaseEvent(e);
    if (onMouseUp)
        onMouseUp();
}

// --- RadioGroup ------------------------------------------------------------------

RadioGroup::RadioGroup(const QString &caption, const QStringList &items, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 2, 4);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items[i], this);
        // The button's id is its item index, so checkedId gives itemIndex directly, with -1 for no
        // choice.
        m_group->addButton(b, i);
        column->addWidget(b);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // A change toggles the old button off and the new one on; reacting only to the latter runs
        // onClick once.
        if (on && onClick)
            onClick();
    });
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }
int RadioGroup::count() const { return static_cast<int>(m_group->buttons().size()); }
QRadioButton *RadioGroup::button(int index) const {
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

void RadioGroup::setItemIndex(int index) {
    // With three items, 7 becomes 2 and -5 becomes -1. An empty group always ends at -1 and
    // returns below.
    index = std::clamp(index, -1, count() - 1);
    if (index == itemIndex())
        return;
    if (index >= 0) {
        m_group->button(index)->setChecked(true); // idToggled runs onClick
        return;
    }
    // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted for this
    // step. The index differs from -1 here, so a checked button exists.
    m_group->setExclusive(false);
    m_group->checkedButton()->setChecked(false);
    m_group->setExclusive(true);
    // The idToggled handler ignores buttons going off, so clearing the choice must run onClick
    // itself.
    if (onClick)
        onClick();
}

// --- StatusBar -------------------------------------------------------------------

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent), m_label(new QLabel(this)) {
    setSizeGripEnabled(false);
    addWidget(m_label, 1);
}

void StatusBar::setSimpleText(const QString &text) {
    // The label changes before the signal, so a slot that calls simpleText() gets the new text.
    m_label->setText(text);
    emit simpleTextChanged(text);
}

QString StatusBar::simpleText() const { return m_label->text(); }

// --- SaveDialog ------------------------------------------------------------------

std::optional<QString> SaveDialog::askWithQFileDialog(QWidget *parent, const QString &initialDir,
                                                      const QString &fileName) {
    QFileDialog d(parent);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite);
    d.setDirectory(initialDir);
    if (!fileName.isEmpty())
        d.selectFile(fileName);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return nativePath(d.selectedFiles().first());
}

bool SaveDialog::execute(QWidget *parent) {
    // Cancel leaves fileName as it was, so the next call offers the same name again.
    const auto chosen = ask(parent, initialDir, fileName);
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

// --- Enabling --------------------------------------------------------------------

void setControlEnabled(QWidget *control, bool enabled) {
    if (!enabled) {
        // Asks the control's window, not the application, so the focus is also found while another
        // window is active.
        QWidget *focused = control->window()->focusWidget();
        if (focused && (focused == control || control->isAncestorOf(focused)))
            focused->clearFocus();
    }
    control->setEnabled(enabled);
}

} // namespace dg
