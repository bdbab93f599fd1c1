// The portable part of file_io.h: text lines, the names of temporary files and their
// sweep. Reading and writing whole files is in file_io_posix.cpp and file_io_win.cpp.
#include "platform/file_io.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "platform/detail.h"
#include "platform/paths.h"

namespace dg::fs {

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        lines.emplace_back(text.substr(start, end - start));
        if (end == text.size())
            break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::string joinLines(const std::vector<std::string> &lines, std::string_view eol) {
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + eol.size();
    std::string text;
    text.reserve(size);
    for (const std::string &line : lines) {
        text += line;
        text += eol;
    }
    return text;
}

std::optional<std::vector<std::string>> loadLines(const std::string &path) {
    std::optional<std::string> text = readFile(path);
    if (!text)
        return std::nullopt;
    return splitLines(*text);
}

bool saveLines(const std::string &path, const std::vector<std::string> &lines, std::string_view eol) {
    return writeFileAtomic(path, joinLines(lines, eol));
}

bool writeFileAtomic(const std::string &path, std::string_view bytes) {
    const ByteSource whole = [&](const ByteSink &sink) { return sink(bytes); };
    return detail::writeAtomic(path, {whole, &bytes});
}

bool writeFileAtomic(const std::string &path, const ByteSource &source) {
    return detail::writeAtomic(path, {source, nullptr});
}

bool detail::writeInPlaceFrom(const std::string &path, const WriteContents &contents) {
    if (contents.whole)
        return writeFileInPlace(path, *contents.whole);
    std::string bytes;
    const bool gathered = contents.source([&](std::string_view piece) {
        if (piece.size() > kInPlaceLimit - bytes.size())
            return false;
        bytes += piece;
        return true;
    });
    return gathered && writeFileInPlace(path, bytes);
}

std::string detail::temporaryCandidate(const std::string &folder, std::string_view name) {
    thread_local std::mt19937_64 generator([] {
        // The clock and an address of this thread tell processes and threads apart when
        // no random device is at hand; the exclusive create handles the rest.
        static thread_local int marker;
        std::uint64_t seed =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        seed ^= static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&marker)) << 16;
        try {
            std::random_device device;
            seed ^= (static_cast<std::uint64_t>(device()) << 32) ^ device();
        } catch (...) {
        }
        return seed;
    }());
#ifdef _WIN32
    const long pid = static_cast<long>(::_getpid());
#else
    const long pid = static_cast<long>(::getpid());
#endif
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".~dg%ld.%012llx.tmp", pid,
                  static_cast<unsigned long long>(generator() & 0xffffffffffffULL));
    return folder + "." + std::string(name.substr(0, 40)) + suffix;
}

