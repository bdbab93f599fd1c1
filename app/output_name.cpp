/*
 * Checks and completes a chosen output name as plain text, without touching the disk. The two
 * message functions only build the text for a refusal; the caller decides when to show it.
 */
#include "app/output_name.h"

namespace dg {

bool hasBlank(std::string_view name) { return name.find(' ') != std::string_view::npos; }

bool refusedOutputName(std::string_view name) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative and being
    // refused as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return hasBlank(name);
}

std::string blankRefusalMessage(std::string_view name) {
    std::string text = "The filename you selected (";
    text += name;
    text += ") contains spaces.";
    text += "\r\r";
    text += "Underlying programs cannot cope with spaces in the filename or directory name,";
    text += "\r";
    text += "please enter a valid filename.";
    return text;
}

bool deviceOutputName(std::string_view name, path::Flavor f) {
    // Separators are unified first, so only the last part is tested: C:/out/nul is checked as nul.
    return f == path::Flavor::Windows && path::isDeviceName(path::fileName(path::nativeSeparators(name, f), f));
}

std::string deviceRefusalMessage(std::string_view name) {
    std::string text = "The filename you selected (";
    text += name;
    text += ") is the name of a device.";
    text += "\r\r";
    text += "Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,";
    text += "\r";
    text += "please enter a valid filename.";
    return text;
}

std::string completeEspName(std::string_view name, path::Flavor f) {
    std::string out(name);
    // An unlike extension is kept, not replaced: cave.esm becomes cave.esm.esp, and cave.ESP
    // becomes cave.ESP.esp.
    if (path::extension(name, f) != ".esp")
        out += ".esp";
    return out;
}

} // namespace dg
