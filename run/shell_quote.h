#pragma once
// A command's words as one line for the user's shell, so that pasted into it the line
// runs the same program with the same words and nothing else: POSIX sh on Linux, cmd
// on Windows. Standard library only; both rules build everywhere, so each is tested on
// both systems.
#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"

namespace dg::run {

enum class Shell { Sh, Cmd };

inline constexpr Shell nativeShell = path::nativeFlavor == path::Flavor::Windows ? Shell::Cmd : Shell::Sh;

// sh: every word in single quotes ('\'' for a quote inside), a word of only safe
// characters (letters, digits and -_./=:,+@%) bare.
// cmd: the first word (the program) in double quotes; every other word quoted for the
// program's own splitting of its command line (as CommandLineToArgvW splits it), then
// each of cmd's special characters ( ) % ! ^ " < > & | given a caret, so that cmd
// passes every character on as it stands and expands no variable. Nothing for a
// program path that holds a double quote or a percent sign, or for any word with a
// line break or another control character, which cmd cannot pass on.
std::optional<std::string> shellLine(const std::vector<std::string> &words, Shell shell = nativeShell);

} // namespace dg::run
