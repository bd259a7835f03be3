#include "window_place.h"

#include <algorithm>

namespace coilrun {

namespace {

// `at` along one axis, kept within [start, start + room - length], or at `start` when the
// window is the longer.
int WithinRoom(int at, int start, int room, int length) {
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

}  // namespace coilrun
