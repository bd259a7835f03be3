/*
 * Placement arithmetic on plain rectangles: it asks no screen and moves no window, so a result
 * depends on the arguments alone. One clamp along a single axis does the keeping on screen.
 * Centring and dialogs pass a wanted spot through it on both axes, the help window only its y. For
 * the help window the side is settled first, then the scale, the size and the spot, each from the
 * ones before.
 */
#include "window_place.h"

#include <algorithm>

#include "scale_fit.h"

namespace coilrun {

namespace {

// `at` along one axis, kept within [start, start + room - length], or at `start` when the
// window is the longer.
int WithinRoom(int at, int start, int room, int length) {
    // The outer max has the last word: with start 0, room 800 and length 1000, min gives at most
    // -200 and max lifts that to 0.
    return std::max(start, std::min(at, start + room - length));
}

}  // namespace

WindowSpot CentredOn(const ScreenRect& free, int width, int height) {
    return KeptOn(free, {free.x + (free.width - width) / 2, free.y + (free.height - height) / 2},
                  width, height);
}

WindowSpot KeptOn(const ScreenRect& free, WindowSpot kept, int width, int height) {
    return {WithinRoom(kept.x, free.x, free.width, width),
            WithinRoom(kept.y, free.y, free.height, height)};
}

WindowSpot PlaceDialog(WindowSpot asked, int width, int height, const ScreenRect& owner,
                       const ScreenRect& free) {
    if (KeptOn(free, asked, width, height) == asked) {
        return asked;
    }
    const WindowSpot centred{owner.x + (owner.width - width) / 2,
                             owner.y + (owner.height - height) / 2};
    return KeptOn(free, centred, width, height);
}

HelpSpot PlaceHelp(const ScreenRect& game, const ScreenRect& free, int frameWidth, int frameHeight,
                   int gameScale) {
    const int roomRight = free.x + free.width - (game.x + game.width);
    const int roomLeft = game.x - free.x;
    const bool right = roomRight >= roomLeft;
    // Negative when neither side can hold even the frame; no scale from 1 up fits then.
    const int room = std::max(roomRight, roomLeft) - frameWidth;
    const auto fitsBeside = [room](int scale) { return room >= kHelpNarrowest * scale; };
    // With room 500 and a game scale of 3, 630 is too wide and 420 fits, so the scale is 2.
    const int besideScale = LargestScaleThatFits(gameScale, fitsBeside);
    HelpSpot spot{0, 0, 0, 0, gameScale, fitsBeside(besideScale)};
    if (spot.beside) {
        spot.scale = besideScale;
    }
    spot.height = std::min(kHelpLikedHeight * spot.scale, free.height - frameHeight);
    if (spot.beside) {
        // As tall as the game's window, where it likes less.
        spot.height =
            std::min(std::max(spot.height, game.height - frameHeight), free.height - frameHeight);
        spot.width = std::min(kHelpLikedWidth * spot.scale, room);
        // On the left the frame's width comes off too, so the frame ends where the game begins.
        spot.x = right ? game.x + game.width : game.x - spot.width - frameWidth;
    } else {
        spot.width = std::min(kHelpLikedWidth * spot.scale, free.width - frameWidth);
        spot.x = free.x + free.width - spot.width - frameWidth;
    }
    spot.y = WithinRoom(game.y, free.y, free.height, spot.height + frameHeight);
    return spot;
}

int DefaultScale(const ScreenRect& free) {
    return std::min(
        WholeScalesWithin(free.width * 9 / 10, free.height * 8 / 10, kScreenWidth, kScreenHeight),
        4);
}

}  // namespace coilrun
