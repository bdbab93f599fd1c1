#include "gui/controls.h"

#include "platform/save_dialog.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWindow>
#include <qdrawutil.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace dg {

// --- SpeedButton ---------------------------------------------------------------

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent) {
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(16, 16));
    connect(this, &QToolButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

QFont windowFont() {
    const QString designed = QStringLiteral("MS Sans Serif");
    const QString outline = QStringLiteral("Microsoft Sans Serif");
    QFont font(designed);
    // The first face of the list that the system has is used. Windows keeps MS Sans
    // Serif as a bitmap face, whose glyphs come in a few sizes only: scaled with the
    // display it would be drawn in the next size up, wider than its control, and
    // narrowed it falls apart. Its outline twin of the same design and widths,
    // Microsoft Sans Serif, goes first then.
    QStringList faces{designed, outline};
    if (QFontDatabase::hasFamily(designed) && !QFontDatabase::isSmoothlyScalable(designed))
        faces = {outline, designed};
    faces << QStringLiteral("Tahoma") << QStringLiteral("Segoe UI") << QStringLiteral("Arial")
          << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
    font.setFamilies(faces);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

namespace {

// The width a text control needs for its whole text in its font on its screen.
int neededWidth(const QWidget *w) {
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull() || l->wordWrap())
            return 0;
        // Blanks at the end show nothing: a control beside the label may cover them.
        QString shown = l->text();
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        const int frame = l->width() - l->contentsRect().width();
        return QFontMetrics(l->font(), l).horizontalAdvance(shown) + 2 * l->margin() + frame;
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return w->sizeHint().width();
    return 0;
}

void fitNow(QWidget *window) {
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const int need = neededWidth(w);
        if (need > w->width())
            w->resize(need, w->height());
    }
}

// Fits the texts when the window shows, and again whenever it moves to another screen.
class TextFitter : public QObject {
public:
    explicit TextFitter(QWidget *window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == m_window && event->type() == QEvent::Show) {
            fitNow(m_window);
            if (!m_followed && m_window->windowHandle()) {
                m_followed = true;
                connect(m_window->windowHandle(), &QWindow::screenChanged, this, [this] { fitNow(m_window); });
            }
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_followed = false;
};

} // namespace

void fitTextsToControls(QWidget *window) {
    fitNow(window);
    new TextFitter(window);
}

namespace {

// One half of a 32 x 16 glyph picture, with the colour of its bottom-left pixel transparent.
QPixmap glyphHalf(const QImage &picture, int half) {
    QImage glyph = picture.copy(half * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x)
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return QPixmap::fromImage(std::move(glyph));
}

} // namespace

void SpeedButton::setGlyph(const char *const *xpm) {
    const QImage picture(xpm);
    QIcon icon;
    icon.addPixmap(glyphHalf(picture, 0), QIcon::Normal);
    icon.addPixmap(glyphHalf(picture, 1), QIcon::Disabled);
    setIcon(icon);
}

// --- BevelPanel ------------------------------------------------------------------

BevelPanel::BevelPanel(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(2, 2, 2, 2);
}

void BevelPanel::paintEvent(QPaintEvent *e) {
    QFrame::paintEvent(e);
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, 1);                         // outer: lowered
    qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1); // inner: raised
}

// --- Keys of an edit control -------------------------------------------------------

bool editControlTakes(const QKeyEvent *e) {
    const Qt::KeyboardModifiers held =
        e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool shift = held.testFlag(Qt::ShiftModifier);
    const bool ctrl = held.testFlag(Qt::ControlModifier);
    const bool alt = held.testFlag(Qt::AltModifier);
    if (held.testFlag(Qt::MetaModifier))
        return false;
    if (ctrl && alt) {
        // AltGr arrives as Ctrl+Alt on Windows and types the character it gives.
        const QString typed = e->text();
        return !typed.isEmpty() && typed.at(0).isPrint();
    }
    if (alt)
        return e->key() == Qt::Key_Backspace && !shift; // undo
    if (!ctrl)
        return true;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true; // by words, or to the start or end; with Shift they select
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        return !shift;
    default:
        return false;
    }
}

