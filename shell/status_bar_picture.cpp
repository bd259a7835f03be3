#include "status_bar_picture.h"

namespace coilrun {

namespace {

// Room left at each side of a box.
constexpr int kValueMargin = 1;

}  // namespace

StatusBarPicture StatusBarPictureOf(const StatusBarValues& values) {
    StatusBarPicture picture;
    for (std::size_t k = 0; k < kLifeIconX.size(); ++k) {
        // The life being played is not shown: an icon for each one still to come.
        const bool shown = static_cast<int>(k) + 1 < values.lives;
        picture.lives[k] = {kLifeIconX[k], kLifeIconY, shown ? PlayerRight : Empty};
    }
    picture.values = {{
        {kScoreBox, std::to_string(values.score), 0xFF0000},
        {kWorldBox, std::to_string(values.world), 0xFFFFFF},
        {kSnakesBox, std::to_string(values.snakes), 0xFFFFFF},
    }};
    return picture;
}

int ValueRoom(const ScreenRect& box) {
    return box.width - 2 * kValueMargin;
}

int ValueFontPixels(std::string_view text, const ScreenRect& box,
                    const std::function<int(std::string_view text, int pixels)>& width) {
    int pixels = kValueFontPixels;
    while (pixels > kSmallestValueFontPixels && width(text, pixels) > ValueRoom(box)) {
        --pixels;
    }
    return pixels;
}

}  // namespace coilrun
