#include "status_bar_picture.h"

#include <gtest/gtest.h>

namespace coilrun {
namespace {

TEST(StatusBarPicture, AnIconForEachLifeToComeAndEachValueInItsBox) {
    struct Case {
        int lives;
        std::array<TileCode, 3> icons;
    };
    // The life being played gets no icon and there are three places: 3 lives show two icons, 9
    // show three, 0 and 1 none.
    for (const Case& c : {Case{0, {Empty, Empty, Empty}}, Case{1, {Empty, Empty, Empty}},
                          Case{3, {PlayerRight, PlayerRight, Empty}},
                          Case{9, {PlayerRight, PlayerRight, PlayerRight}}}) {
        const StatusBarPicture picture = StatusBarPictureOf({c.lives, 120, -32768, 10});
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(picture.lives[k].tile, c.icons[k]) << c.lives << " " << k;
            EXPECT_EQ(picture.lives[k].x, kLifeIconX[k]);
        }
        EXPECT_EQ(picture.values[0].text, "120");
        EXPECT_EQ(picture.values[0].colour, 0xFF0000u);
        EXPECT_EQ(picture.values[1].text, "-32768");
        EXPECT_EQ(picture.values[1].box.x, kWorldBox.x);
        EXPECT_EQ(picture.values[2].colour, 0xFFFFFFu);
    }
}

// Seven pixels a character at 13 pixels, in proportion below.
int Proportional(std::string_view text, int pixels) {
    // Multiplying before dividing keeps the whole-number result useful below 13 pixels, where
    // pixels / 13 alone would be 0.
    return static_cast<int>(text.size()) * 7 * pixels / 13;
}

TEST(StatusBarPicture, ANumberTooWideShrinksUntilItFitsButNotBelowTheSmallestSize) {
    EXPECT_EQ(ValueFontPixels("3", kWorldBox, Proportional), kValueFontPixels);
    const int pixels = ValueFontPixels("-32768", kWorldBox, Proportional);
    EXPECT_LT(pixels, kValueFontPixels);
    EXPECT_LE(Proportional("-32768", pixels), ValueRoom(kWorldBox));
    // With the check above, this pins the largest size that fits: one pixel more is already too
    // wide.
    EXPECT_GT(Proportional("-32768", pixels + 1), ValueRoom(kWorldBox));
    EXPECT_EQ(ValueFontPixels(std::string(40, '8'), kWorldBox, Proportional),
              kSmallestValueFontPixels);
}

}  // namespace
}  // namespace coilrun
