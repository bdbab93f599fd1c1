// The last bytes of a process's output.
#include "history/output_tail.h"

#include <gtest/gtest.h>

using dg::history::OutputTail;

TEST(OutputTail, KeepsTheLastBytesWhateverThePiecesAre) {
    OutputTail tail(10);
    tail.add("0123");
    EXPECT_EQ(tail.text(), "0123");
    EXPECT_EQ(tail.dropped(), 0u);
    for (char c = 'a'; c <= 'z'; ++c)
        tail.add(std::string(1, c));
    EXPECT_EQ(tail.text(), "qrstuvwxyz");
    EXPECT_EQ(tail.total(), 30u);
    EXPECT_EQ(tail.dropped(), 20u);
    tail.add(std::string(25, '#') + "end");
    EXPECT_EQ(tail.text(), "#######end");
    EXPECT_EQ(tail.dropped(), 48u);
}

// A huge output costs no more memory than twice the limit.
TEST(OutputTail, StaysBoundedUnderAFlood) {
    OutputTail tail(64 * 1024);
    const std::string piece(4000, 'x');
    for (int i = 0; i < 10000; ++i)
        tail.add(piece);
    EXPECT_EQ(tail.text().size(), 64u * 1024);
    EXPECT_EQ(tail.total(), 40000000u);
}

// A cut inside a character leaves out the character's remains.
TEST(OutputTail, StartsAtAWholeCharacter) {
    OutputTail tail(5);
    tail.add("x\xE2\x82\xAC" "ab"); // x € a b: the cut falls after the euro's first byte
    tail.add("c");
    EXPECT_EQ(tail.text(), "abc");
}
