#pragma once

#include "screen_layout.h"

namespace coilrun {

// Where the game's window goes on the desktop, in the desktop's pixels. `free` is the part of
// a screen that windows may take (panels left out); `width` and `height` are the window's
// with its frame, and the spot returned is the frame's top-left corner.
struct WindowSpot {
    int x, y;
    bool operator==(const WindowSpot&) const = default;
};

// The middle of `free`, as a first start puts the window; a window larger than `free` keeps
// its top-left corner on it.
WindowSpot CentredOn(const ScreenRect& free, int width, int height);

// `kept`, moved just so far that the whole window lies on `free`: a place remembered from a
// larger screen, or from one no longer attached, still shows the window whole. A window larger
// than `free` keeps its top-left corner on it.
WindowSpot KeptOn(const ScreenRect& free, WindowSpot kept, int width, int height);

// Where a dialog of `width` x `height` goes: at `asked`, the place its template gives it over
// its owner, where all of it shows on `free`; else, rather than pushed against the screen's
// edge, centred over `owner` (the window that opened it), kept on `free`.
WindowSpot PlaceDialog(WindowSpot asked, int width, int height, const ScreenRect& owner,
                       const ScreenRect& free);

// Where the help window goes, and the scale of its text and pictures: beside the game's
// window `game` (frame included) on the side with more room, at the game's scale where at
// least its narrowest width fits there, else at the largest smaller scale that does, never
// wider than it likes and at least as tall as the game; where no scale fits beside, at the right
// edge of `free` over the game, at the game's scale. `frameWidth` and `frameHeight` are what the
// window manager adds; the spot and size are the help window's without them.
struct HelpSpot {
    int x, y, width, height;
    int scale;
    bool beside;
};
inline constexpr int kHelpLikedWidth = 600;  // per scale step: the game's picture fits
inline constexpr int kHelpLikedHeight = 340;
inline constexpr int kHelpNarrowest = 210;
HelpSpot PlaceHelp(const ScreenRect& game, const ScreenRect& free, int frameWidth, int frameHeight,
                   int gameScale);

// The scale a window opens at when none is asked for: the largest whole one at which the
// game takes at most nine tenths of `free`'s width and eight tenths of its height, 1 to 4.
int DefaultScale(const ScreenRect& free);

}  // namespace coilrun
