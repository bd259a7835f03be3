#include "window_place.h"

#include <gtest/gtest.h>

namespace coilrun {
namespace {

// A 1920 x 1080 screen with a 30-pixel panel along its top.
constexpr ScreenRect kFree{0, 30, 1920, 1050};

TEST(WindowPlace, AFirstStartAndAWayOutOfFullscreenStandInTheMiddle) {
    EXPECT_EQ(CentredOn(kFree, 1114, 778), (WindowSpot{403, 166}));
    // A second screen to the right of the first.
    EXPECT_EQ(CentredOn({1920, 0, 1280, 1024}, 1000, 800), (WindowSpot{2060, 112}));
    // Larger than the free area: its top-left corner stays on it.
    EXPECT_EQ(CentredOn(kFree, 2000, 1200), (WindowSpot{0, 30}));
}

TEST(WindowPlace, AKeptPlaceMovesOnlyAsFarAsTheWindowNeedsToShowWhole) {
    struct Case {
        WindowSpot kept;
        WindowSpot shown;
    };
    for (const Case c : {
             Case{{100, 100}, {100, 100}},    // on the screen: as it was
             Case{{1500, 600}, {806, 302}},   // over the right and bottom edges
             Case{{-300, 0}, {0, 30}},        // left of the screen and under the panel
             Case{{5000, 5000}, {806, 302}},  // from a screen no longer there
             Case{{806, 302}, {806, 302}},    // touching the bottom-right corner
         }) {
        SCOPED_TRACE(testing::Message() << c.kept.x << "," << c.kept.y);
        EXPECT_EQ(KeptOn(kFree, c.kept, 1114, 778), c.shown);
    }
    EXPECT_EQ(KeptOn(kFree, {500, 500}, 2000, 1200), (WindowSpot{0, 30}));
}

}  // namespace
}  // namespace coilrun
