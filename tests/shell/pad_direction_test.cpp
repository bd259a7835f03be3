#include "pad_direction.h"

#include <gtest/gtest.h>

#include "game_clock.h"

namespace coilrun {
namespace {

constexpr int kLeft = kVirtualKeyLeft;
constexpr int kUp = kVirtualKeyUp;
constexpr int kRight = kVirtualKeyRight;
constexpr int kDown = kVirtualKeyDown;

TEST(PadDirection, TheStickEngagesPastTheDeadZoneAndLetsGoLower) {
    PadDirection pad;
    struct Step {
        int x;
        int held;
    };
    const Step steps[] = {
        {15999, 0},      {16000, kRight}, {10000, kRight},  // held down to the release level
        {9999, 0},       {15000, 0},  // below the engage level again: not held
        {-16000, kLeft}, {-32768, kLeft}, {-10000, kLeft}, {0, 0},
    };
    for (const Step& step : steps) {
        pad.SetStickX(step.x);
        EXPECT_EQ(pad.Held(), step.held) << "x " << step.x;
    }
    pad.SetStickY(-20000);
    EXPECT_EQ(pad.Held(), kUp);
    pad.SetStickY(20000);
    EXPECT_EQ(pad.Held(), kDown);
}

TEST(PadDirection, ADiagonalKeepsItsDirectionUntilTheOtherClearlyLeads) {
    PadDirection pad;
    pad.SetStickX(20000);
    ASSERT_EQ(pad.Held(), kRight);
    pad.SetStickY(23999);
    EXPECT_EQ(pad.Held(), kRight);
    pad.SetStickY(24000);
    EXPECT_EQ(pad.Held(), kDown);
    pad.SetStickY(20000);
    EXPECT_EQ(pad.Held(), kDown);  // now down holds on in turn
    pad.SetStickY(0);
    EXPECT_EQ(pad.Held(), kRight);  // right was still pushed past the engage level
}

TEST(PadDirection, TheDpadWinsAndTheLastButtonPressedCounts) {
    PadDirection pad;
    pad.SetStickX(-30000);
    pad.SetButton(kUp, true);
    EXPECT_EQ(pad.Held(), kUp);
    pad.SetButton(kRight, true);
    EXPECT_EQ(pad.Held(), kRight);
    pad.SetButton(kUp, false);
    pad.SetButton(kUp, true);
    EXPECT_EQ(pad.Held(), kUp);
    pad.SetButton(kUp, false);
    EXPECT_EQ(pad.Held(), kRight);
    pad.SetButton(kRight, false);
    EXPECT_EQ(pad.Held(), kLeft);  // back to the stick
    pad.SetButton(kDown, false);   // a release without a press changes nothing
    EXPECT_EQ(pad.Held(), kLeft);
}

}  // namespace
}  // namespace coilrun
