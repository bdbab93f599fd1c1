#include "run/temp_file_wait.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using dg::run::TempFileWait;

namespace {

struct Case {
    const char *name;
    int start;
    std::vector<std::pair<int, long>> feed; // count, time in ms
    long overAt;                            // time of the first "over", -1 for never
};

} // namespace

TEST(TempFileWait, EndsOnceTheDeletionIsOverAndNeverWaitsForever) {
    const std::vector<Case> cases = {
        {"only the output is left", 4, {{4, 10}, {1, 20}}, 20},
        {"nothing matches", 0, {{0, 0}}, 0},
        {"deletion settles", 5, {{5, 100}, {3, 200}, {2, 300}, {2, 700}, {2, 800}}, 800},
        {"still deleting", 5, {{4, 100}, {3, 500}, {2, 900}, {2, 1300}, {2, 1400}}, 1400},
        {"batch keeps its files", 3, {{3, 1000}, {3, 2999}, {3, 3000}}, 3000},
        {"files come and go", 3, {{4, 1000}, {4, 3500}, {3, 3600}, {3, 4000}, {3, 6600}}, 6600},
    };
    for (const Case &c : cases) {
        TempFileWait wait(c.start, 0);
        long over = -1;
        for (const auto &[count, at] : c.feed)
            if (wait.over(count, at)) {
                over = at;
                break;
            }
        EXPECT_EQ(over, c.overAt) << c.name;
    }
}

// Where the batch process's end can be seen, it alone ends the wait: not the count,
// however long it stays, nor an end seen before the count that came with it.
TEST(TempFileWait, SeenEndOfTheBatchProcessDecides) {
    struct Step {
        int count;
        long at;
        bool ended;
    };
    const struct {
        const char *name;
        int start;
        std::vector<Step> feed;
        long overAt;
    } cases[] = {
        {"ended before the wait", 3, {{3, 0, true}}, 0},
        {"keeps its files", 3, {{3, 1000, false}, {3, 9000, false}, {3, 9001, true}}, 9001},
        {"only the output left, still running", 4, {{1, 10, false}, {1, 5000, false}, {1, 5002, true}}, 5002},
        {"deletes slowly", 5, {{4, 100, false}, {4, 900, false}, {2, 4000, false}, {2, 4100, true}}, 4100},
    };
    for (const auto &c : cases) {
        TempFileWait wait(c.start, 0, true);
        long over = -1;
        for (const Step &s : c.feed)
            if (wait.over(s.count, s.at, s.ended)) {
                over = s.at;
                break;
            }
        EXPECT_EQ(over, c.overAt) << c.name;
    }
}
