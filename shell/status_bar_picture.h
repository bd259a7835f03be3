#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen_layout.h"
#include "tile_code.h"
#include "window.h"

namespace coilrun {

// What the status bar shows for its values, the same in every front end: a life icon (the
// player's tile, or an empty cell) in each of three places, and each value box's number in
// its colour. The front end draws it over the status bar's picture.
struct StatusBarPicture {
    struct LifeIcon {
        int x;
        int y;
        TileCode tile;
    };
    struct ValueBox {
        ScreenRect box;
        std::string text;
        std::uint32_t colour;  // 0xRRGGBB, on black
    };
    std::array<LifeIcon, 3> lives;
    std::array<ValueBox, 3> values;  // score, world, snakes
};

StatusBarPicture StatusBarPictureOf(const StatusBarValues& values);

// The numbers are bold, in solid pixels; one too wide for its box is drawn smaller rather
// than cut off, down to the smallest size.
constexpr int kValueFontPixels = 13;
constexpr int kSmallestValueFontPixels = 6;
// The widest a number may be in `box`.
int ValueRoom(const ScreenRect& box);
// The pixel size at which `text` fits `box`, given its width at a pixel size.
int ValueFontPixels(std::string_view text, const ScreenRect& box,
                    const std::function<int(std::string_view text, int pixels)>& width);

}  // namespace coilrun
