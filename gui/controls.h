#pragma once
// Small control classes that give Qt widgets the behaviour the main window relies on.
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/qt_text.h"

class QButtonGroup;
class QKeyEvent;
class QLabel;
class QRadioButton;

namespace dg {

// The designed window font: MS Sans Serif, 11 pixels high (8 points at 96 dots per
// inch), scaled with the display as the windows are. Where the system has no such
// face, a sans-serif face stands in for it, never the serif face that a bare missing
// family would fall back to.
QFont windowFont();

// Widens every label, check box and radio button of a window whose text needs more
// room than its designed width in its font on the window's screen, keeping its place;
// so no text is cut at any display scaling or with any stand-in face. Runs again when
// the window moves to a screen of another scaling.
void fitTextsToControls(QWidget *window);

// A flat button that never takes the focus, with a two-glyph picture: a 32 x 16
// image whose left half is the normal glyph and right half the greyed one; the
// colour of the bottom-left pixel is transparent.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(QWidget *parent = nullptr);
    void setGlyph(const char *const *xpm);
    std::function<void()> onClick;
};

// A panel whose border is a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QFrame {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

// Whether a Windows edit control does anything with this key press: typing,
// Backspace, Delete, the arrows, Home and End (with Shift to select and Ctrl to go by
// words), copy (Ctrl+C, Ctrl+Insert), cut (Ctrl+X, Shift+Delete), paste (Ctrl+V,
// Shift+Insert), undo (Ctrl+Z, Alt+Backspace), select all (Ctrl+A), deleting a word
// (Ctrl+Backspace, Ctrl+Delete). Qt's edit controls take more on X11: Emacs keys such
// as Ctrl+D, Ctrl+E, Ctrl+K and Ctrl+U, redo, and the letter of Alt+letter. Keys
// without Ctrl, Alt or Meta are always taken.
bool editControlTakes(const QKeyEvent *e);

// Keeps from the watched edit control every key press that editControlTakes refuses:
// the press then does nothing. For edit controls the program does not make itself,
// such as a grid's cell editor.
class EditKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// An edit field with the events of the window framework: OnChange on every real
// change of its text, OnEnter and OnExit when it gains or loses the focus inside its
// window (not when the window itself is activated or deactivated), OnClick on a left
// click, OnKeyPress for every typed character (set it to 0 to discard it). A focus
// given by a mouse press, whatever its button, raises OnEnter when that press ends,
// so that what OnEnter opens does not come between the press and its release; that
// press then raises no OnClick and opens no context menu. The field takes only the
// keys of editControlTakes.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr);

    int tag = 0;                 // per-control data for shared handlers
    int typingMaxLength = 0;     // 0: no limit; limits typing and pasting, not setText

    std::function<void()> onChange;
    std::function<void(Qt::FocusReason)> onEnter;
    std::function<void()> onExit;
    std::function<void()> onClick;
    std::function<void(QChar &key)> onKeyPress;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void limitInsertion(const QString &now);

    bool m_pressed = false;
    bool m_enterOnRelease = false; // the mouse press that gave the focus has not ended
    bool m_noMenu = false;         // ... and its context menu is still to come
    QString m_lastText; // the text before the latest change
};

// A list box whose entries are kept in alphabetical order without regard to case.
// itemIndex() is the selected row, -1 when none is selected. With none selected, the
// keys select as the system's list box does: Home the first entry, End the last, Down
// and Right the one after the current entry, Up and Left the one before it (the first
// when there is no current entry yet; the ends when there is no further one), Page Up
// and Page Down the entry they move to; typing selects by an entry's first letters.
class StyleListBox : public QListWidget {
    Q_OBJECT
public:
    explicit StyleListBox(QWidget *parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QString itemText(int index) const;
    // Empties the list and fills it with names, sorted; nothing is selected after.
    void setSortedItems(QStringList names);
    QStringList allItems() const;
    // Every entry as the program's bytes (bytesFromText), as the settings file names
    // its section.
    std::vector<std::string> entryBytes() const;

    std::function<void()> onKeyUp;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// A group box of radio buttons in one column. itemIndex() is -1 when no item is
// chosen. onClick runs on every change of the chosen item, by the user or the program.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr);
    int itemIndex() const;
    // Brings index into -1 .. count-1 first; an unchanged index changes nothing.
    void setItemIndex(int index);
    int count() const;
    QRadioButton *button(int index) const;

    std::function<void()> onClick;

private:
    QButtonGroup *m_group;
};

// A status bar with one simple text and no size grip. It draws the text itself, as
// plain text: a new text repaints only the bar, without a layout pass. Assistive
// technology (screen readers) reads the same text as the bar's accessible name, value
// and text, and hears of each new text through the accessibility change events.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);
    void setSimpleText(const QString &text);
    QString simpleText() const { return m_text; }
    // Where the text is drawn, in the bar's coordinates.
    QRect textRect() const;

signals:
    void simpleTextChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The save-file dialog: no filter, no default extension, no overwrite question, no
// demand that the folder or file exist. It opens in initialDir and offers fileName,
// the last name it returned. ask is the seam through which it asks: the system's own
// dialog where the program uses one (Windows), else Qt's, in the program; an answer
// of the test's own in tests.
class SaveDialog {
public:
    using Ask = std::function<std::optional<QString>(QWidget *parent, const QString &initialDir,
                                                     const QString &fileName)>;
    static std::optional<QString> askWithQFileDialog(QWidget *parent, const QString &initialDir,
                                                     const QString &fileName);
    static std::optional<QString> askWithSystemDialog(QWidget *parent, const QString &initialDir,
                                                      const QString &fileName);
    // The system's dialog where there is one, else Qt's.
    static Ask defaultAsk();

    QString initialDir;
    QString fileName;
    Ask ask = defaultAsk();

    // True when the user chose a name (then in fileName); false on Cancel.
    bool execute(QWidget *parent);
};

// Takes the focus from a control (and from any child of it that has it) before it is
// disabled, so the focus passes to the window and the control's exit event runs, as
// the program expects; Qt would hand the focus to the next control instead.
void setControlEnabled(QWidget *control, bool enabled);

} // namespace dg