long detail::temporaryOwner(std::string_view n) {
    // "." name ".~dg" pid "." 12 hex digits ".tmp"
    constexpr std::string_view tail = ".tmp";
    if (n.size() < 1 + 4 + 1 + 1 + 12 + tail.size() || n.front() != '.' || !n.ends_with(tail))
        return -1;
    n.remove_suffix(tail.size());
    for (const char c : n.substr(n.size() - 12))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return -1;
    n.remove_suffix(12);
    if (!n.ends_with('.'))
        return -1;
    n.remove_suffix(1);
    const std::size_t mark = n.rfind(".~dg");
    if (mark == std::string_view::npos || mark == 0)
        return -1;
    const std::string_view digits = n.substr(mark + 4);
    if (digits.empty() || digits.size() > 10)
        return -1;
    long pid = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

namespace {

constexpr std::string_view kJournalMagic = "dg-journal-1\n";
constexpr std::string_view kJournalSuffix = ".~dgjournal";

// FNV-1a, 64 bits: enough to tell a whole journal from one that a power cut damaged.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ULL) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

void putNumber(std::string &out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putBytes(std::string &out, std::string_view bytes) {
    putNumber(out, bytes.size());
    out += bytes;
}

// Reads the fields of a journal in order; fails for good at the first field that does
// not fit.
class JournalReader {
public:
    explicit JournalReader(std::string_view bytes) : m_rest(bytes) {}
    bool ok() const { return m_ok; }
    std::uint64_t number() {
        if (m_rest.size() < 8) {
            m_ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_rest[i])) << (8 * i);
        m_rest.remove_prefix(8);
        return value;
    }
    std::string bytes() {
        const std::uint64_t size = number();
        if (!m_ok || size > m_rest.size()) {
            m_ok = false;
            return {};
        }
        std::string out(m_rest.substr(0, static_cast<std::size_t>(size)));
        m_rest.remove_prefix(static_cast<std::size_t>(size));
        return out;
    }
    bool atEnd() const { return m_rest.empty(); }

private:
    std::string_view m_rest;
    bool m_ok = true;
};

} // namespace

std::string detail::journalName(std::string_view fileName) {
    // A name of any length still makes a name within the limit of 255 bytes.
    if (fileName.size() <= 200)
        return "." + std::string(fileName) + std::string(kJournalSuffix);
    char hash[24];
    std::snprintf(hash, sizeof hash, ".%016llx", static_cast<unsigned long long>(fnv1a(fileName)));
    return "." + std::string(fileName.substr(0, 200)) + hash + std::string(kJournalSuffix);
}

std::string detail::encodeJournal(const Journal &journal) {
    std::string out(kJournalMagic);
    putNumber(out, static_cast<std::uint64_t>(journal.writer));
    putNumber(out, journal.target.volume);
    putNumber(out, journal.target.index);
    putBytes(out, journal.name);
    putBytes(out, journal.oldBytes);
    putBytes(out, journal.newBytes);
    putNumber(out, fnv1a(out));
    return out;
}

std::optional<detail::Journal> detail::decodeJournal(std::string_view bytes) {
    if (!bytes.starts_with(kJournalMagic) || bytes.size() < kJournalMagic.size() + 8)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    JournalReader check(bytes.substr(body.size()));
    if (check.number() != fnv1a(body))
        return std::nullopt;
    JournalReader in(body.substr(kJournalMagic.size()));
    Journal journal;
    journal.writer = static_cast<long>(in.number());
    journal.target.volume = in.number();
    journal.target.index = in.number();
    journal.name = in.bytes();
    journal.oldBytes = in.bytes();
    journal.newBytes = in.bytes();
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return journal;
}

detail::JournalState detail::journalState(const Journal &journal, std::string_view current) {
    const std::string_view oldBytes = journal.oldBytes, newBytes = journal.newBytes;
    if (current == newBytes)
        return JournalState::Done;
    // An in-place write reserves room up to the larger size (NUL bytes beyond the old
    // end), writes the new bytes from the start and cuts the file to the new size: at
    // any moment, and after a power cut whatever reached the disk, each byte is an old
    // one, a new one or a NUL byte of the reserved room, and the size lies between the
    // two sizes.
    const std::size_t low = std::min(oldBytes.size(), newBytes.size());
    const std::size_t high = std::max(oldBytes.size(), newBytes.size());
    if (current.size() < low || current.size() > high)
        return JournalState::Stale;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const char c = current[i];
        const bool fromNew = i < newBytes.size() && c == newBytes[i];
        const bool fromOld = i < oldBytes.size() ? c == oldBytes[i] : c == '\0';
        if (!fromNew && !fromOld)
            return JournalState::Stale;
    }
    return JournalState::CutShort;
}

namespace {

// The path of name in folder (the current folder when empty).
std::string inFolder(const std::string &folder, const std::string &name) {
    if (folder.empty() || path::isSeparator(folder.back()))
        return folder + name;
    return folder + path::separator() + name;
}

} // namespace

int removeAbandonedTemporaries(const std::string &folder) {
    return removeAbandonedTemporaries(folder, detail::temporaryNames(folder));
}

int removeAbandonedTemporaries(const std::string &folder, const std::vector<std::string> &names) {
    int removed = 0;
    for (const std::string &name : names) {
        const long owner = detail::temporaryOwner(name);
        if (owner >= 0 && detail::removeIfAbandoned(inFolder(folder, name), owner))
            ++removed;
    }
    return removed;
}

} // namespace dg::fs
