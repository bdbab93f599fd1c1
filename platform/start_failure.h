#pragma once
// What a start that failed means on this system, in the lines that the launch failure
// box (run/launch_error.h) adds where the systems differ: their rules for running a
// file, and Wine on Linux. Standard library only.
#include <string>

#include "platform/translation.h"

namespace dg::proc {

// The lines the box adds under the start's result for a code that tells its cause
// already: on Linux for wine::kNoWine, a Windows program without a Wine to run it.
// Empty for every other code, and on Windows, where that code is the system's own.
std::string startFailureNote(int resultCode, const Translator &t = englishTexts());

// The folder that a start file lies in, as the system reads its path, without the
// separator; empty when the path names none.
std::string startFileFolder(const std::string &file);

// The line for a start refused access (kAccessDenied) to file, which is no folder.
// program: the file is the generator program, which was to be run; else the batch
// file, read by the command interpreter.
std::string accessDeniedLine(const std::string &file, bool program, const Translator &t = englishTexts());

// The line for a file that the system cannot run (kBadFormat), as above.
std::string badFormatLine(const std::string &file, bool program, const Translator &t = englishTexts());

} // namespace dg::proc
