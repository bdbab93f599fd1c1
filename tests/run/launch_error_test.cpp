#include "run/launch_error.h"

#include "platform/wine.h"

#include <gtest/gtest.h>

namespace {

struct LaunchCase {
    int code;
    const char *result;
};

const LaunchCase launchCases[] = {
    {2, "gave the followingresult: ERROR_FILE_NOT_FOUND"},
    {3, "gave the followingresult: ERROR_PATH_NOT_FOUND "},
    {11, "gave the followingresult: ERROR_BAD_FORMAT "},
    {0, "gave the followingresult: ReturnCode=0"},
    {5, "gave the followingresult: ReturnCode=5"},
    {8, "gave the followingresult: ReturnCode=8"},
    {30, "gave the followingresult: ReturnCode=30"},
};

TEST(LaunchFailureText, ResultTexts) {
    for (const LaunchCase &c : launchCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dg::run::launchFailureText("/p/run.bat", c.code),
                  std::string("Executing command:\r\r\"/p/run.bat\" \r\r") + c.result);
    }
}

TEST(LaunchFailureText, CommandWithQuotesShownWhole) {
    const std::string command = "C:\\Gen\\dgen.exe \"Crypt\" 4 \"Crypt Cell\"  -t -nt -l 3" + std::string(500, 'x');
    const std::string text = dg::run::launchFailureText(command, 2);
    EXPECT_EQ(text, "Executing command:\r\r\"" + command + "\" \r\rgave the followingresult: ERROR_FILE_NOT_FOUND");
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

#ifndef _WIN32
// A Windows generator on a machine without Wine: the designed box, and a line that
// says what is missing.
TEST(LaunchFailureText, MissingWineSaysWineIsNeeded) {
    const std::string text = dg::run::launchFailureText("/p/gen.exe \"Crypt\" 4 \"Cell\" ", dg::wine::kNoWine);
    EXPECT_EQ(text, "Executing command:\r\r\"/p/gen.exe \"Crypt\" 4 \"Cell\" \" \r\r"
                    "gave the followingresult: ReturnCode=31\r\r"
                    "Wine is needed to run a Windows generator. Install Wine (the Debian package \"wine\") "
                    "or set WINE to the Wine program.");
}
#endif

} // namespace
