// The command line's progress lines: one line per change, a phase's counts thinned out.
#include "cli/progress_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using dg::cli::ProgressLines;

// A phase's counts at most every 250 ms; a new kind of text at once, after the count
// held back; nothing twice; nothing for the end's empty text.
TEST(ProgressLines, Throttle) {
    using Lines = std::vector<std::string>;
    ProgressLines p;
    EXPECT_EQ(p.feed("Constructing command...", 0), Lines{"Constructing command..."});
    EXPECT_EQ(p.feed("Creating .TXT files...#0", 1), Lines{"Creating .TXT files...#0"});
    EXPECT_EQ(p.feed("Creating .TXT files...#0", 2), Lines{});
    EXPECT_EQ(p.feed("Creating .TXT files...#1", 10), Lines{});
    EXPECT_EQ(p.feed("Creating .TXT files...#2", 20), Lines{});
    EXPECT_EQ(p.dueAtMs(), 251);
    EXPECT_EQ(p.flush(250), Lines{});
    EXPECT_EQ(p.flush(251), Lines{"Creating .TXT files...#2"});
    EXPECT_EQ(p.dueAtMs(), std::nullopt);
    EXPECT_EQ(p.feed("Creating .TXT files...#3", 300), Lines{});
    EXPECT_EQ(p.feed("Creating .TXT files...#4", 501), Lines{"Creating .TXT files...#4"});
    EXPECT_EQ(p.feed("Creating .TXT files...#5", 502), Lines{});
    EXPECT_EQ(p.feed("Creating files...", 503), (Lines{"Creating .TXT files...#5", "Creating files..."}));
    EXPECT_EQ(p.feed("Aborting...", 504), Lines{"Aborting..."});
    EXPECT_EQ(p.feed("Creating .ESP files...#0", 505), Lines{"Creating .ESP files...#0"});
    EXPECT_EQ(p.feed("Creating .ESP files...#1", 506), Lines{});
    EXPECT_EQ(p.feed("Creating .ESP files...#0", 507), Lines{}); // back to the last shown: nothing held
    EXPECT_EQ(p.flush(2000, true), Lines{});
    EXPECT_EQ(p.feed("", 508), Lines{});
}
