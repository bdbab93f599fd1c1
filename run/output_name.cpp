/*
 * Decides whether the chooser may take an output file name and builds the text that tells the user
 * why not. outputPathRefusal is the widest check: it runs outputNameRefusal, which tries its rules
 * in a fixed order, and adds a length test. An empty result means that the name is accepted, so a
 * refusal must carry some text. The functions share no state.
 */
#include "run/output_name.h"

#include "platform/files.h"

namespace dg {

bool hasBlank(std::string_view name) { return name.find(' ') != std::string_view::npos; }

bool refusedOutputName(std::string_view name) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there, fall
    // below 0x20 and get an accented name refused.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return hasBlank(name);
}

// The chooser's refusal of a name: what is wrong with it, why, and what to do.
static std::string refusalMessage(const std::string &fault, const std::string &reason, const Translator &t) {
    // The reason ends in a comma because the request on the next line finishes its sentence; a new
    // reason has to fit that pattern.
    return fault + "\r\r" + reason + "\r" +
           t.text(DG_TRANSLATE_NOOP("OutputName", "please enter a valid filename."));
}

std::string blankRefusalMessage(std::string_view name, const Translator &t) {
    return refusalMessage(
        t.text(DG_TRANSLATE_NOOP("OutputName", "The filename you selected (%1) contains spaces."), {name}),
        t.text(DG_TRANSLATE_NOOP(
            "OutputName", "Underlying programs cannot cope with spaces in the filename or directory name,")),
        t);
}

bool deviceOutputName(std::string_view name, path::Flavor f) {
    return f == path::Flavor::Windows && path::isDeviceName(path::fileName(path::nativeSeparators(name, f), f));
}

std::string deviceRefusalMessage(std::string_view name, const Translator &t) {
    return refusalMessage(
        t.text(DG_TRANSLATE_NOOP("OutputName", "The filename you selected (%1) is the name of a device."),
               {name}),
        t.text(DG_TRANSLATE_NOOP("OutputName",
                                 "Windows keeps CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, "
                                 "with any extension, for devices,")),
        t);
}

std::string completeEspName(std::string_view name, path::Flavor f) {
    std::string out(name);
    // "cave" becomes "cave.esp", but "cave.ESP" becomes "cave.ESP.esp".
    if (path::extension(name, f) != ".esp")
        out += ".esp";
    return out;
}

bool lacksBaseName(std::string_view name, path::Flavor f) {
    // The name is judged as it will be completed: "maps/" turns into "maps/.esp", whose file name
    // is just ".esp".
    return path::fileName(completeEspName(path::nativeSeparators(name, f), f), f) == ".esp";
}

std::string baseNameRefusalMessage(std::string_view name, const Translator &t) {
    return refusalMessage(
        t.text(DG_TRANSLATE_NOOP("OutputName",
                                 "The filename you selected (%1) has no name before its extension."),
               {name}),
        t.text(DG_TRANSLATE_NOOP("OutputName",
                                 "The generator names the dungeon's files after the output file's name,")),
        t);
}

std::string lengthRefusalMessage(std::string_view name, const Translator &t) {
    return refusalMessage(
        t.text(DG_TRANSLATE_NOOP("OutputName", "The filename you selected (%1) is longer than the system allows."),
               {name}),
        t.text(DG_TRANSLATE_NOOP("OutputName", "The system limits the length of a path and of each name in it,")),
        t);
}

std::string outputNameRefusal(std::string_view name, path::Flavor f, const Translator &t) {
    // This test comes first, so "con .esp" is reported for its blank and not as a device.
    if (refusedOutputName(name))
        return blankRefusalMessage(name, t);
    if (deviceOutputName(name, f))
        return deviceRefusalMessage(name, t);
    if (lacksBaseName(name, f))
        return baseNameRefusalMessage(name, t);
    return {};
}

std::string outputPathRefusal(std::string_view name, const Translator &t) {
    std::string refusal = outputNameRefusal(name, path::nativeFlavor, t);
    // The length is tested with ".esp" added, as that longer path is the one to be made, and an
    // earlier refusal keeps its message.
    if (refusal.empty() && !fs::pathFitsSystem(completeEspName(name)))
        refusal = lengthRefusalMessage(name, t);
    return refusal;
}

} // namespace dg
