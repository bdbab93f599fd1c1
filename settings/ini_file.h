#pragma once
// The INI store: reads and writes files exactly as the Windows private-profile
// functions do. Nothing is cached: every call works on the file's current bytes.
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/translation.h"

namespace dg::ini {

// A write that failed. The text is "Unable to write to <path>"; message() gives it in
// the user's language.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string &path)
        : std::runtime_error(writeMessage(path).text()), m_message(writeMessage(path)) {}
    const Message &message() const { return m_message; }

private:
    static Message writeMessage(const std::string &path) {
        return {DG_TRANSLATE_NOOP("IniWriteError", "Unable to write to %1"), {path}};
    }
    Message m_message;
};

class IniFile {
public:
    explicit IniFile(std::string path) : m_path(std::move(path)) {}
    const std::string &path() const { return m_path; }

    // The value of key in the first section of that name, seen through a buffer of
    // bufferSize bytes (at most bufferSize - 1 bytes come back); def when absent.
    std::string readString(std::string_view section, std::string_view key, std::string_view def,
                           std::size_t bufferSize = 1024) const;

    // Every non-empty section name in file order, duplicates repeated, as they come
    // through a name list of bufferSize bytes (names that do not fit are cut or missing).
    std::vector<std::string> sectionNames(std::size_t bufferSize = 8192) const;

    // Writes a value (the file is created when missing). Throws IniWriteError.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    // Erases the first matching key of the sections of that name. Throws IniWriteError.
    void eraseKey(std::string_view section, std::string_view key);
    // Erases the first section of that name with all its keys. Throws IniWriteError.
    void eraseSection(std::string_view section);

private:
    std::string m_path;
};

// The store's reads on one reading of a file, parsed once: every read answers as
// IniFile's would have at the moment the file was read. For many reads in a row (the
// stored choices at the start), each of which would otherwise read and parse the whole
// file again.
class IniSnapshot {
public:
    explicit IniSnapshot(const IniFile &file);
    ~IniSnapshot();
    IniSnapshot(const IniSnapshot &) = delete;
    IniSnapshot &operator=(const IniSnapshot &) = delete;

    std::string readString(std::string_view section, std::string_view key, std::string_view def,
                           std::size_t bufferSize = 1024) const;
    std::vector<std::string> sectionNames(std::size_t bufferSize = 8192) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
};

// The same store on a file's bytes held in memory: every call behaves as the call of
// IniFile on a file holding bytes() would, and a change leaves the new file bytes in
// bytes(). Used to make several changes that then replace a file in one step.
// Bytes of an encoding the store cannot tell (text::canRewrite) never change, where
// IniFile's write would fail: check the encoding before relying on a change.
class IniText {
public:
    explicit IniText(std::string bytes = {}) : m_bytes(std::move(bytes)) {}
    const std::string &bytes() const { return m_bytes; }

    std::string readString(std::string_view section, std::string_view key, std::string_view def,
                           std::size_t bufferSize = 1024) const;
    std::vector<std::string> sectionNames(std::size_t bufferSize = 8192) const;
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void eraseKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

private:
    std::string m_bytes;
};

} // namespace dg::ini
