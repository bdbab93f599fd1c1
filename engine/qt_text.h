#pragma once
// Texts between Qt and the rest of the program: the program keeps file contents,
// names and paths as bytes (text/byte_text.h); Qt hands them over as QString.
#include <QString>

#include <string>
#include <string_view>

#include "platform/paths.h"
#include "text/byte_text.h"

namespace dg {

// Texts of files and settings as Qt shows them, and back, byte for byte.
inline QString textFromBytes(const std::string &bytes) {
    const std::u16string t = text::utf16FromBytes(bytes);
    return QString(reinterpret_cast<const QChar *>(t.data()), static_cast<qsizetype>(t.size()));
}
inline std::string bytesFromText(const QString &t) {
    return text::bytesFromUtf16(std::u16string_view(reinterpret_cast<const char16_t *>(t.utf16()),
                                                    static_cast<std::size_t>(t.size())));
}

// A path from Qt as the core and the user see it: Qt hands out paths with '/' on
// Windows too (the program's own path, the file dialog); this is the one place where
// they become native, on their way from Qt into the windows and the core.
inline QString nativePath(const QString &qtPath) {
    return textFromBytes(path::nativeSeparators(bytesFromText(qtPath)));
}

} // namespace dg
