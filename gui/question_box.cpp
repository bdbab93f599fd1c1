/*
 * Asks a yes-or-no question, through the hook when one is set and otherwise in a modal message box
 * with its line breaks normalised.
 */
#include "gui/question_box.h"

#include <QMessageBox>

namespace dg {

static QuestionHook &questionHook() {
    static QuestionHook hook;
    return hook;
}

void setQuestionHook(QuestionHook hook) { questionHook() = std::move(hook); }

bool askQuestion(QWidget *parent, const QString &title, const QString &text) {
    if (questionHook())
        return questionHook()({QMessageBox::Question, title, text});
    QString shown = text;
    // CR LF pairs go first, or one such pair would end as two line breaks.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Question, title, shown, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

} // namespace dg
