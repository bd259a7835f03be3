#include "paint_item_pictures.h"

#include "paint_items.h"

namespace coilrun {

namespace {

constexpr int kSize = 12;
// The bar: six pixels thick through the middle.
constexpr int kBarFirst = 3;
constexpr int kBarLast = 8;

// The wall tiles' own colours.
constexpr QRgb kLit = 0xFFFFFFFF;
constexpr QRgb kFace = 0xFFC0C0C0;
constexpr QRgb kShadow = 0xFF808080;
constexpr QRgb kBlack = 0xFF000000;

bool OnBar(int joins, int x, int y) {
    const auto across = [](int k) { return k >= kBarFirst && k <= kBarLast; };
    if (across(x) && across(y)) {
        return true;
    }
    return (across(x) &&
            ((y < kBarFirst && (joins & kJoinsUp)) || (y > kBarLast && (joins & kJoinsDown)))) ||
           (across(y) &&
            ((x < kBarFirst && (joins & kJoinsLeft)) || (x > kBarLast && (joins & kJoinsRight))));
}

}  // namespace

QImage PaintItemPicture(const Artwork& art, TileCode code) {
    const int joins = WallJoins(code);
    if (joins < 0) {
        return art.Tile(code);
    }
    QImage picture(kSize, kSize, QImage::Format_RGB32);
    picture.fill(kBlack);
    // Lit where the bar meets black above or to the left, shadowed below and to the right;
    // where it runs off the picture it goes on into the next wall, unshaded.
    const auto bar = [joins](int x, int y) {
        return x < 0 || y < 0 || x >= kSize || y >= kSize || OnBar(joins, x, y);
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (!OnBar(joins, x, y)) {
                continue;
            }
            QRgb colour = kFace;
            if (!bar(x + 1, y) || !bar(x, y + 1)) {
                colour = kShadow;
            } else if (!bar(x - 1, y) || !bar(x, y - 1)) {
                colour = kLit;
            }
            picture.setPixel(x, y, colour);
        }
    }
    return picture;
}

}  // namespace coilrun
