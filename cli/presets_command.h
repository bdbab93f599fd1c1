#pragma once
// Presets on the command line: "generate --preset NAME", whose choices fill in the
// options not given, and "presets", which lists the presets' names. Qt Core for the
// texts' translation.
#include <string>
#include <vector>

#include "cli/generate_command.h"

namespace dg::cli {

// Fills the options that are not given with the choices of the preset the options
// name, from the presets file in the program file's folder. The error for standard
// error when there is no such preset, when it holds a value the option would not take,
// or when its style (used for want of --style) no longer exists; empty when all is well
// (also without --preset).
std::string applyPresetOptions(GenerateOptions &options, const std::string &programFile);

// "presets [--help]": the names on out, one a line, sorted as the Presets window shows
// them; problems on err. Returns the exit status.
int presetsCommand(const std::vector<std::string> &args, const std::string &programFile,
                   CommandLineProgram program, std::string &out, std::string &err);

} // namespace dg::cli
