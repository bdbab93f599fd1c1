// The INI store. Every call reads the file's current bytes, parses them into a small
// document, answers from it or changes it, and writes the whole document back in
// normal form only when something really changed (shared/ini-facts.md).
#include "settings/ini_file.h"

#include "platform/file_io.h"
#include "platform/files.h"
#include "text/byte_text.h"
#include "text/text_encoding.h"

#include <optional>

namespace dg::ini {

namespace {

// The blanks that the Windows functions trim: not '\xa0', which is a letter of the
// ANSI code page.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimLeft(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return s.substr(i);
}

std::string_view trimRight(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.substr(0, n);
}

std::string_view trim(std::string_view s) {
    return trimRight(trimLeft(s));
}

// The Windows functions take C strings: a zero byte ends the text.
std::string_view cString(std::string_view s) {
    std::size_t zero = s.find('\0');
    return zero == std::string_view::npos ? s : s.substr(0, zero);
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match without regard to the case of A to Z only.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// The end of the line that starts at pos: the next CR or LF, or the end of the text.
std::size_t lineEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] != '\r' && text[pos] != '\n')
        ++pos;
    return pos;
}

// One pair of equal quotes around a text of at least two bytes goes.
std::string_view stripQuotes(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

struct Entry {
    std::string name;
    std::string value;
    bool hasValue = false; // false for a line without '='
};

// A name or value of a file without a byte order mark is decoded on its own
// (text::plainValueText): a file that a program of old wrote in the ANSI code page may
// hold such values beside UTF-8 ones. Names and values keep the file's bytes; they are
// decoded for reading and comparing, and new ones are encoded for the file.
std::string textOf(bool plain, std::string_view raw) {
    return plain ? text::plainValueText(raw) : std::string(raw);
}

std::string bytesOf(bool plain, std::string_view text) {
    return plain ? text::plainValueBytes(text) : std::string(text);
}

// A name of the file matches a name the program asks for by its bytes or, in a plain
// file, by its text. rawIsUtf8, when given, keeps whether raw is UTF-8 (-1: not known
// yet) for the next lookup of the same name.
bool matches(bool plain, std::string_view raw, std::string_view wanted, signed char *rawIsUtf8 = nullptr) {
    if (sameName(raw, wanted))
        return true;
    if (!plain)
        return false;
    signed char utf8 = rawIsUtf8 ? *rawIsUtf8 : -1;
    if (utf8 < 0)
        utf8 = text::isUtf8(raw) ? 1 : 0;
    if (rawIsUtf8)
        *rawIsUtf8 = utf8;
    return !utf8 && sameName(textOf(plain, raw), wanted);
}

struct Section {
    std::string name;
    bool hasHeader = true; // false only for the lines before the first header
    std::vector<Entry> entries;
    // Whether the name's bytes are UTF-8 (a plain file's other names are decoded to be
    // compared): found at the first lookup, as a file may hold a thousand sections.
    mutable signed char nameIsUtf8 = -1;

    bool hasName(bool plain, std::string_view wanted) const { return matches(plain, name, wanted, &nameIsUtf8); }

    Entry *findEntry(std::string_view key, bool plain) {
        for (Entry &entry : entries)
            if (matches(plain, entry.name, key))
                return &entry;
        return nullptr;
    }
};

// A parsed file. sections[0] always holds the lines before the first header: the
// section named "" that is never listed.
struct Document {
    // A file keeps its encoding (a UTF-8 or UTF-16 mark, UTF-16 without one) at every
    // rewrite. A file of an unknown encoding is read as plain bytes and never written.
    text::FileEncoding encoding = text::FileEncoding::Plain;
    std::vector<Section> sections;

    static Document parse(std::string_view bytes);
    // The file's new bytes; nullopt when they could not be read back as this text (the
    // file's encoding is unknown): such a file is not written.
    std::optional<std::string> serialize() const;

    bool plain() const { return text::readsAsBytes(encoding); }

    Section *findSection(std::string_view name) {
        for (Section &section : sections)
            if (section.hasName(plain(), name))
                return &section;
        return nullptr;
    }
};

Document Document::parse(std::string_view fileBytes) {
    Document doc;
    const text::FileText decoded = text::decodeFile(fileBytes);
    doc.encoding = decoded.encoding;
    const std::string_view bytes = decoded.text;
    doc.sections.push_back(Section{"", false, {}});

    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Every CR and every LF ends a line; the empty lines between them vanish below.
        const std::size_t end = lineEnd(bytes, pos);
        std::string_view line = trim(cString(bytes.substr(pos, end - pos)));
        pos = end + 1;
        if (line.empty())
            continue;

        if (line.front() == '[') {
            std::size_t close = line.rfind(']');
            if (close != std::string_view::npos && close > 0) {
                doc.sections.push_back(Section{std::string(trim(line.substr(1, close - 1))), true, {}});
                doc.sections.back().entries.reserve(4); // one allocation for a few keys
                continue;
            }
        }

        Entry entry;
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            entry.name = line;
        } else {
            entry.name = trimRight(line.substr(0, eq));
            entry.value = trimLeft(line.substr(eq + 1));
            entry.hasValue = true;
        }
        doc.sections.back().entries.push_back(std::move(entry));
    }
    return doc;
}

