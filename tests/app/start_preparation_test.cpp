// The start's own load of the system's font configuration, compared with fontconfig's
// own first load (FcInitLoadConfigAndFonts) on this machine's real configuration, and
// its cases that are left to fontconfig; and the choice of connecting to the session
// bus early.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/start_preparation.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

using namespace dg::start;

namespace {

// The loads below replace fontconfig's current configuration; each starts from none.
class FontConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override { FcConfigSetCurrent(nullptr); }
    void TearDown() override {
        unsetenv("FONTCONFIG_FILE");
        unsetenv("FC_DEBUG");
        FcConfigSetCurrent(nullptr);
    }
};

std::string text(const FcChar8 *s) { return s ? reinterpret_cast<const char *>(s) : ""; }

std::vector<std::string> fontFiles(FcConfig *config) {
    std::vector<std::string> files;
    FcFontSet *set = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.push_back(text(file));
    }
    return files;
}

// What a program gets for a request: the chosen file and how it is to be drawn, then
// the families of the fallback list in their order.
std::string answer(FcConfig *config, const char *request) {
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    std::string out;
    if (FcPattern *match = FcFontMatch(config, pattern, &result)) {
        FcChar8 *unparsed = FcNameUnparse(match);
        out = text(unparsed);
        FcStrFree(unparsed);
        FcPatternDestroy(match);
    }
    if (FcFontSet *sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
        for (int i = 0; i < sorted->nfont; ++i) {
            FcChar8 *family = nullptr;
            if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
                out += "|" + text(family);
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    return out;
}

int listedConfigurationFiles(FcConfig *config) {
    FcConfigFileInfoIter it;
    FcConfigFileInfoIterInit(config, &it);
    int n = 0;
    do {
        FcChar8 *name = nullptr, *description = nullptr;
        FcBool enabled;
        if (FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled)) {
            ++n;
            FcStrFree(name);
            FcStrFree(description);
        }
    } while (FcConfigFileInfoIterNext(config, &it));
    return n;
}

} // namespace

TEST_F(FontConfigurationTest, LoadsWhatFontconfigLoadsWithoutReadingTheUnusedTemplates) {
    ASSERT_TRUE(loadFontConfiguration());
    FcConfig *own = FcConfigReference(nullptr);
    ASSERT_NE(own, nullptr);
    FcConfig *reference = FcInitLoadConfigAndFonts();
    ASSERT_NE(reference, nullptr);

    EXPECT_EQ(fontFiles(own), fontFiles(reference));
    EXPECT_FALSE(fontFiles(own).empty()) << "this machine has no fonts to compare";
    // Requests of the window (a family that is not installed, Qt's default family,
    // bold), generic families and a language.
    for (const char *request : {"MS Sans Serif:pixelsize=11", "MS Sans Serif:pixelsize=11:weight=200",
                                "Sans Serif:pointsize=9", "monospace", "serif:italic", "DejaVu Sans:lang=fa"})
        EXPECT_EQ(answer(own, request), answer(reference, request)) << request;
    // fontconfig's own load lists every template of its folder of available
    // configurations as well; the program's own lists only what it loaded.
    EXPECT_LT(listedConfigurationFiles(own), listedConfigurationFiles(reference));

    FcConfigDestroy(reference);
    FcConfigDestroy(own);
}

