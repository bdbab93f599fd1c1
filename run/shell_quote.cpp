/*
 * Joins a command's words into one line to paste into a shell. For sh each word is quoted on its
 * own; for cmd the arguments are first quoted for the started program and then escaped for cmd
 * itself. No value comes back when cmd cannot carry the words.
 */
#include "run/shell_quote.h"

#include <algorithm>
#include <string_view>

#include "platform/process.h"
#include "run/wrapped_batch.h"

namespace dg::run {

namespace {

bool safeForSh(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_./=:,+@%").find(c) != std::string_view::npos;
}

std::string shWord(const std::string &word) {
    // An empty word must be quoted too, or it would vanish from the line.
    if (!word.empty() && std::all_of(word.begin(), word.end(), safeForSh))
        return word;
    return shellQuote(word);
}

bool hasControl(const std::string &word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string caretEscaped(const std::string &text) {
    std::string out;
    for (char c : text) {
        // Double quotes get a caret as well, so cmd does not open a quoted stretch in which later
        // carets would stay as text.
        if (std::string_view("()%!^\"<>&|").find(c) != std::string_view::npos)
            out += '^';
        out += c;
    }
    return out;
}

} // namespace

std::optional<std::string> shellLine(const std::vector<std::string> &words, Shell shell) {
    std::string line;
    if (shell == Shell::Sh) {
        for (const std::string &word : words)
            line += (line.empty() ? "" : " ") + shWord(word);
        return line;
    }
    if (std::any_of(words.begin(), words.end(), hasControl))
        return std::nullopt;
    // No words give an empty line, not a missing one, and front() below needs at least one.
    if (words.empty())
        return line;
    const std::string &program = words.front();
    if (program.find_first_of("\"%") != std::string::npos)
        return std::nullopt;
    // cmd takes the program's name up to the closing quote; carets inside quotes would
    // stay in the name.
    line = "\"" + program + "\"";
    if (words.size() > 1)
        line += " " + caretEscaped(proc::quoteCommandLine({words.begin() + 1, words.end()}));
    return line;
}

} // namespace dg::run