std::optional<std::string> Document::serialize() const {
    std::string out;
    for (const Section &section : sections) {
        // A "[]" header stays when the file is rewritten, so its lines do not move to the section before.
        if (section.hasHeader) {
            out += '[';
            out += section.name;
            out += "]\r\n";
        }
        for (const Entry &entry : section.entries) {
            out += entry.name;
            if (entry.hasValue) {
                out += '=';
                out += entry.value;
            }
            out += "\r\n";
        }
    }
    return text::encodeForWriting(out, encoding);
}

Document load(const std::string &path) {
    std::optional<std::string> bytes = fs::readFile(path);
    return Document::parse(bytes ? std::string_view(*bytes) : std::string_view());
}

// Runs one change on the file. The change returns whether it changed anything; only
// then is the file written again. A file that may not be written fails even when
// nothing would change, as on Windows.
template <typename Change> void update(const std::string &path, Change change) {
    const fs::WriteAccess access = fs::checkWriteAccess(path);
    if (access == fs::WriteAccess::Denied)
        throw IniWriteError(path);
    std::string bytes;
    if (access == fs::WriteAccess::Writable) {
        std::optional<std::string> read = fs::readFile(path);
        if (!read) // writing without the old contents would lose them
            throw IniWriteError(path);
        bytes = std::move(*read);
    }
    Document doc = Document::parse(bytes);
    if (!change(doc))
        return;
    // A file whose encoding cannot be told is not written: the rewrite would replace
    // text that was never read as what it is.
    const std::optional<std::string> serialized = doc.serialize();
    if (!serialized || !fs::writeFileAtomic(path, *serialized))
        throw IniWriteError(path);
}

} // namespace

