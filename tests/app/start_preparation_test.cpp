// The start's load of the system's font configuration: once the program has waited for
// it (or the start ended early), fontconfig's current configuration is loaded, holds what
// fontconfig's own load gives on this machine, and is the one that Qt's later FcInit keeps.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/start_preparation.h"

namespace {

std::vector<std::string> fontFiles(FcConfig *config) {
    std::vector<std::string> files;
    FcFontSet *set = FcConfigGetFonts(config, FcSetSystem);
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char *>(file));
    }
    return files;
}

bool hasCacheFolder(FcConfig *config) {
    FcStrList *folders = FcConfigGetCacheDirs(config);
    const bool has = folders && FcStrListNext(folders);
    if (folders)
        FcStrListDone(folders);
    return has;
}

std::vector<std::string> fontFolders(FcConfig *config) {
    std::vector<std::string> folders;
    FcStrList *list = FcConfigGetFontDirs(config);
    while (FcChar8 *folder = list ? FcStrListNext(list) : nullptr)
        folders.emplace_back(reinterpret_cast<const char *>(folder));
    if (list)
        FcStrListDone(list);
    return folders;
}

// Each test starts without a current configuration and lets go of the one it leaves.
class StartPreparationTest : public ::testing::Test {
protected:
    void SetUp() override { FcConfigSetCurrent(nullptr); }
    void TearDown() override {
        unsetenv("FONTCONFIG_FILE");
        FcConfigSetCurrent(nullptr);
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder);
    }

    // A configuration file of its own (FONTCONFIG_FILE) with one font folder, "before";
    // loadedWhen() then rewrites it to name "after" instead and tells which of the two
    // the current configuration holds: "before" when it was loaded already.
    void useOwnConfiguration() {
        m_folder = std::filesystem::temp_directory_path() / ("start_preparation_test-" + std::to_string(getpid()));
        for (const char *name : {"before", "after", "cache"})
            std::filesystem::create_directories(m_folder / name);
        writeConfiguration("before");
        setenv("FONTCONFIG_FILE", (m_folder / "fonts.conf").c_str(), 1);
    }
    std::string loadedWhen() {
        writeConfiguration("after");
        FcConfig *current = FcConfigReference(nullptr);
        std::string when = "neither";
        for (const std::string &folder : fontFolders(current))
            for (const char *name : {"before", "after"})
                if (std::filesystem::path(folder) == m_folder / name)
                    when = name;
        FcConfigDestroy(current);
        return when;
    }

private:
    void writeConfiguration(const char *fontFolder) {
        std::ofstream(m_folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>"
                                                << (m_folder / fontFolder).string() << "</dir><cachedir>"
                                                << (m_folder / "cache").string() << "</cachedir></fontconfig>\n";
    }
    std::filesystem::path m_folder;
};

} // namespace

TEST_F(StartPreparationTest, LoadsTheConfigurationThatFcInitKeeps) {
    dg::start::Preparation preparation;
    preparation.fontsNeeded();

    FcConfig *loaded = FcConfigReference(nullptr);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(hasCacheFolder(loaded));
    FcConfig *reference = FcInitLoadConfigAndFonts();
    ASSERT_NE(reference, nullptr);
    EXPECT_FALSE(fontFiles(loaded).empty()) << "this machine has no fonts to compare";
    EXPECT_EQ(fontFiles(loaded), fontFiles(reference));
    FcConfigDestroy(reference);

    // Qt's own call finds the load done and keeps it.
    EXPECT_TRUE(FcInit());
    FcConfig *afterQt = FcConfigReference(nullptr);
    EXPECT_EQ(afterQt, loaded);
    FcConfigDestroy(afterQt);
    FcConfigDestroy(loaded);
}

TEST_F(StartPreparationTest, TheConfigurationIsLoadedOnceFontsAreNeeded) {
    useOwnConfiguration();
    dg::start::Preparation preparation;
    preparation.fontsNeeded();
    EXPECT_EQ(loadedWhen(), "before");
}

TEST_F(StartPreparationTest, AStartThatEndsEarlyWaitsForTheLoad) {
    useOwnConfiguration();
    // The application object never came: the preparation ends without being waited for.
    { dg::start::Preparation preparation; }
    EXPECT_EQ(loadedWhen(), "before");
}
