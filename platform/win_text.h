#pragma once
// The program's text is UTF-8; Windows' file, folder and process functions take
// UTF-16 in their wide (W) forms. Windows builds only.
#include <string>
#include <string_view>

#include <windows.h>

namespace dg::win {

// UTF-8 to UTF-16. Text that is not valid UTF-8 (a path from a file that the program
// of old wrote in the ANSI code page) is read in the ANSI code page instead, so such
// a file keeps naming what it named.
inline std::wstring wide(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    UINT codePage = CP_UTF8;
    int n = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (n <= 0) {
        codePage = CP_ACP;
        n = ::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
        if (n <= 0)
            return {};
    }
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0, text.data(), size,
                          out.data(), n);
    return out;
}

// UTF-16 to UTF-8.
inline std::string utf8(std::wstring_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace dg::win
