#pragma once
// The style inifile editor: the selected style's inifile as plain text.
#include <QPlainTextEdit>

#include <string>
#include <utility>
#include <vector>

#include "gui/tool_dialog.h"
#include "text/text_encoding.h"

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
    // byte order mark when it had one; UTF-16 of the same order, with its mark when it
    // had one; any other bytes are kept one for one).
    std::string fileText() const;
    // Loads the bytes of a file into the memo, every line break made CR LF. False,
    // and the memo left as it was, for a file whose encoding the program cannot tell
    // (text::canRewrite): shown and saved again it would be destroyed.
    [[nodiscard]] bool setFileText(const std::string &bytes);

private:
    // The loaded file was UTF-16 (any order, with or without a mark): its encoding,
    // else Plain.
    dg::text::FileEncoding m_utf16 = dg::text::FileEncoding::Plain;
    bool m_utf8 = true;    // the loaded bytes were UTF-8
    bool m_bom = false;    // ... and began with a byte order mark
    // Characters of the file that the memo would take as line breaks, each shown by a
    // private-use character that the loaded text does not hold: (shown, kept).
    std::vector<std::pair<QChar, QChar>> m_standIns;
};
