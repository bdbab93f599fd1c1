// code_page.h on Windows: the ANSI code page of the system (CP_ACP), through UTF-16.
#include "platform/code_page.h"

#include <windows.h>

#include "platform/win_text.h"

namespace dg::ansi {

// Both functions pass through UTF-16 and call the Windows converter twice: first without a buffer
// to learn the length, then into a string of exactly that length. Empty input returns early as
// empty text, because a converter result of 0 means failure here.
std::optional<std::string> toUtf8(std::string_view bytes) {
    if (bytes.empty())
        return std::string();
    const int size = static_cast<int>(bytes.size());
    const int n = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    if (::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n) != n)
        return std::nullopt;
    return win::utf8(wide);
}

std::optional<std::string> fromUtf8(std::string_view text) {
    if (text.empty())
        return std::string();
    const std::wstring wide = win::wide(text);
    // The text had characters, so an empty result can only count as a failed conversion.
    if (wide.empty())
        return std::nullopt;
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS a similar-looking character could be put in without usedDefault
    // being set, and the loss would go unnoticed.
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr,
                                        &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), n, nullptr,
                              &usedDefault) != n ||
        usedDefault)
        return std::nullopt;
    return bytes;
}

} // namespace dg::ansi
