#include "gui/inifile_editor.h"

#include <QKeyEvent>
#include <QStringDecoder>
#include <QTextDocument>

#include "text/byte_text.h"
#include "settings/style_config.h"
#include "text/text_encoding.h"

namespace dg {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void Memo::keyPressEvent(QKeyEvent *e) {
    if (!editControlTakes(e)) {
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        e->ignore(); // Tab moves the focus, if anywhere; it types nothing
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers().testFlag(Qt::ShiftModifier)) {
        QKeyEvent plain(e->type(), e->key(), e->modifiers() & ~Qt::ShiftModifier, e->text(), e->isAutoRepeat(),
                        static_cast<ushort>(e->count()));
        QPlainTextEdit::keyPressEvent(&plain);
        e->setAccepted(plain.isAccepted());
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

} // namespace dg

namespace {
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

// The characters a text document makes paragraph breaks of, though a file's lines
// break only at CR and LF: the paragraph separator and the two marks Qt uses for the
// edges of frames.
constexpr char16_t kTakenAsBreaks[] = {u'\u2029', u'\uFDD0', u'\uFDD1'};
} // namespace

TfrmInifiles::TfrmInifiles(QWidget *parent)
    : ToolDialog(QStringLiteral("frmInifiles"), tr("Edititng infile"), QSize(491, 310), parent) {
    setAccessibleName(tr("Style inifile editor")); // the caption changes with the file
    mmoInifiles = new dg::Memo(this);
    mmoInifiles->setObjectName(QStringLiteral("mmoInifiles"));
    mmoInifiles->setAccessibleName(tr("Inifile text"));
    // Long lines wrap on the screen only; the text itself keeps them whole.
    mmoInifiles->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmoInifiles->setGeometry(workArea());
    mmoInifiles->setFocus();
}

bool TfrmInifiles::setFileText(const std::string &fileBytes) {
    using dg::text::FileEncoding;
    const FileEncoding encoding = dg::text::detectEncoding(fileBytes);
    if (!dg::text::canRewrite(encoding))
        return false;
    m_utf16 = dg::text::isUtf16(encoding) ? encoding : FileEncoding::Plain;
    if (dg::text::isUtf16(encoding)) {
        // UTF-16 is shown as its text and saved as UTF-16 again, never half converted.
        const std::string text = dg::settings::withCrLf(dg::text::decodeFile(fileBytes).text);
        mmoInifiles->setPlainText(QString::fromStdU16String(dg::text::utf16FromBytes(text)));
        m_utf8 = true;
        m_bom = false;
        return true;
    }
    const std::string bytes = dg::settings::withCrLf(fileBytes);
    std::string_view text = bytes;
    m_bom = text.substr(0, 3) == kUtf8Bom;
    if (m_bom)
        text.remove_prefix(3);
    // A byte order mark beyond the one just taken off is part of the text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    m_utf8 = !utf8.hasError();
    if (!m_utf8) {
        // Not UTF-8: each byte stands for one character, so every byte comes back.
        decoded = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
        m_bom = false;
    }
    // Each such character is shown by a stand-in the memo keeps as it is: the first
    // private-use characters that the text does not hold.
    m_standIns.clear();
    char16_t candidate = 0xE000;
    for (char16_t kept : kTakenAsBreaks) {
        if (!decoded.contains(QChar(kept)))
            continue;
        while (candidate <= 0xF8FF && decoded.contains(QChar(candidate)))
            ++candidate;
        if (candidate > 0xF8FF)
            break; // no private-use character left: the text holds thousands of them
        decoded.replace(QChar(kept), QChar(candidate));
        m_standIns.emplace_back(QChar(candidate), QChar(kept));
        ++candidate;
    }
    mmoInifiles->setPlainText(decoded);
    return true;
}

std::string TfrmInifiles::fileText() const {
    // The raw text keeps every character as typed; paragraph separators are the
    // line breaks.
    QString text = mmoInifiles->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    for (const auto &[shown, kept] : m_standIns)
        text.replace(shown, kept);
    if (dg::text::isUtf16(m_utf16)) {
        const std::string lines = dg::settings::withCrLf(dg::text::bytesFromUtf16(text.toStdU16String()));
        return dg::text::encodeFile(lines, m_utf16);
    }
    QByteArray bytes;
    bool latin1 = !m_utf8;
    if (latin1)
        for (QChar c : std::as_const(text))
            if (c.unicode() > 0xFF) {
                latin1 = false; // a typed character that one byte cannot hold
                break;
            }
    if (latin1) {
        bytes = text.toLatin1();
    } else {
        bytes = text.toUtf8();
        if (m_bom)
            bytes.prepend(kUtf8Bom);
    }
    return dg::settings::withCrLf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
