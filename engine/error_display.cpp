/*
 * Builds the program title and the error box texts; the exception overload picks the message by
 * error type, then has the plain overload add the full stop.
 */
#include "engine/error_display.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "settings/ini_file.h"

namespace dg {

std::string programTitle(std::string_view programFile) {
    std::string name = path::fileName(programFile);
    name = name.substr(0, name.find('.'));
    // The size check keeps substr(1) from throwing on an empty name, as ".ini" would give.
    if (name.size() > 1)
        name = name.substr(0, 1) + path::asciiLower(std::string_view(name).substr(1));
    return name;
}

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // Compared as unsigned, so a UTF-8 letter's last byte counts as above "."; "?" also gets a
    // stop, "!" and ")" do not.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

std::string errorBoxText(const std::exception &error, const Translator &t) {
    const auto *io = dynamic_cast<const fs::IoError *>(&error);
    const auto *write = dynamic_cast<const ini::IniWriteError *>(&error);
    std::string text = errorBoxText(io      ? io->text(t)
                                    : write ? write->message().text(t)
                                            : std::string(error.what()));
    if (io && !io->reason(t).empty())
        text += "\r" + io->reason(t);
    return text;
}

} // namespace dg
