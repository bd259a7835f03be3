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

}  // namespace coilrun
