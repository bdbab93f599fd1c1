/*
 * Lists the style names of the settings file, one a line, after checking first the arguments and
 * then that the file can be read. A failed check returns at once with a message and kExitUsage,
 * leaving names empty.
 */
#include "cli/style_list.h"

#include "cli/generate_command.h"
#include "engine/qt_text.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

#include <QCoreApplication>

namespace dg::cli {

StyleListing listStyles(const std::vector<std::string> &args, const std::string &programFile) {
    StyleListing listing;
    for (const std::string &arg : args) {
        if (arg == "--help" || arg == "-h") {
            // Does not return yet, so a bad argument after --help is still reported as an error.
            listing.help = true;
            continue;
        }
        const QString quoted = QLatin1Char('\'') + textFromBytes(arg) + QLatin1Char('\'');
        listing.error = bytesFromText(
            arg.rfind("-", 0) == 0 ? QCoreApplication::translate("GenerateCommand", "unknown option %1").arg(quoted)
                                   : QCoreApplication::translate("GenerateCommand", "unexpected argument %1").arg(quoted));
        listing.exitCode = kExitUsage;
        return listing;
    }
    if (listing.help)
        return listing;

    const std::string settingsPath = settings::settingsFilePath(programFile);
    // Asked before the file is parsed, so that a file that cannot be read gives an error and not a
    // list.
    if (std::string problem = settingsFileProblem(settingsPath); !problem.empty()) {
        listing.error = std::move(problem);
        listing.exitCode = kExitUsage;
        return listing;
    }
    // A section name holds no line end (a line of the file ends it), so one name a line
    // cannot be misread.
    for (const std::string &name : settings::styleNames(ini::IniFile(settingsPath)))
        listing.names += name + '\n';
    return listing;
}

} // namespace dg::cli
