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

TEST(WindowPlace, ADialogThatWouldLeaveTheScreenIsCentredOverItsOwner) {
    // The Load dialog at scale 3, 996 x 1206, over the game at 3 on a 2560 x 1440 screen.
    const ScreenRect screen{0, 0, 2560, 1440};
    const ScreenRect game{450, 145, 1660, 1150};
    EXPECT_EQ(PlaceDialog({550, 327}, 996, 1206, game, screen), (WindowSpot{782, 117}))
        << "centred over the game rather than against the screen's bottom edge";
    // Where its template puts it whole on the screen, it stays there.
    EXPECT_EQ(PlaceDialog({550, 200}, 996, 1206, game, screen), (WindowSpot{550, 200}));
    // Centred over an owner near the edge, it still shows whole.
    EXPECT_EQ(PlaceDialog({2000, 900}, 600, 400, {1900, 800, 600, 600}, screen),
              (WindowSpot{1900, 900}));
}

TEST(WindowPlace, HelpStandsBesideTheGameInTheRoomThereIs) {
    // The game at scale 2 in the middle of 1920 x 1080, 1106 x 769 with its frame: 407 pixels
    // on either side, too few for the help window at 2; at 1 it fills the room on the right.
    const ScreenRect game{407, 155, 1106, 769};
    const ScreenRect screen{0, 0, 1920, 1080};
    const HelpSpot common = PlaceHelp(game, screen, 2, 21, 2);
    EXPECT_TRUE(common.beside);
    EXPECT_EQ(common.scale, 1);
    EXPECT_EQ(common.x, 1513);
    EXPECT_EQ(common.width, 405);
    EXPECT_LE(common.x + common.width + 2, 1920);
    EXPECT_EQ(common.y, 155);
    EXPECT_EQ(common.height, 748) << "as tall as the game";
    // Room for the game's own scale: as wide as it likes, at that scale.
    const HelpSpot roomy = PlaceHelp({100, 100, 1106, 769}, {0, 0, 3840, 2160}, 2, 21, 2);
    EXPECT_TRUE(roomy.beside);
    EXPECT_EQ(roomy.scale, 2);
    EXPECT_EQ(roomy.x, 1206);
    EXPECT_EQ(roomy.width, 1200);
    EXPECT_EQ(roomy.height, 748);
    // More room on the left: there.
    const HelpSpot left = PlaceHelp({1000, 0, 800, 600}, {0, 0, 1920, 1080}, 2, 21, 1);
    EXPECT_TRUE(left.beside);
    EXPECT_EQ(left.x + left.width + 2, 1000);
    // No room on either side at any scale: over the game at the screen's right edge, and
    // kept on the screen below.
    const HelpSpot over = PlaceHelp({0, 900, 1280, 700}, {0, 0, 1280, 1024}, 2, 21, 1);
    EXPECT_FALSE(over.beside);
    EXPECT_EQ(over.scale, 1);
    EXPECT_EQ(over.x + over.width + 2, 1280);
    EXPECT_EQ(over.y + over.height + 21, 1024);
}

TEST(WindowPlace, TheDefaultScaleLeavesRoomAroundTheGame) {
    struct Case {
        ScreenRect free;
        int scale;
    };
    for (const Case c :
         {Case{{0, 0, 1920, 1050}, 2}, Case{{0, 0, 1280, 1024}, 2}, Case{{0, 0, 1024, 768}, 1},
          Case{{0, 0, 2560, 1440}, 3}, Case{{0, 0, 7680, 4320}, 4}, Case{{0, 0, 640, 480}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.free.width << " x " << c.free.height);
        EXPECT_EQ(DefaultScale(c.free), c.scale);
    }
}

}  // namespace
}  // namespace coilrun
