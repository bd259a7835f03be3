#pragma once

#include <QIcon>
#include <QImage>
#include <QPoint>
#include <array>
#include <cstdint>

#include "screen_layout.h"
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
    SmallIcon,      // IC_COILRUN drawn again for 16 x 16, with transparency
    MediumIcon,     // IC_COILRUN drawn again for 24 x 24, with transparency
};
inline constexpr int kPictureCount = 13;

// "BM_STATUSBAR", "IC_COILRUN" and so on.
const char* PictureName(Picture picture);

// The pixel of each cursor picture that is the pointer's position.
inline constexpr QPoint kPlayCursorHotSpot{kPlayCursorHotPixel.x, kPlayCursorHotPixel.y};
inline constexpr QPoint kPaintCursorHotSpot{kPaintCursorHotPixel.x, kPaintCursorHotPixel.y};

// The icon at each size desktops ask for, crisp at every one: one of the three drawings
// blown up by a whole factor, pixel for pixel, and cut to `pixels` about its centre where
// it is larger (22 is the 24-pixel drawing without its outer outline).
struct IconSize {
    int pixels;
    Picture picture;
    int factor;
};
inline constexpr std::array<IconSize, 8> kIconSizes{{
    {16, Picture::SmallIcon, 1},
    {22, Picture::MediumIcon, 1},
    {24, Picture::MediumIcon, 1},
    {32, Picture::Icon, 1},
    {48, Picture::MediumIcon, 2},
    {64, Picture::Icon, 2},
    {128, Picture::Icon, 4},
    {256, Picture::Icon, 8},
}};

// All pictures, read once from the resources compiled into the program. The opaque ones
// stay the 8-bit images their files describe, in the 16 VGA colours; the icon and the
// cursors are ARGB32 with transparency. Building one needs a QGuiApplication (for the
// icon); a picture missing from the resources throws std::runtime_error.
class Artwork {
  public:
    Artwork();

    // The 12 x 12 picture for any cell byte: codes 0..33 their own tile, every other byte
    // (Border included, which the game never draws) the unknown tile.
    const QImage& Tile(std::uint8_t code) const;
    // A dark tile with a question mark, for bytes that are no tile code.
    const QImage& UnknownTile() const { return unknownTile_; }
    const QImage& Image(Picture picture) const;
    // The icon at every size of kIconSizes.
    const QIcon& Icon() const { return icon_; }
    QImage IconImage(const IconSize& size) const;

  private:
    std::array<QImage, kTileCodeCount> tiles_;
    QImage unknownTile_;
    std::array<QImage, kPictureCount> pictures_;
    QIcon icon_;
};

// The picture scaled by a whole factor, each pixel a solid square, no smoothing.
QImage Enlarged(const QImage& image, int factor);

}  // namespace coilrun
