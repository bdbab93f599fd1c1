#pragma once
// Path rules of the program. On Windows a folder part runs up to and including
// the last '\' or ':'; on Linux up to and including the last '/'. Folders keep
// their trailing separator. Every function takes the flavour so both sets can be
// tested on any platform.
#include <string>
#include <string_view>

namespace dg::path {

enum class Flavor { Windows, Posix };

#ifdef _WIN32
inline constexpr Flavor nativeFlavor = Flavor::Windows;
#else
inline constexpr Flavor nativeFlavor = Flavor::Posix;
#endif

// True for a character that ends a folder part: '\' and ':' on Windows, '/' on Posix.
bool isSeparator(char c, Flavor f = nativeFlavor);
// The separator that joins a folder and a name: '\' on Windows, '/' on Posix.
char separator(Flavor f = nativeFlavor);

// Everything up to and including the last separator; empty when there is none.
std::string folderPart(std::string_view path, Flavor f = nativeFlavor);
// Everything after the last separator.
std::string fileName(std::string_view path, Flavor f = nativeFlavor);
// From the file name's last '.' to the end; empty when the file name has no dot.
// A dot in a folder name is no extension.
std::string extension(std::string_view path, Flavor f = nativeFlavor);
// Replaces the extension, or appends ext when there is none.
std::string changeExtension(std::string_view path, std::string_view ext, Flavor f = nativeFlavor);

// The path with the platform's own separators: on Windows every '/' becomes '\'
// (Qt hands out paths with '/' there, but the folder rules above split at '\' and
// ':' only); on Posix the path stays as it is. The windows convert every path they
// hand to the core with it.
std::string nativeSeparators(std::string_view path, Flavor f = nativeFlavor);

// Folds only the letters A to Z; every other byte stays.
std::string asciiLower(std::string_view s);
// Compares without regard to the case of A to Z.
bool asciiEqualNoCase(std::string_view a, std::string_view b);

// True when Windows takes a file name (no folder part) for a device in every folder:
// CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to COM9 and LPT0 to LPT9 (also with a
// superscript 1, 2 or 3), in any letter case, alone or before an extension, with
// blanks before the dot ("con .esp") or dots and blanks at the end ("nul. ").
bool isDeviceName(std::string_view fileName);

} // namespace dg::path
