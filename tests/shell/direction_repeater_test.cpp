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

constexpr int kLeft = kVirtualKeyLeft;
constexpr int kUp = kVirtualKeyUp;

TEST(DirectionRepeater, PressesAtOnceThenRepeatsLikeAKeyboard) {
    Expect({{0, 0, 0},
            {kLeft, 100, kLeft},
            {kLeft, 116, 0},
            {kLeft, 499, 0},
            {kLeft, 500, kLeft},  // the first repeat, 400 ms on
            {kLeft, 559, 0},
            {kLeft, 560, kLeft},  // then every 60 ms
            {kLeft, 620, kLeft},
            {kLeft, 685, kLeft},  // a late poll keeps the cadence
            {kLeft, 740, kLeft},
            {0, 750, 0},
            {0, 1200, 0}});
}

TEST(DirectionRepeater, ANewDirectionPressesAtOnceAndWaitsAgain) {
    Expect({{kLeft, 0, kLeft},
            {kUp, 200, kUp},
            {kUp, 500, 0},
            {kUp, 600, kUp},
            {0, 610, 0},
            {kUp, 620, kUp},  // pressed again right after letting go
            {kUp, 1000, 0}});
}

TEST(DirectionRepeater, AStallDropsTheMissedRepeats) {
    Expect({{kLeft, 0, kLeft},
            {kLeft, 2000, kLeft},  // polled again only after 2 s
            {kLeft, 2016, 0},
            {kLeft, 2059, 0},
            {kLeft, 2060, kLeft}});
}

TEST(DirectionRepeater, SeveralUpdatesAtOneTimePressOnce) {
    Expect({{kLeft, 0, kLeft}, {kLeft, 0, 0}, {kLeft, 400, kLeft}, {kLeft, 400, 0}});
}

}  // namespace
}  // namespace coilrun
