#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>

#include "tile_code.h"

namespace coilrun {

// Every picture the program shows other than the tiles, under the resource names the
// game knows them by.
enum class Picture {
    StatusBar,      // BM_STATUSBAR, 552 x 26
    BorderSide,     // BM_BORDERSIDE, 6 x 6, stretched to the two side strips
    BorderBottom,   // BM_BORDERBOTTOM, 6 x 6, stretched to the bottom strip
    BorderLCorner,  // BM_BORDERLCORNER, 6 x 6
    BorderRCorner,  // BM_BORDERRCORNER, 6 x 6
    Logo,           // bitmap 1111, the About box's title logo, 257 x 132
    Icon,           // IC_COILRUN, 32 x 32 with transparency
    PlayCursor,     // CU_COILRUN, 32 x 32 with transparency
    PaintCursor,    // CU_PAINT, 32 x 32 with transparency
    OkGlyph,        // the green check on the OK button face, 16 x 16
    CancelGlyph,    // the red cross on the Cancel button face, 16 x 16
};
inline constexpr int kPictureCount = 11;

// "BM_STATUSBAR", "IC_COILRUN" and so on.
const char* PictureName(Picture picture);

// The pixel of each cursor picture that is the pointer's position.
inline constexpr QPoint kPlayCursorHotSpot{0, 0};
inline constexpr QPoint kPaintCursorHotSpot{1, 30};

// The icon is drawn at 32 x 32; the larger sizes are that picture blown up by these whole
// factors, pixel for pixel.
inline constexpr std::array<int, 4> kIconScales{1, 2, 4, 8};

// All pictures, read once from the resources compiled into the program. The opaque ones
// stay the 8-bit images their files describe, in the 16 VGA colours; the icon and the
// cursors are ARGB32 with transparency. Building one needs a QGuiApplication (for the
// icon and the cursors); a picture missing from the resources throws std::runtime_error.
class Artwork {
  public:
    Artwork();

    // The 12 x 12 picture for any cell byte: codes 0..33 their own tile, every other byte
    // (Border included, which the game never draws) the unknown tile.
    const QImage& Tile(std::uint8_t code) const;
    // A dark tile with a question mark, for bytes that are no tile code.
    const QImage& UnknownTile() const { return unknownTile_; }
    const QImage& Image(Picture picture) const;
    // IC_COILRUN at 32, 64, 128 and 256 pixels.
    const QIcon& Icon() const { return icon_; }
    const QCursor& PlayCursor() const { return playCursor_; }
    const QCursor& PaintCursor() const { return paintCursor_; }

  private:
    std::array<QImage, kTileCodeCount> tiles_;
    QImage unknownTile_;
    std::array<QImage, kPictureCount> pictures_;
    QIcon icon_;
    QCursor playCursor_;
    QCursor paintCursor_;
};

}  // namespace coilrun