TEST_F(FontConfigurationTest, CasesThatFontconfigHandlesItselfAreLeftToIt) {
    const dg::test::ScratchFolder scratch;
    const std::filesystem::path folder = scratch.folder();
    const std::string noCacheFolder = (folder / "no-cache-folder.conf").string();
    std::ofstream(noCacheFolder) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>/usr/share/fonts</dir></fontconfig>\n";

    struct Case {
        const char *name;
        std::string file;
        const char *debug;
    };
    for (const Case &c : {Case{"a configuration file that is missing", (folder / "missing.conf").string(), nullptr},
                          Case{"a configuration that names no cache folder", noCacheFolder, nullptr},
                          Case{"FC_DEBUG set", "", "1"}}) {
        FcConfigSetCurrent(nullptr);
        if (!c.file.empty())
            setenv("FONTCONFIG_FILE", c.file.c_str(), 1);
        else
            unsetenv("FONTCONFIG_FILE");
        if (c.debug)
            setenv("FC_DEBUG", c.debug, 1);
        else
            unsetenv("FC_DEBUG");

        EXPECT_FALSE(loadFontConfiguration()) << c.name;
        // fontconfig's own load took over: a current configuration with a cache folder.
        FcConfig *current = FcConfigReference(nullptr);
        ASSERT_NE(current, nullptr) << c.name;
        FcStrList *cacheFolders = FcConfigGetCacheDirs(current);
        EXPECT_NE(FcStrListNext(cacheFolders), nullptr) << c.name;
        FcStrListDone(cacheFolders);
        FcConfigDestroy(current);
    }
}

TEST(SessionBusAtStart, IsConnectedEarlyOnlyWhereQtsAccessibilityUsesIt) {
    const std::string bus = "unix:path=/run/user/1000/bus";
    struct Row {
        const char *name;
        StartEnvironment environment;
        bool expected;
    };
    const Row rows[] = {
        {"default platform, session bus", {"", bus, "", {"prog"}}, true},
        {"xcb", {"xcb", bus, "", {"prog"}}, true},
        {"wayland", {"wayland", bus, "", {"prog"}}, true},
        {"wayland-egl with a fallback list", {"wayland-egl;xcb", bus, "", {"prog"}}, true},
        {"xcb with options", {"xcb:nomitshm", bus, "", {"prog"}}, true},
        {"offscreen", {"offscreen", bus, "", {"prog"}}, false},
        {"minimal", {"minimal", bus, "", {"prog"}}, false},
        {"no session bus", {"", "", "", {"prog"}}, false},
        {"an accessibility bus of its own", {"xcb", bus, "unix:path=/tmp/a11y", {"prog"}}, false},
        {"-platform offscreen over the environment", {"xcb", bus, "", {"prog", "-platform", "offscreen"}}, false},
        {"--platform xcb over offscreen", {"offscreen", bus, "", {"prog", "--platform", "xcb"}}, true},
        {"-platform as the last argument", {"offscreen", bus, "", {"prog", "-platform"}}, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(accessibilityUsesSessionBus(row.environment), row.expected) << row.name;
}

// Whether a thread of this process has the name that Qt gives its D-Bus thread, which
// it starts with the first bus connection.
bool busThreadRuns() {
    for (const auto &task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "QDBusConnection")
            return true;
    }
    return false;
}

// The thread connects the session bus only once the application object is made, however
// long the main thread takes to make it: a connection made before would be made without
// the application, and Qt would take the thread as its main thread.
TEST(SessionBusAtStart, WaitsForTheApplicationObject) {
    // An address where no bus listens: the connection, once tried, fails at once.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/dg-test-session-bus", 1);
    unsetenv("AT_SPI_BUS_ADDRESS");
    ASSERT_FALSE(busThreadRuns());
    {
        char name[] = "dungeon-generator", platformOption[] = "-platform", platform[] = "xcb";
        char *argv[] = {name, platformOption, platform, nullptr};
        dg::start::Preparation preparation(3, argv);
        using dg::test::waitFor;
        ASSERT_TRUE(waitFor([&] { return preparation.fontsLoaded(); }));
        // The main thread is slow to make the application: time enough for a thread that
        // did not wait to connect first.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(busThreadRuns());
        int argc = 1;
        char *appArgv[] = {name, nullptr};
        QCoreApplication app(argc, appArgv);
        preparation.applicationMade();
        EXPECT_TRUE(waitFor(busThreadRuns));
    }
    // The font configuration that the thread loaded goes, as after the other loads.
    FcConfigSetCurrent(nullptr);
}
