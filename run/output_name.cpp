#include "run/output_name.h"

#include "platform/files.h"

namespace dg {

bool hasBlank(std::string_view name) { return name.find(' ') != std::string_view::npos; }

bool refusedOutputName(std::string_view name) {
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return hasBlank(name);
}

// The chooser's refusal of a name: what is wrong with it, why, and what to do.
static std::string refusalMessage(std::string_view name, std::string_view fault, std::string_view reason) {
    std::string text = "The filename you selected (";
    text += name;
    text += ") ";
    text += fault;
    text += "\r\r";
    text += reason;
    text += "\r";
    text += "please enter a valid filename.";
    return text;
}

std::string blankRefusalMessage(std::string_view name) {
    return refusalMessage(name, "contains spaces.",
                          "Underlying programs cannot cope with spaces in the filename or directory name,");
}

bool deviceOutputName(std::string_view name, path::Flavor f) {
    return f == path::Flavor::Windows && path::isDeviceName(path::fileName(path::nativeSeparators(name, f), f));
}

std::string deviceRefusalMessage(std::string_view name) {
    return refusalMessage(
        name, "is the name of a device.",
        "Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension, for devices,");
}

std::string completeEspName(std::string_view name, path::Flavor f) {
    std::string out(name);
    if (path::extension(name, f) != ".esp")
        out += ".esp";
    return out;
}

bool lacksBaseName(std::string_view name, path::Flavor f) {
    return path::fileName(completeEspName(path::nativeSeparators(name, f), f), f) == ".esp";
}

std::string baseNameRefusalMessage(std::string_view name) {
    return refusalMessage(name, "has no name before its extension.",
                          "The generator names the dungeon's files after the output file's name,");
}

std::string lengthRefusalMessage(std::string_view name) {
    return refusalMessage(name, "is longer than the system allows.",
                          "The system limits the length of a path and of each name in it,");
}

std::string outputNameRefusal(std::string_view name, path::Flavor f) {
    if (refusedOutputName(name))
        return blankRefusalMessage(name);
    if (deviceOutputName(name, f))
        return deviceRefusalMessage(name);
    if (lacksBaseName(name, f))
        return baseNameRefusalMessage(name);
    return {};
}

std::string outputPathRefusal(std::string_view name) {
    std::string refusal = outputNameRefusal(name);
    if (refusal.empty() && !fs::pathFitsSystem(completeEspName(name)))
        refusal = lengthRefusalMessage(name);
    return refusal;
}

} // namespace dg