bool EditKeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && !editControlTakes(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// --- Edit ----------------------------------------------------------------------

Edit::Edit(QWidget *parent) : QLineEdit(parent) {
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
    qsizetype head = 0;
    while (head < before.size() && before[head] == now[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const qsizetype room = std::max<qsizetype>(0, typingMaxLength - (head + tail));
    const QString inserted = now.mid(head, now.size() - head - tail);
    if (inserted.size() <= room)
        return;
    setText(now.left(head) + inserted.left(room) + now.right(tail));
    setCursorPosition(int(head + room));
}

// Window activation and deactivation move no focus between the window's controls.
static bool isWindowSwitch(const QFocusEvent *e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

void Edit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    if (isWindowSwitch(e) || !onEnter)
        return;
    if (e->reason() == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton) {
        m_enterOnRelease = true; // the focus comes with a press; OnEnter waits for its end
        m_noMenu = true;
        return;
    }
    onEnter(e->reason());
}

void Edit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    if (isWindowSwitch(e))
        return;
    m_enterOnRelease = false;
    if (onExit)
        onExit();
}

void Edit::mousePressEvent(QMouseEvent *e) {
    if (!m_enterOnRelease)
        m_noMenu = false;
    m_pressed = e->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(e);
}

void Edit::mouseReleaseEvent(QMouseEvent *e) {
    QLineEdit::mouseReleaseEvent(e);
    if (m_enterOnRelease && e->buttons() == Qt::NoButton) {
        // The press that gave the focus has ended: this is the focus entry, and the
        // click of the same press is no second one.
        m_enterOnRelease = false;
        m_pressed = false;
        if (onEnter)
            onEnter(Qt::MouseFocusReason);
        return;
    }
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    if (click && onClick)
        onClick();
}

void Edit::contextMenuEvent(QContextMenuEvent *e) {
    if (m_noMenu && e->reason() == QContextMenuEvent::Mouse) {
        m_noMenu = false; // the right press that gave the focus opened the entry instead
        e->accept();
        return;
    }
    QLineEdit::contextMenuEvent(e);
}

void Edit::keyPressEvent(QKeyEvent *e) {
    if (!editControlTakes(e)) {
        e->accept();
        return;
    }
    const QString typed = e->key() == Qt::Key_Delete ? QString() : e->text();
    if (!typed.isEmpty() && onKeyPress) {
        QChar key = typed.at(0);
        onKeyPress(key);
        if (key.isNull()) {
            e->accept();
            return;
        }
    }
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
    const auto before = [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    };
    // The settings file's names mostly come sorted already.
    if (!std::is_sorted(names.begin(), names.end(), before))
        std::stable_sort(names.begin(), names.end(), before);
    clear();
    addItems(names);
}

QStringList StyleListBox::allItems() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

std::vector<std::string> StyleListBox::entryBytes() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i)
        out.push_back(bytesFromText(item(i)->text()));
    return out;
}

void StyleListBox::keyPressEvent(QKeyEvent *e) {
    // Qt's list only moves its current entry, and does nothing when the move stays on
    // it (Home on the first entry, any arrow in a list of one): with nothing selected
    // the key would select nothing.
    if (itemIndex() < 0 && count() > 0) {
        const int current = std::max(currentRow(), 0);
        std::optional<int> row;
        switch (e->key()) {
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = count() - 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            row = current - 1;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            row = current + 1;
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QListWidget::keyPressEvent(e);
            row = std::max(currentRow(), 0);
            break;
        default:
            break;
        }
        if (row) {
            setCurrentRow(std::clamp(*row, 0, count() - 1), QItemSelectionModel::ClearAndSelect);
            e->accept();
            return;
        }
    }
    QListWidget::keyPressEvent(e);
}

void StyleListBox::keyReleaseEvent(QKeyEvent *e) {
    QListWidget::keyReleaseEvent(e);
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
        m_group->addButton(b, i);
        column->addWidget(b);
    }
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool on) {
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
    index = std::clamp(index, -1, count() - 1);
    if (index == itemIndex())
        return;
    if (index >= 0) {
        m_group->button(index)->setChecked(true); // idToggled runs onClick
        return;
    }
    m_group->setExclusive(false);
    m_group->checkedButton()->setChecked(false);
    m_group->setExclusive(true);
    if (onClick)
        onClick();
}

// --- StatusBar -------------------------------------------------------------------

