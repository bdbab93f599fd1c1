#pragma once
// The program's text is UTF-8; Windows' file, folder and process functions take
// UTF-16 in their wide (W) forms. Windows builds only.
#include <string>
#include <string_view>

#include <windows.h>

namespace dg::win {

// UTF-8 to UTF-16. Every text of the program is UTF-8: values of files that a program
// of old wrote in the ANSI code page are made UTF-8 one by one as they are read
// (text/text_encoding.h), never here, where a path may join such a value to a folder.
// A byte that is no UTF-8 becomes U+FFFD.
inline std::wstring wide(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), n);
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
