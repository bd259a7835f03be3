/*
 * Checks both ways of choosing a whole scale: by asking a predicate scale after scale, and
 * directly from sizes.
 */
#include "scale_fit.h"

#include <gtest/gtest.h>

#include "screen_layout.h"

namespace coilrun {
namespace {

TEST(ScaleFit, TheLargestWholeScaleThatFitsAndNeverBelowOne) {
    const auto screenIn = [](int width, int height) {
        return [=](int scale) {
            return kScreenWidth * scale <= width && kScreenHeight * scale <= height;
        };
    };
    EXPECT_EQ(LargestScaleThatFits(6, screenIn(1920, 1080)), 3);
    EXPECT_EQ(LargestScaleThatFits(2, screenIn(3840, 2160)), 2) << "no more than wanted";
    EXPECT_EQ(LargestScaleThatFits(4, screenIn(300, 200)), 1) << "nothing fits: scale 1";
    EXPECT_EQ(WholeScalesWithin(1920, 1080, kScreenWidth, kScreenHeight), 3);
    // 1080 rows already hold three scales, so of these 2000 it is the width, 1104, that stops at
    // two.
    EXPECT_EQ(WholeScalesWithin(1104, 2000, kScreenWidth, kScreenHeight), 2);
    EXPECT_EQ(WholeScalesWithin(100, 100, kScreenWidth, kScreenHeight), 1);
}

}  // namespace
}  // namespace coilrun
