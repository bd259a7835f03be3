/*
 * Pins the random stream to fixed values, since tests that start from a chosen state rely on the
 * same draws coming again, and checks how Random(n) turns a draw into 0 to n - 1.
 */
#include <gtest/gtest.h>

#include "random_source.h"
#include "recording_shell.h"

namespace coilrun {
namespace {

TEST(Random, GoldenDrawsFromZero) {
    std::uint32_t s = 0;
    EXPECT_EQ(NextDraw(s), 0);
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(NextDraw(s), 346);
    const std::int16_t rest[] = {130, 10982, 1090, 11656, 7117, 17595, 6415, 22948, 31126, 9004};
    for (std::int16_t expected : rest) {
        EXPECT_EQ(NextDraw(s), expected);
    }
}

TEST(Random, GoldenStatesFromASeed) {
    std::uint32_t s = 12345;
    const std::uint32_t states[] = {1002789326u, 3785644967u, 2863258516u, 3692662181u};
    for (std::uint32_t expected : states) {
        NextDraw(s);
        EXPECT_EQ(s, expected);
    }
}

TEST(Random, SeedKeepsTheLowSixteenBitsOfTheTime) {
    RecordedGame g;
    SeedRandom(g.game, 1'700'000'123);
    // The low sixteen bits of this time are 61819; the bits above them are dropped.
    EXPECT_EQ(g.game.randomState, 1'700'000'123u & 0xFFFFu);
}

// Finds a state whose next draw is r, by stepping the stream from 0.
std::uint32_t StateBeforeDraw(bool (*wanted)(std::int16_t)) {
    std::uint32_t s = 0;
    for (;;) {
        std::uint32_t before = s;
        if (wanted(NextDraw(s))) {
            return before;
        }
    }
}

TEST(Random, SmallRanges) {
    RecordedGame g;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random(g.game, 1), 0);
    }
    // The result is n x draw / 32768, rounded down: 2 x 16383 falls just short of 32768 and gives
    // 0, while 2 x 16384 gives 1. The largest draw, 32767, still gives 26 for n = 27.
    g.game.randomState = StateBeforeDraw([](std::int16_t r) { return r == 16383; });
    EXPECT_EQ(Random(g.game, 2), 0);
    g.game.randomState = StateBeforeDraw([](std::int16_t r) { return r == 16384; });
    EXPECT_EQ(Random(g.game, 2), 1);
    g.game.randomState = StateBeforeDraw([](std::int16_t r) { return r == 32767; });
    EXPECT_EQ(Random(g.game, 27), 26);
}

// Random(1) can only answer 0 but must take its draw too, or later results would shift.
TEST(Random, EachCallTakesExactlyOneDraw) {
    RecordedGame g;
    g.game.randomState = 99;
    std::uint32_t s = 99;
    for (std::int16_t n : {1, 2, 19, 27, 45, 20, 3, 5}) {
        Random(g.game, n);
        NextDraw(s);
        ASSERT_EQ(g.game.randomState, s);
    }
}

}  // namespace
}  // namespace coilrun
