/*
 * Texts are looked up by a Translator first and filled in afterwards, so a translation may place
 * its arguments in another order than the English source; a Message goes the same way when it is
 * finally shown.
 */
#include "platform/translation.h"

namespace dg {

std::string Translator::lookUp(TextSource s) const {
    return s.source;
}

std::string Translator::text(TextSource s, std::initializer_list<std::string_view> args) const {
    return fillIn(text(s), args);
}

const Translator &englishTexts() {
    static const Translator english;
    return english;
}

namespace {

// Both argument containers offer begin() and size(), but a list has no operator[]. With the one
// argument "a", "%12" gives "a2", since a single digit counts, and "%2" stays as written.
template <typename Args> std::string fill(std::string_view pattern, const Args &args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size()) {
                out += std::string_view(*(args.begin() + n));
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args) {
    return fill(pattern, args);
}

std::string fillIn(std::string_view pattern, const std::vector<std::string> &args) {
    return fill(pattern, args);
}

std::string Message::text(const Translator &t) const {
    return fillIn(t.text(source), args);
}

} // namespace dg