namespace {

// The status bar as assistive technology sees it. Its text, which the bar draws
// itself, is the accessible name (unless the program names the bar), the value and a
// read-only text with character positions, so that a screen reader can read it
// whole or by parts. The role stays the status bar's.
class StatusBarAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StatusBarAccessible(StatusBar *bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value || (t == QAccessible::Name && widget()->accessibleName().isEmpty()))
            return bar()->simpleText();
        return QAccessibleWidget::text(t);
    }

    // The text, read-only: no caret, no selection.
    QString text(int startOffset, int endOffset) const override {
        const QString t = bar()->simpleText();
        startOffset = std::clamp(startOffset, 0, int(t.size()));
        endOffset = endOffset < 0 ? int(t.size()) : std::clamp(endOffset, startOffset, int(t.size()));
        return t.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(bar()->simpleText().size()); }
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // Character positions on the screen, as paintEvent lays the text out.
    QRect characterRect(int offset) const override {
        const QString t = bar()->simpleText();
        if (offset < 0 || offset >= t.size())
            return QRect();
        const QFontMetrics metrics = bar()->fontMetrics();
        const QRect area = bar()->textRect();
        const int top = area.top() + (area.height() - metrics.height()) / 2;
        const int left = area.left() + metrics.horizontalAdvance(t.left(offset));
        const QRect r(left, top, metrics.horizontalAdvance(t.mid(offset, 1)), metrics.height());
        return QRect(bar()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        const QString t = bar()->simpleText();
        const QPoint local = bar()->mapFromGlobal(point);
        const QFontMetrics metrics = bar()->fontMetrics();
        const QRect area = bar()->textRect();
        if (!area.contains(local))
            return -1;
        for (int i = 0; i < t.size(); ++i)
            if (local.x() < area.left() + metrics.horizontalAdvance(t.left(i + 1)))
                return i;
        return -1;
    }

private:
    StatusBar *bar() const { return static_cast<StatusBar *>(widget()); }
};

QAccessibleInterface *statusBarAccessible(const QString &, QObject *object) {
    if (auto *bar = qobject_cast<StatusBar *>(object))
        return new StatusBarAccessible(bar);
    return nullptr;
}

} // namespace

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(statusBarAccessible);
        return true;
    }();
    (void)factoryInstalled;
}

void StatusBar::setSimpleText(const QString &text) {
    if (text != m_text) {
        const QString old = std::exchange(m_text, text);
        update();
        // Only while assistive technology listens: a run changes the text many times
        // a second, and without a listener the events would be built for nothing.
        if (QAccessible::isActive()) {
            QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChanged);
            QAccessibleTextUpdateEvent textChanged(this, 0, old, text);
            QAccessible::updateAccessibility(&textChanged);
        }
    }
    emit simpleTextChanged(text);
}

// Where the bar's layout puts a stretched item: 2 pixels in, 3 down, 2 above the
// bottom edge.
QRect StatusBar::textRect() const { return rect().adjusted(2, 3, 0, -2); }

void StatusBar::paintEvent(QPaintEvent *event) {
    QStatusBar::paintEvent(event);
    QPainter painter(this);
    style()->drawItemText(&painter, textRect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), m_text,
                          QPalette::WindowText);
}

// --- SaveDialog ------------------------------------------------------------------

std::optional<QString> SaveDialog::askWithQFileDialog(QWidget *parent, const QString &initialDir,
                                                      const QString &fileName) {
    QFileDialog d(parent);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's own dialog on every desktop, so that it offers back a refused name whole,
    // also one in a folder that does not exist yet.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setDirectory(initialDir);
    if (!fileName.isEmpty()) {
        d.selectFile(fileName);
        // For a name whose folder does not exist, the dialog stays in its folder and
        // keeps the name without its leading separator, which it would then take as
        // a name inside its folder: offer the whole name as it was.
        const QFileInfo name(fileName);
        if (name.isAbsolute() && !name.absoluteDir().exists())
            if (auto *field = d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                field->setText(fileName);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return std::nullopt;
    return nativePath(d.selectedFiles().first());
}

std::optional<QString> SaveDialog::askWithSystemDialog(QWidget *parent, const QString &initialDir,
                                                       const QString &fileName) {
    const std::intptr_t owner = parent ? static_cast<std::intptr_t>(parent->window()->winId()) : 0;
    const std::optional<std::string> chosen =
        savedialog::systemSaveDialog(owner, bytesFromText(nativePath(initialDir)), bytesFromText(fileName));
    if (!chosen)
        return std::nullopt;
    return textFromBytes(*chosen);
}

SaveDialog::Ask SaveDialog::defaultAsk() {
    return savedialog::systemDialogHere() ? Ask(askWithSystemDialog) : Ask(askWithQFileDialog);
}

bool SaveDialog::execute(QWidget *parent) {
    const auto chosen = ask(parent, initialDir, fileName);
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

// --- Enabling --------------------------------------------------------------------

void setControlEnabled(QWidget *control, bool enabled) {
    if (!enabled) {
        QWidget *focused = control->window()->focusWidget();
        if (focused && (focused == control || control->isAncestorOf(focused)))
            focused->clearFocus();
    }
    control->setEnabled(enabled);
}

} // namespace dg
