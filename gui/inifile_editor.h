#pragma once
// The style inifile editor: the selected style's inifile as plain text.
#include <QPlainTextEdit>

#include <string>
#include <utility>
#include <vector>

#include "gui/tool_dialog.h"

namespace dg {

// A plain-text editor whose Shift+Enter makes an ordinary line break, like Enter,
// rather than a line separator inside the paragraph that no file line break matches.
// It takes the keys of the program's edit fields (editControlTakes), and Tab moves
// the focus rather than typing a tab.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

} // namespace dg

class TfrmInifiles : public dg::ToolDialog {
    Q_OBJECT
public:
    explicit TfrmInifiles(QWidget *parent = nullptr);

    dg::Memo *mmoInifiles;

    // The memo's text as the bytes of a file: lines separated by CR LF, no line break
    // added after the last line, in the encoding the loaded file had (UTF-8, with its
    // byte order mark when it had one; UTF-16 with its mark when it was UTF-16; any
    // other bytes are kept one for one).
    std::string fileText() const;
    // Loads the bytes of a file into the memo, every line break made CR LF.
    void setFileText(const std::string &bytes);

private:
    int m_utf16 = 0;       // the loaded file was UTF-16: 1 little endian, 2 big endian
    bool m_utf8 = true;    // the loaded bytes were UTF-8
    bool m_bom = false;    // ... and began with a byte order mark
    // Characters of the file that the memo would take as line breaks, each shown by a
    // private-use character that the loaded text does not hold: (shown, kept).
    std::vector<std::pair<QChar, QChar>> m_standIns;
};
