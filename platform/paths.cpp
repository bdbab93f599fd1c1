/*
 * Splits and compares paths as plain text, without touching the disk. The folder, name and
 * extension functions share one search for the last separator, so they agree on where the file
 * name starts. changeExtension relies on extension for its cut, and the device name test folds
 * case through asciiLower. No state is kept between calls.
 */
#include "platform/paths.h"

namespace dg::path {

bool isSeparator(char c, Flavor f) {
    return f == Flavor::Windows ? (c == '\\' || c == ':') : c == '/';
}

char separator(Flavor f) { return f == Flavor::Windows ? '\\' : '/'; }

// The index just past the last separator: 2 for "a/b.c" on Posix, so folderPart and fileName cut
// there and join back to the whole path.
static std::size_t afterLastSeparator(std::string_view path, Flavor f) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (isSeparator(path[i - 1], f))
            return i;
    return 0;
}

std::string folderPart(std::string_view path, Flavor f) {
    return std::string(path.substr(0, afterLastSeparator(path, f)));
}

std::string fileName(std::string_view path, Flavor f) {
    return std::string(path.substr(afterLastSeparator(path, f)));
}

std::string extension(std::string_view path, Flavor f) {
    const std::size_t start = afterLastSeparator(path, f);
    const std::size_t dot = path.rfind('.');
    // rfind searches the whole path, so a dot ahead of the name is rejected here: "a.b/c" has its
    // dot at 1 but its name at 4.
    if (dot == std::string_view::npos || dot < start)
        return {};
    return std::string(path.substr(dot));
}

std::string changeExtension(std::string_view path, std::string_view ext, Flavor f) {
    const std::size_t cut = path.size() - extension(path, f).size();
    std::string out(path.substr(0, cut));
    out += ext;
    return out;
}

std::string nativeSeparators(std::string_view path, Flavor f) {
    std::string out(path);
    if (f == Flavor::Windows)
        for (char &c : out)
            if (c == '/')
                c = '\\';
    return out;
}

std::string asciiLower(std::string_view s) {
    std::string out(s);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool asciiEqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && asciiLower(a) == asciiLower(b);
}

bool isDeviceName(std::string_view fileName) {
    // What Windows compares: the part before the first dot (or ':'), without the
    // blanks at its end.
    std::string_view base = fileName.substr(0, fileName.find_first_of(".:"));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    const std::string lower = asciiLower(base);
    for (const char *device : {"con", "prn", "aux", "nul", "conin$", "conout$"})
        if (lower == device)
            return true;
    if (lower.size() < 4 || (lower.compare(0, 3, "com") != 0 && lower.compare(0, 3, "lpt") != 0))
        return false;
    // The whole rest must match: "com10" leaves "10" and is no device. A superscript digit takes
    // two bytes in UTF-8, hence the string compares.
    const std::string_view number = std::string_view(lower).substr(3);
    return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xc2\xb9" ||
           number == "\xc2\xb2" || number == "\xc2\xb3";
}

} // namespace dg::path
