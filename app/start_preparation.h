#pragma once
// What the first window needs from the system, fetched on a thread of its own while Qt
// loads its plugins and connects to the display (Linux): the system's font
// configuration, and the session bus connection of Qt's accessibility support.
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace dg::start {

// Loads the system's font configuration and makes it fontconfig's current one, as
// fontconfig's own first load (FcInit) does, less one step: FcInit also reads every
// template in fontconfig's folder of available configurations, enabled or not, only
// to list them for configuration tools; nothing in the program asks for that list.
// Leaves the load to FcInit, and returns false, where FcInit would do more than load
// the files: a configuration that does not load (FcInit falls back to a built-in one),
// one that names no cache folder (FcInit adds its default ones), or FC_DEBUG set.
bool loadFontConfiguration();

// Where the program starts: the values of QT_QPA_PLATFORM, DBUS_SESSION_BUS_ADDRESS and
// AT_SPI_BUS_ADDRESS (empty when unset) and the program's arguments.
struct StartEnvironment {
    std::string qpaPlatform;
    std::string sessionBusAddress;
    std::string accessibilityBusAddress;
    std::vector<std::string> arguments;
};

// Whether Qt's accessibility support will connect to the session bus when the first
// control is made: on the X11 (xcb) and Wayland platforms, which Qt picks when neither
// QT_QPA_PLATFORM nor a -platform argument names another, with a session bus address
// set and no accessibility bus address, which Qt would use instead of asking the
// session bus for it.
bool accessibilityUsesSessionBus(const StartEnvironment &environment);

// The environment of this process and its arguments.
StartEnvironment currentStartEnvironment(int argc, char **argv);

// Starts the work at construction, before the application object is made. Call
// applicationMade() once it is made, before Qt first uses a font; the destructor waits
// for the rest.
class Preparation {
public:
    Preparation(int argc, char **argv);
    ~Preparation();
    Preparation(const Preparation &) = delete;
    Preparation &operator=(const Preparation &) = delete;

    // The thread connects the bus only from now on: a connection made before the
    // application object would be made without it, and Qt takes the first thread
    // that uses it as its main thread. Then waits for the fonts.
    void applicationMade();

    // Whether the fonts are loaded, without waiting for them.
    bool fontsLoaded() const;

private:
    std::promise<void> m_fontsLoaded;
    std::future<void> m_fontsReady;
    std::promise<bool> m_application; // true: made; false: never will be
    bool m_applicationTold = false;
    std::thread m_thread;
};

} // namespace dg::start
