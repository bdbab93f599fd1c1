#pragma once
// Small control classes that give Qt widgets the behaviour the main window relies on.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QToolButton>

#include <functional>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "settings/byte_text.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace dg {

// Texts of files and settings as the windows show them, and back, byte for byte.
inline QString textFromBytes(const std::string &bytes) {
    const std::u16string t = text::utf16FromBytes(bytes);
    return QString(reinterpret_cast<const QChar *>(t.data()), static_cast<qsizetype>(t.size()));
}
inline std::string bytesFromText(const QString &t) {
    return text::bytesFromUtf16(std::u16string_view(reinterpret_cast<const char16_t *>(t.utf16()),
                                                    static_cast<std::size_t>(t.size())));
}

// A path from Qt as the core and the user see it: Qt hands out paths with '/' on
// Windows too (the program's own path, the file dialog); this is the one place where
// they become native, on their way from Qt into the windows and the core.
inline QString nativePath(const QString &qtPath) {
    return textFromBytes(path::nativeSeparators(bytesFromText(qtPath)));
}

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

// An edit field with the events of the window framework: OnChange on every real
// change of its text, OnEnter and OnExit when it gains or loses the focus inside its
// window (not when the window itself is activated or deactivated), OnClick on a left
// click, OnKeyPress for every typed character (set it to 0 to discard it).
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
    void keyPressEvent(QKeyEvent *e) override;

private:
    void limitInsertion(const QString &now);

    bool m_pressed = false;
    QString m_lastText; // the text before the latest change
};

// A list box whose entries are kept in alphabetical order without regard to case.
// itemIndex() is the selected row, -1 when none is selected.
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

    std::function<void()> onKeyUp;
    std::function<void()> onMouseDown;
    std::function<void()> onMouseUp;

protected:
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

// A status bar with one simple text and no size grip.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget *parent = nullptr);
    void setSimpleText(const QString &text);
    QString simpleText() const;

signals:
    void simpleTextChanged(const QString &text);

private:
    QLabel *m_label;
};

// The save-file dialog: no filter, no default extension, no overwrite question, no
// demand that the folder or file exist. It opens in initialDir and offers fileName,
// the last name it returned. ask is the seam through which it asks: the real Qt
// dialog in the program, an answer of the test's own in tests.
class SaveDialog {
public:
    using Ask = std::function<std::optional<QString>(QWidget *parent, const QString &initialDir,
                                                     const QString &fileName)>;
    static std::optional<QString> askWithQFileDialog(QWidget *parent, const QString &initialDir,
                                                     const QString &fileName);

    QString initialDir;
    QString fileName;
    Ask ask = askWithQFileDialog;

    // True when the user chose a name (then in fileName); false on Cancel.
    bool execute(QWidget *parent);
};

// Takes the focus from a control (and from any child of it that has it) before it is
// disabled, so the focus passes to the window and the control's exit event runs, as
// the program expects; Qt would hand the focus to the next control instead.
void setControlEnabled(QWidget *control, bool enabled);

} // namespace dg
