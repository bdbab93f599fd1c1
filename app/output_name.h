#pragma once
// Rules of the output file chooser.
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace dg {

// The programs a run starts cannot cope with blanks anywhere in the path.
bool hasBlank(std::string_view name);

// The refusal message for a name with a blank; its lines are separated by a lone CR.
std::string blankRefusalMessage(std::string_view name);

// Appends ".esp" unless the name's extension is exactly ".esp" (case-sensitive).
std::string completeEspName(std::string_view name, path::Flavor f = path::nativeFlavor);

} // namespace dg
