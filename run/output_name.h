#pragma once
// Rules of the output file chooser.
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "platform/translation.h"

namespace dg {

// The programs a run starts cannot cope with blanks anywhere in the path.
bool hasBlank(std::string_view name);

// A name the chooser refuses: one with a blank, or with a control character (a line
// break, a tab, ...). A control character is refused like a blank, with the same
// message: no text the user picks may break a line of the settings file, where the
// name's folder is stored.
bool refusedOutputName(std::string_view name);

// The refusal message for a name with a blank; its lines are separated by a lone CR.
std::string blankRefusalMessage(std::string_view name, const Translator &t = englishTexts());

// A name whose file name Windows takes for a device (CON.esp, nul, COM1, "con .esp",
// path::isDeviceName): no file of that name can be made, and a test whether it exists
// would meet the device. Only for the Windows flavour; elsewhere such names are files.
bool deviceOutputName(std::string_view name, path::Flavor f = path::nativeFlavor);

// The refusal message for a device name; its lines are separated by a lone CR.
std::string deviceRefusalMessage(std::string_view name, const Translator &t = englishTexts());

// Appends ".esp" unless the name's extension is exactly ".esp" (case-sensitive).
std::string completeEspName(std::string_view name, path::Flavor f = path::nativeFlavor);

// A name that leaves nothing before the extension once ".esp" is added: a folder alone
// ("maps/", which would make the hidden file "maps/.esp") or ".esp" itself. The
// generator names the dungeon's files after that base name.
bool lacksBaseName(std::string_view name, path::Flavor f = path::nativeFlavor);

// The refusal message for a name without a base name; its lines are separated by a
// lone CR.
std::string baseNameRefusalMessage(std::string_view name, const Translator &t = englishTexts());

// The refusal message for a path that is longer than the system allows, or holds a
// name that is; its lines are separated by a lone CR.
std::string lengthRefusalMessage(std::string_view name, const Translator &t = englishTexts());

// The chooser's refusal of a name, with the message of the first rule it breaks (a
// blank or a control character, a device, no base name); empty when it takes the name.
std::string outputNameRefusal(std::string_view name, path::Flavor f = path::nativeFlavor,
                              const Translator &t = englishTexts());

// The same for a name that this system is to make: also a path (".esp" added) that is
// longer than the system allows, whose folders could only be made in part.
std::string outputPathRefusal(std::string_view name, const Translator &t = englishTexts());

} // namespace dg
