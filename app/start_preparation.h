#pragma once
// The system's font configuration, loaded by fontconfig on a thread of its own while Qt
// loads its plugins and connects to the display. Where the program's fonts do not come
// from fontconfig, or the system has none, the build takes start_preparation_none.cpp:
// the same calls, doing nothing.
#include <thread>

namespace dg::start {

// Starts the load at construction, before the application object is made. Call
// fontsNeeded() once the application object is made, before Qt first uses a font;
// the destructor waits for the load too.
class Preparation {
public:
    Preparation();
    ~Preparation();
    Preparation(const Preparation &) = delete;
    Preparation &operator=(const Preparation &) = delete;

    // Waits for the load: fontconfig's current configuration is loaded then, and Qt's
    // own call to FcInit finds it done.
    void fontsNeeded();

private:
    std::thread m_thread;
};

} // namespace dg::start
