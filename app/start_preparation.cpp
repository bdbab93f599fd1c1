#include "app/start_preparation.h"

#include <QDBusConnection>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace dg::start {

bool loadFontConfiguration() {
    if (const char *debug = std::getenv("FC_DEBUG"); debug && *debug) {
        FcInit();
        return false;
    }
    FcConfig *config = FcConfigCreate();
    // A null name loads the configuration that FcInit loads: FONTCONFIG_FILE, or the
    // system's fonts.conf, with everything it includes. A missing file is reported by
    // FcInit, which then takes over, and so only once.
    bool loaded = config && FcConfigParseAndLoad(config, nullptr, FcFalse);
    if (loaded) {
        FcStrList *cacheFolders = FcConfigGetCacheDirs(config);
        loaded = cacheFolders && FcStrListNext(cacheFolders);
        if (cacheFolders)
            FcStrListDone(cacheFolders);
    }
    loaded = loaded && FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    if (config)
        FcConfigDestroy(config); // the current configuration holds its own reference
    if (!loaded)
        FcInit();
    return loaded;
}

namespace {

// The platform name in a QT_QPA_PLATFORM value or -platform argument: the first of a
// list separated by semicolons, without the options after a colon.
std::string platformName(const std::string &value) {
    const std::string first = value.substr(0, value.find(';'));
    return first.substr(0, first.find(':'));
}

bool isDisplayPlatform(const std::string &name) {
    return name == "xcb" || name.rfind("wayland", 0) == 0;
}

} // namespace

bool accessibilityUsesSessionBus(const StartEnvironment &environment) {
    if (environment.sessionBusAddress.empty() || !environment.accessibilityBusAddress.empty())
        return false;
    // A -platform argument (or --platform) overrides QT_QPA_PLATFORM.
    std::string platform = environment.qpaPlatform;
    const std::vector<std::string> &args = environment.arguments;
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "-platform" || args[i] == "--platform")
            platform = args[i + 1];
    return platform.empty() || isDisplayPlatform(platformName(platform));
}

StartEnvironment currentStartEnvironment(int argc, char **argv) {
    auto value = [](const char *name) {
        const char *v = std::getenv(name);
        return std::string(v ? v : "");
    };
    StartEnvironment e{value("QT_QPA_PLATFORM"), value("DBUS_SESSION_BUS_ADDRESS"), value("AT_SPI_BUS_ADDRESS"), {}};
    for (int i = 0; i < argc; ++i)
        e.arguments.emplace_back(argv[i]);
    return e;
}

Preparation::Preparation(int argc, char **argv) : m_fontsReady(m_fontsLoaded.get_future()) {
    const bool connectBus = accessibilityUsesSessionBus(currentStartEnvironment(argc, argv));
    auto work = [this, connectBus, application = m_application.get_future()]() mutable {
        // Reading the font configuration (a few dozen XML files) is the largest single
        // piece of work before the first window shows.
        loadFontConfiguration();
        m_fontsLoaded.set_value();
        // Qt's accessibility support connects to the session bus when the first
        // control is made, and waits for it; the connection made here is the one it
        // then finds.
        if (connectBus && application.get())
            QDBusConnection::sessionBus();
    };
    try {
        m_thread = std::thread(std::move(work));
    } catch (const std::system_error &) {
        // No thread to be had: the fonts now, the bus when Qt wants it.
        loadFontConfiguration();
        m_fontsLoaded.set_value();
    }
}

Preparation::~Preparation() {
    if (!m_applicationTold)
        m_application.set_value(false); // the start failed before: no bus
    if (m_thread.joinable())
        m_thread.join();
}

bool Preparation::fontsLoaded() const {
    return m_fontsReady.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Preparation::applicationMade() {
    if (!m_applicationTold) {
        m_applicationTold = true;
        m_application.set_value(true);
    }
    m_fontsReady.wait();
}

} // namespace dg::start
