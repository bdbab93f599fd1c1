#include "app/start_preparation.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace dg::start {

Preparation::Preparation() {
    // Reading the font configuration (a few dozen XML files) is the largest single piece
    // of work before the first window shows.
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to be had: Qt loads the configuration when it first needs it.
    }
}

Preparation::~Preparation() { fontsNeeded(); }

void Preparation::fontsNeeded() {
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace dg::start
