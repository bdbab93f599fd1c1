#include "app/start_heap.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__) && defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#define DG_GLIBC_HEAP 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define DG_OTHER_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define DG_OTHER_MALLOC 1
#endif
#endif

namespace dg::start {

#if defined(DG_GLIBC_HEAP) && !defined(DG_OTHER_MALLOC)

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
constexpr std::size_t kReserve = std::size_t(8) << 20;
// malloc's own defaults for the reserve and for the size from which a block gets a
// mapping of its own.
constexpr std::size_t kDefaultReserve = std::size_t(128) << 10;
constexpr std::size_t kDefaultOwnMapping = std::size_t(128) << 10;
// The largest size malloc takes for a block from its heap (half its largest heap).
constexpr std::size_t kLargestHeapBlock = std::size_t(32) << 20;
// What malloc writes before a block it hands out: the block's size.
constexpr std::uintptr_t kBlockHeader = sizeof(std::size_t);

// The block that fills the heap up to the boundary: never freed, and kept here so that
// a leak checker sees it as still in use.
void *g_filler = nullptr;

// Whether the kernel gives huge pages to memory that asks for them: the setting reads
// "[always] madvise never" or "always [madvise] never".
bool hugePagesOnRequest() {
    const int fd = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[64] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    return n > 0 && (std::strstr(text, "[always]") || std::strstr(text, "[madvise]"));
}

std::uintptr_t breakEnd() { return reinterpret_cast<std::uintptr_t>(::sbrk(0)); }

// Where malloc's free top of the heap starts: the break less the top's size.
std::uintptr_t topStart() { return breakEnd() - mallinfo2().keepcost; }

std::uintptr_t roundUp(std::uintptr_t value) { return (value + kHugePage - 1) & ~(kHugePage - 1); }

} // namespace

bool prepareStartHeap() {
    if (!hugePagesOnRequest())
        return false;
    const std::uintptr_t start = topStart();
    const std::uintptr_t end = breakEnd();
    if (start == end || start % 16 != 0)
        return false; // no heap of malloc's at the break

    // Blocks below the size of a mapping of their own come from the top; the reserve
    // makes the next growth of the break 8 MB larger than asked for.
    mallopt(M_TOP_PAD, static_cast<int>(kReserve));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
    bool ready = false;
    // A block of the whole top and a little more grows the break by the reserve. The
    // only memory it writes lies below its end, just past the old break; freed, it
    // goes back into the top.
    const std::size_t growthSize = end - start + 64;
    void *growth = std::malloc(growthSize);
    // The block's place: where malloc hands out the top's first block (after its own
    // two words before it).
    const bool fromTop = reinterpret_cast<std::uintptr_t>(growth) == start + 2 * kBlockHeader;
    std::free(growth);
    if (fromTop) {
        const std::uintptr_t written = start + 2 * kBlockHeader + growthSize;
        // Nothing has been written from the boundary on, so the huge page can be asked
        // for before its first byte is touched (a page touched before would keep the
        // whole 2 MB on ordinary pages).
        const std::uintptr_t boundary = roundUp(written + 64);
        const std::uintptr_t last = breakEnd() & ~(kHugePage - 1);
        if (topStart() == start && last > boundary &&
            ::madvise(reinterpret_cast<void *>(boundary), last - boundary, MADV_HUGEPAGE) == 0) {
            // The filler takes the top up to the boundary; malloc writes the new top's
            // size at the boundary, which is the huge page's first touch.
            g_filler = std::malloc(boundary - start - kBlockHeader);
            ready = g_filler && topStart() == boundary;
        }
    }
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kDefaultOwnMapping));
    if (!ready) {
        mallopt(M_TOP_PAD, static_cast<int>(kDefaultReserve));
        return false;
    }
    // One heap for every thread: the start's own thread allocates from the huge page
    // too, where an arena of its own would fault in each of its pages.
    mallopt(M_ARENA_MAX, 1);
    return true;
}

void endStartHeap() { mallopt(M_TOP_PAD, static_cast<int>(kDefaultReserve)); }

#else

bool prepareStartHeap() { return false; }
void endStartHeap() {}

#endif

} // namespace dg::start
