#pragma once

#include <algorithm>

namespace coilrun {

// The pictures grow by whole scales only, so they stay crisp; these choose the scale.

// The largest whole scale from `wanted` down to 1 at which `fits(scale)` holds; 1 when none
// larger does.
template <typename Fits>
constexpr int LargestScaleThatFits(int wanted, Fits fits) {
    for (int scale = wanted; scale > 1; --scale) {
        if (fits(scale)) {
            return scale;
        }
    }
    return 1;
}

// How many whole times a picture of `width` x `height` goes into a space of `spaceWidth` x
// `spaceHeight` (at least once, even where it does not fit).
constexpr int WholeScalesWithin(int spaceWidth, int spaceHeight, int width, int height) {
    return std::max(1, std::min(spaceWidth / width, spaceHeight / height));
}

}  // namespace coilrun
