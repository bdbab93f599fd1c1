// The window's start on a huge page of heap: what it allocates after the preparation
// costs a fault or two instead of one per page, every thread allocates from that heap,
// and the heap's reserve goes back to malloc's default after the start.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/start_heap.h"

namespace {

bool hugePagesOnRequest() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return text.find("[always]") != std::string::npos || text.find("[madvise]") != std::string::npos;
}

// How often the kernel had no huge page to give where one was asked for.
long hugePageFallbacks() {
    std::ifstream stat("/proc/vmstat");
    std::string name;
    long value = 0;
    while (stat >> name >> value)
        if (name == "thp_fault_fallback")
            return value;
    return 0;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The kilobytes on huge pages of the mapping that holds the address.
long hugeKilobytesAt(const void *address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("AnonHugePages:", 0) == 0) {
            return std::stol(line.substr(14));
        }
    }
    return -1;
}

bool onTheHeap(const void *address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("[heap]") == std::string::npos)
            continue;
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && from <= at && at < to)
            return true;
    }
    return false;
}

} // namespace

TEST(StartHeap, TheStartAllocatesOnAHugePage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator replaces malloc";
#endif
    if (!hugePagesOnRequest())
        GTEST_SKIP() << "this kernel gives no huge pages on request";
    char *earlier = static_cast<char *>(std::malloc(1000));
    std::memset(earlier, 0x5a, 1000);

    const long fallbacksBefore = hugePageFallbacks();
    ASSERT_TRUE(dg::start::prepareStartHeap());

    // What a start allocates: a megabyte in small blocks, each written. On ordinary
    // pages that is a fault for each of about 250 pages.
    std::vector<char *> blocks;
    blocks.reserve(1024);
    const long faultsBefore = minorFaults();
    for (int i = 0; i < 1024; ++i) {
        blocks.push_back(static_cast<char *>(std::malloc(1000)));
        std::memset(blocks.back(), i & 0xff, 1000);
    }
    if (hugeKilobytesAt(blocks.front()) == 0 && hugePageFallbacks() > fallbacksBefore)
        GTEST_SKIP() << "the kernel had no free huge page";
    EXPECT_LT(minorFaults() - faultsBefore, 32);
    EXPECT_GT(hugeKilobytesAt(blocks.front()), 0);
    EXPECT_GT(hugeKilobytesAt(blocks.back()), 0);
    // Blocks from before keep their bytes; the new ones do not overlap.
    EXPECT_EQ(std::string(earlier, 1000), std::string(1000, '\x5a'));
    for (int i = 0; i < 1024; ++i)
        EXPECT_EQ(std::string(blocks[i], 1000), std::string(1000, static_cast<char>(i & 0xff))) << i;

    // Another thread allocates from the same heap.
    void *fromThread = nullptr;
    std::thread([&] { fromThread = std::malloc(1000); }).join();
    EXPECT_TRUE(onTheHeap(fromThread));
    std::free(fromThread);

    for (char *block : blocks)
        std::free(block);
    std::free(earlier);

    // After the start, memory freed at the top of the heap goes back to the system
    // again: with the start's 8 MB reserve it would stay.
    dg::start::endStartHeap();
    const auto breakBefore = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::vector<void *> large;
    for (int i = 0; i < 64; ++i)
        large.push_back(std::malloc(100 * 1024));
    for (auto it = large.rbegin(); it != large.rend(); ++it)
        std::free(*it);
    EXPECT_LT(reinterpret_cast<std::uintptr_t>(sbrk(0)), breakBefore);
}
