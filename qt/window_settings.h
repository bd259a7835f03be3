#pragma once

#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <optional>

#include "screen_layout.h"

namespace coilrun {

// What the window keeps between runs, in the desktop's settings place: the scale last asked
// for (with --scale or the keys), whether the game was left fullscreen, and where its window
// stood. Nothing of the game's own.
struct KeptWindow {
    int scale = 0;  // 0: none asked for yet
    bool fullscreen = false;
    std::optional<QPoint> place;  // the frame's top-left corner on the desktop
};

KeptWindow ReadKeptWindow(const QSettings& settings);
void KeepWindow(QSettings& settings, const KeptWindow& kept);

// The largest scale up to `wanted` (at least 1) at which the game's screen and the menu bar
// over it, both at that scale, with `frame` (the window's frame and title bar) around them,
// fit into `available`.
int LargestFittingScale(int wanted, QSize available, QSize frame);

inline ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace coilrun
