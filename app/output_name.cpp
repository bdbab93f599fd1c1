#include "app/output_name.h"

namespace dg {

bool hasBlank(std::string_view name) { return name.find(' ') != std::string_view::npos; }

bool refusedOutputName(std::string_view name) {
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

std::string completeEspName(std::string_view name, path::Flavor f) {
    std::string out(name);
    if (path::extension(name, f) != ".esp")
        out += ".esp";
    return out;
}

} // namespace dg
