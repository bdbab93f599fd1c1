#include "run/launch_error.h"

#include "platform/wine.h"

namespace dg::run {

static std::string resultText(int resultCode) {
    // The missing blank in "followingresult" and the trailing blanks are part of the
    // texts users know.
    const std::string lead = "gave the followingresult: ";
    switch (resultCode) {
    case 2:
        return lead + "ERROR_FILE_NOT_FOUND";
    case 3:
        return lead + "ERROR_PATH_NOT_FOUND ";
    case 11:
        return lead + "ERROR_BAD_FORMAT ";
    default:
        return lead + "ReturnCode=" + std::to_string(resultCode);
    }
}

std::string launchFailureText(std::string_view command, int resultCode) {
    std::string text = "Executing command:\r\r\"";
    text += command;
    text += "\" \r\r";
    text += resultText(resultCode);
#ifndef _WIN32
    // Only a Windows program started without Wine gives this code here.
    if (resultCode == wine::kNoWine)
        text += "\r\rWine is needed to run a Windows generator. Install Wine (the Debian package "
                "\"wine\") or set WINE to the Wine program.";
#endif
    return text;
}

} // namespace dg::run
