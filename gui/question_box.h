#pragma once
// A question with Yes and No (No the default), for the commands that ask before they
// replace, delete or stop something. Tests answer it through a hook of their own.
#include <QString>

#include <functional>

#include "gui/application.h"

class QWidget;

namespace dg {

using QuestionHook = std::function<bool(const MessageBoxRequest &)>;
void setQuestionHook(QuestionHook hook); // empty: real boxes

// True when the answer is Yes. Lines of text are separated by a lone carriage return.
bool askQuestion(QWidget *parent, const QString &title, const QString &text);

} // namespace dg
