#pragma once
// The user's language for the texts that the layers without Qt make (the launch failure
// box, an error's reason, the output name's refusal). Each text is marked where it is
// written with DG_TRANSLATE_NOOP, a context and its English source with %1, %2... for
// what is filled in, and is looked up through a Translator that the layer showing it
// hands in: the Qt layers give one that reads the program's translations
// (engine/translations.h); the English one, the default, gives the source text itself.
// Standard library only.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace dg {

// A text to translate: its context and its English source, both string literals.
struct TextSource {
    const char *context;
    const char *source;
};

// Marks a text for the translation tools (the build's lupdate reads this name as
// QT_TRANSLATE_NOOP) and names it as a TextSource.
#define DG_TRANSLATE_NOOP(context, source) (::dg::TextSource{context, source})

class Translator {
public:
    virtual ~Translator() = default;
    // The text in the user's language, in the program's bytes (UTF-8); the English
    // source when there is no translation.
    std::string text(TextSource s) const { return lookUp(s); }
    // The same with %1, %2... filled in (fillIn).
    std::string text(TextSource s, std::initializer_list<std::string_view> args) const;

protected:
    // What text() gives; this one gives the source.
    virtual std::string lookUp(TextSource s) const;
};

// The source texts themselves.
const Translator &englishTexts();

// The pattern with %1 to %9 replaced by the arguments, in one pass: a %n in an
// argument stays as it is, as does a %n with no argument and a lone %.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args);
std::string fillIn(std::string_view pattern, const std::vector<std::string> &args);

// A text made later, in the language of the one who shows it: an error thrown in a
// layer below keeps its text so.
struct Message {
    TextSource source{"", ""};
    std::vector<std::string> args;
    std::string text(const Translator &t = englishTexts()) const;
    bool empty() const { return source.source[0] == '\0'; }
};

} // namespace dg
