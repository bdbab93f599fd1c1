// The command line's stop requests on POSIX: SIGINT and SIGTERM are caught while a
// StopRequests lives, wake its descriptor and are counted; afterwards the signals are
// handled as before.
#include "platform/console.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

namespace {

bool readable(std::intptr_t fd) {
    pollfd p{static_cast<int>(fd), POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

} // namespace

TEST(StopRequests, SignalsWakeTheHandleAndAreCounted) {
    dg::console::StopRequests stops;
    ASSERT_TRUE(stops.catching());
    EXPECT_FALSE(readable(stops.waitHandle()));
    EXPECT_EQ(stops.take(), 0);
    ASSERT_EQ(::raise(SIGINT), 0); // the process goes on
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(readable(stops.waitHandle()));
    EXPECT_EQ(stops.take(), 2);
    EXPECT_FALSE(readable(stops.waitHandle()));
    EXPECT_EQ(stops.take(), 0);
}

TEST(StopRequests, TheHandlersBeforeComeBack) {
    ASSERT_NE(std::signal(SIGINT, SIG_IGN), SIG_ERR);
    ASSERT_NE(std::signal(SIGTERM, SIG_IGN), SIG_ERR);
    {
        dg::console::StopRequests stops;
        ASSERT_TRUE(stops.catching());
        dg::console::StopRequests second; // one at a time: the second catches nothing
        EXPECT_FALSE(second.catching());
        EXPECT_EQ(second.take(), 0);
        ::raise(SIGINT);
        EXPECT_EQ(stops.take(), 1);
    }
    struct sigaction now {};
    ::sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // A new one catches again.
    dg::console::StopRequests again;
    EXPECT_TRUE(again.catching());
}

TEST(StopRequests, NothingToAttachToOnPosix) { EXPECT_TRUE(dg::console::attachParentConsole()); }
