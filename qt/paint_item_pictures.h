#pragma once

#include <QImage>

#include "artwork.h"
#include "tile_code.h"

namespace coilrun {

// The 12 x 12 picture of a paint item in the menu. A wall piece is drawn as its shape, a bevelled
// bar running from the middle out to each side it joins (a corner an L, an end a stub, a single
// wall a lone square), since the twelve pieces' own tiles look alike at this size; the other
// items are their own tiles.
QImage PaintItemPicture(const Artwork& art, TileCode code);

}  // namespace coilrun
