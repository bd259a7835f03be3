/*
 * Feeds DirectionRepeater lists of polls, each a held direction with a time in milliseconds, and
 * compares the press each one returns; 0 means nothing held or nothing pressed. A list runs
 * through one repeater, so every expectation rests on the polls before it and their order counts.
 */
#include "direction_repeater.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game_clock.h"

namespace coilrun {
namespace {

struct Sample {
    int held;
    std::int64_t nowMs;
    int pressed;
};

void Expect(const std::vector<Sample>& samples) {
    DirectionRepeater repeater;
    for (const Sample& s : samples) {
        EXPECT_EQ(repeater.Update(s.held, s.nowMs), s.pressed)
            << "held " << s.held << " at " << s.nowMs << " ms";
    }
}

TEST(DirectionRepeater, PressesAtOnceThenRepeatsLikeAKeyboard) {
    Expect({{0, 0, 0},
            {kVirtualKeyLeft, 100, kVirtualKeyLeft},
            {kVirtualKeyLeft, 116, 0},
            {kVirtualKeyLeft, 499, 0},
            {kVirtualKeyLeft, 500, kVirtualKeyLeft},  // the first repeat, 400 ms on
            {kVirtualKeyLeft, 559, 0},
            {kVirtualKeyLeft, 560, kVirtualKeyLeft},  // then every 60 ms
            {kVirtualKeyLeft, 620, kVirtualKeyLeft},
            {kVirtualKeyLeft, 685, kVirtualKeyLeft},  // a late poll keeps the cadence
            {kVirtualKeyLeft, 740, kVirtualKeyLeft},
            {0, 750, 0},
            {0, 1200, 0}});
}

TEST(DirectionRepeater, ANewDirectionPressesAtOnceAndWaitsAgain) {
    // Up at 200 waits its own 400 ms and repeats at 600. Pressed again at 620 it would repeat at
    // 1020, so 1000 gives nothing.
    Expect({{kVirtualKeyLeft, 0, kVirtualKeyLeft},
            {kVirtualKeyUp, 200, kVirtualKeyUp},
            {kVirtualKeyUp, 500, 0},
            {kVirtualKeyUp, 600, kVirtualKeyUp},
            {0, 610, 0},
            {kVirtualKeyUp, 620, kVirtualKeyUp},  // pressed again right after letting go
            {kVirtualKeyUp, 1000, 0}});
}

TEST(DirectionRepeater, AStallDropsTheMissedRepeats) {
    // However many repeats fell due since 400, the poll at 2000 gives one press, and the next is
    // due 60 ms after that poll.
    Expect({{kVirtualKeyLeft, 0, kVirtualKeyLeft},
            {kVirtualKeyLeft, 2000, kVirtualKeyLeft},  // polled again only after 2 s
            {kVirtualKeyLeft, 2016, 0},
            {kVirtualKeyLeft, 2059, 0},
            {kVirtualKeyLeft, 2060, kVirtualKeyLeft}});
}

TEST(DirectionRepeater, SeveralUpdatesAtOneTimePressOnce) {
    Expect({{kVirtualKeyLeft, 0, kVirtualKeyLeft},
            {kVirtualKeyLeft, 0, 0},
            {kVirtualKeyLeft, 400, kVirtualKeyLeft},
            {kVirtualKeyLeft, 400, 0}});
}

}  // namespace
}  // namespace coilrun