namespace {

std::string readIn(Document &doc, std::string_view section, std::string_view key, std::string_view def,
                   std::size_t bufferSize) {
    if (bufferSize == 0)
        return {};
    // Trailing spaces of the default go, but never its first byte (as Windows does).
    def = cString(def);
    std::size_t defEnd = def.size();
    while (defEnd > 1 && def[defEnd - 1] == ' ')
        --defEnd;
    std::string_view result = def.substr(0, defEnd);
    bool fromFile = false;

    if (Section *found = doc.findSection(trim(cString(section))))
        if (Entry *entry = found->findEntry(trim(cString(key)), doc.plain()); entry && entry->hasValue) {
            result = entry->value;
            fromFile = true;
        }

    result = stripQuotes(result);
    // The buffer holds the file's bytes, as the Windows function's does.
    const std::string_view cut = result.substr(0, bufferSize - 1);
    if (fromFile && doc.plain() && !text::isUtf8(result))
        return textOf(true, cut);
    return std::string(cut);
}

std::vector<std::string> namesIn(const Document &doc, std::size_t bufferSize) {
    std::vector<std::string> names;
    if (bufferSize < 2)
        return names;
    // Simulates the list in a buffer of bufferSize bytes: each name and its zero byte
    // must leave room for the final zero byte, else the name is cut to what is left
    // before it (and the list stops).
    std::size_t room = bufferSize - 1;
    for (const Section &section : doc.sections) {
        if (section.name.empty())
            continue;
        const std::size_t need = section.name.size() + 1;
        const bool decoded = doc.plain() && !text::isUtf8(section.name);
        if (need >= room) {
            if (room > 1)
                names.push_back(textOf(decoded, section.name.substr(0, room - 1)));
            break;
        }
        names.push_back(textOf(decoded, section.name));
        room -= need;
    }
    return names;
}

bool writeIn(Document &doc, std::string_view section, std::string_view key, std::string_view value) {
    // Trailing blanks of new names and values go at once.
    const std::string_view sectionName = trim(cString(section));
    const std::string_view keyName = trim(cString(key));
    const std::string_view text = trim(cString(value));
    const bool plain = doc.plain();
    Section *target = doc.findSection(sectionName);
    if (!target) {
        doc.sections.push_back(Section{bytesOf(plain, sectionName), true, {}});
        target = &doc.sections.back();
    }
    Entry *entry = target->findEntry(keyName, plain);
    const std::string bytes = bytesOf(plain, text);
    if (!entry) {
        // After every entry of the section, comment lines included.
        target->entries.push_back(Entry{bytesOf(plain, keyName), bytes, true});
        return true;
    }
    // The same text in the file's other encoding is no change.
    if (entry->hasValue && (entry->value == bytes || textOf(plain, entry->value) == text))
        return false;
    entry->value = bytes;
    entry->hasValue = true;
    return true;
}

bool eraseKeyIn(Document &doc, std::string_view section, std::string_view key) {
    // Neither name is trimmed here, as in the Windows functions.
    const std::string_view sectionName = cString(section);
    const std::string_view keyName = cString(key);
    for (Section &candidate : doc.sections) {
        if (!candidate.hasName(doc.plain(), sectionName))
            continue;
        for (auto it = candidate.entries.begin(); it != candidate.entries.end(); ++it) {
            if (matches(doc.plain(), it->name, keyName)) {
                candidate.entries.erase(it);
                return true;
            }
        }
    }
    return false;
}

bool eraseSectionIn(Document &doc, std::string_view section) {
    const std::string_view sectionName = cString(section);
    for (auto it = doc.sections.begin(); it != doc.sections.end(); ++it) {
        if (!it->hasName(doc.plain(), sectionName))
            continue;
        if (!it->hasHeader) {
            // The lines before the first header have no header to remove.
            if (it->entries.empty())
                return false;
            it->entries.clear();
            return true;
        }
        doc.sections.erase(it);
        return true;
    }
    return false;
}

// Runs one change on a text in memory; its bytes change only when the document does
// and can be written (never in a text of an unknown encoding).
template <typename Change> void updateText(std::string &bytes, Change change) {
    Document doc = Document::parse(bytes);
    if (change(doc))
        if (std::optional<std::string> serialized = doc.serialize())
            bytes = std::move(*serialized);
}

} // namespace

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view def,
                                std::size_t bufferSize) const {
    Document doc = load(m_path);
    return readIn(doc, section, key, def, bufferSize);
}

std::vector<std::string> IniFile::sectionNames(std::size_t bufferSize) const {
    return namesIn(load(m_path), bufferSize);
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    update(m_path, [&](Document &doc) { return writeIn(doc, section, key, value); });
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
    update(m_path, [&](Document &doc) { return eraseKeyIn(doc, section, key); });
}

void IniFile::eraseSection(std::string_view section) {
    update(m_path, [&](Document &doc) { return eraseSectionIn(doc, section); });
}

struct IniSnapshot::Parsed {
    Document doc;
};

IniSnapshot::IniSnapshot(const IniFile &file) : m_parsed(std::make_unique<Parsed>(Parsed{load(file.path())})) {}

IniSnapshot::~IniSnapshot() = default;

std::string IniSnapshot::readString(std::string_view section, std::string_view key, std::string_view def,
                                    std::size_t bufferSize) const {
    return readIn(m_parsed->doc, section, key, def, bufferSize);
}

std::vector<std::string> IniSnapshot::sectionNames(std::size_t bufferSize) const {
    return namesIn(m_parsed->doc, bufferSize);
}

std::string IniText::readString(std::string_view section, std::string_view key, std::string_view def,
                                std::size_t bufferSize) const {
    Document doc = Document::parse(m_bytes);
    return readIn(doc, section, key, def, bufferSize);
}

std::vector<std::string> IniText::sectionNames(std::size_t bufferSize) const {
    return namesIn(Document::parse(m_bytes), bufferSize);
}

void IniText::writeString(std::string_view section, std::string_view key, std::string_view value) {
    updateText(m_bytes, [&](Document &doc) { return writeIn(doc, section, key, value); });
}

void IniText::eraseKey(std::string_view section, std::string_view key) {
    updateText(m_bytes, [&](Document &doc) { return eraseKeyIn(doc, section, key); });
}

void IniText::eraseSection(std::string_view section) {
    updateText(m_bytes, [&](Document &doc) { return eraseSectionIn(doc, section); });
}

} // namespace dg::ini
