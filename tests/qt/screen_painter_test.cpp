/*
 * Checks the pixels that ScreenPainter puts on its off-screen image, using the pictures in Artwork
 * as the reference. Each test builds its own painter and calls BeginRepaint first, so that drawing
 * starts from the frame and status bar, then draws cells or status values and reads the result
 * back through Screen(). Positions are written out as pixel numbers rather than computed, so a
 * change to the screen layout has to be made here as well.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <set>
#include <utility>

#include "artwork.h"
#include "screen_painter.h"

namespace coilrun {
namespace {

// The tile's own size sets the area compared, with `at` as its top left corner on the screen. The
// match is exact, so one differing pixel fails it.
bool SameBlock(const QImage& screen, QPoint at, const QImage& tile) {
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            if (screen.pixel(at.x() + x, at.y() + y) != tile.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

TEST(ScreenPainter, CellsLandOnTheirSquaresAndTheRingIsNeverDrawn) {
    const Artwork art;
    ScreenPainter screen(art);
    screen.BeginRepaint();
    // Kept as a value, so the cells drawn next do not alter it; the ring check below compares a
    // second painter against it.
    const QImage before = screen.Screen();
    screen.DrawTile(1, 1, PushBlock);
    screen.DrawTile(45, 27, SnakeBody);
    screen.DrawTile(23, 14, PlayerRight);
    // Cells are 12 pixels apart and cell (1, 1) starts at (6, 26), inside the frame. Column 45,
    // row 27 therefore lands at 6 + 44 * 12 = 534 and 26 + 26 * 12 = 338.
    EXPECT_TRUE(SameBlock(screen.Screen(), {6, 26}, art.Tile(PushBlock)));
    EXPECT_TRUE(SameBlock(screen.Screen(), {534, 338}, art.Tile(SnakeBody)));
    EXPECT_TRUE(SameBlock(screen.Screen(), {270, 182}, art.Tile(PlayerRight)));
    // Border on a cell inside the ring comes out as the unknown tile.
    screen.DrawTile(2, 1, Border);
    EXPECT_TRUE(SameBlock(screen.Screen(), {18, 26}, art.UnknownTile()));

    ScreenPainter ring(art);
    ring.BeginRepaint();
    for (auto [column, row] : {std::pair{0, 5}, {46, 5}, {5, 0}, {5, 28}}) {
        ring.DrawTile(column, row, PushBlock);
    }
    EXPECT_EQ(ring.Screen(), before) << "ring cells lie under the frame and stay undrawn";
}

TEST(ScreenPainter, AWholeRepaintStartsFromTheStatusBarAndTheStretchedFrame) {
    const Artwork art;
    QImage expected(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is compared.
        QPainter painter(&expected);
        painter.drawImage(0, 0, art.Image(Picture::StatusBar));
        // Drawing into a QRect stretches the picture to fill it: 324 is 27 rows of 12, and 540
        // below is 45 columns of 12.
        painter.drawImage(QRect(0, 26, 6, 324), art.Image(Picture::BorderSide));
        painter.drawImage(QRect(546, 26, 6, 324), art.Image(Picture::BorderSide));
        painter.drawImage(QRect(6, 350, 540, 6), art.Image(Picture::BorderBottom));
        painter.drawImage(0, 350, art.Image(Picture::BorderLCorner));
        painter.drawImage(546, 350, art.Image(Picture::BorderRCorner));
    }
    ScreenPainter screen(art);
    screen.BeginRepaint();
    EXPECT_EQ(screen.Screen(), expected);
    // The cells drawn since leave nothing behind in the next repaint.
    screen.DrawTile(1, 1, PushBlock);
    screen.DrawTile(45, 27, static_cast<TileCode>(200));
    screen.DrawStatusBar(StatusBarValues{4, 120, 3, 7});
    screen.BeginRepaint();
    EXPECT_EQ(screen.Screen(), expected);
}

TEST(ScreenPainter, LifeIconsShowOneFewerThanTheLives) {
    const Artwork art;
    struct Case {
        int lives;
        int icons;
    };
    for (Case c : {Case{4, 3}, Case{3, 2}, Case{2, 1}, Case{1, 0}, Case{0, 0}}) {
        ScreenPainter screen(art);
        screen.BeginRepaint();
        screen.DrawStatusBar(StatusBarValues{c.lives, 0, 1, 10});
        int shown = 0;
        // The three icon places are 17 pixels apart.
        for (int x : {22, 39, 56}) {
            shown += SameBlock(screen.Screen(), {x, 7}, art.Tile(PlayerRight)) ? 1 : 0;
        }
        EXPECT_EQ(shown, c.icons) << c.lives << " lives";
    }
}

TEST(ScreenPainter, TheScoreIsRedAndTheOtherValuesWhite) {
    const Artwork art;
    ScreenPainter screen(art);
    screen.BeginRepaint();
    screen.DrawStatusBar(StatusBarValues{4, 8888, 88, 88});
    // Gathers the distinct colours in a box, alpha masked off. Comparing whole sets demands both
    // black and the text colour, and rules out blended shades at the digits' edges.
    auto colours = [&](QRect box) {
        std::set<QRgb> seen;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                seen.insert(screen.Screen().pixel(x, y) & 0xFFFFFF);
            }
        }
        return seen;
    };
    EXPECT_EQ(colours(QRect(138, 5, 78, 15)), (std::set<QRgb>{0x000000, 0xFF0000}));
    EXPECT_EQ(colours(QRect(279, 5, 32, 15)), (std::set<QRgb>{0x000000, 0xFFFFFF}));
    EXPECT_EQ(colours(QRect(382, 5, 40, 15)), (std::set<QRgb>{0x000000, 0xFFFFFF}));
}

// A long number is drawn smaller rather than cut off at the edges of its box.
TEST(ScreenPainter, LongNumbersFitTheirBoxes) {
    const Artwork art;
    ScreenPainter screen(art);
    screen.BeginRepaint();
    // The extremes of a 16-bit value; -32768 is the longest at six characters.
    screen.DrawStatusBar(StatusBarValues{4, -32768, -32768, 32767});
    auto edgesClear = [&](QRect box) {
        for (int y = box.top(); y <= box.bottom(); ++y) {
            // QRect::right() is left + width - 1, so for the score box these are columns 138 and
            // 215.
            for (int x : {box.left(), box.right()}) {
                if ((screen.Screen().pixel(x, y) & 0xFFFFFF) != 0) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(edgesClear(QRect(138, 5, 78, 15))) << "score";
    EXPECT_TRUE(edgesClear(QRect(279, 5, 32, 15))) << "world";
    EXPECT_TRUE(edgesClear(QRect(382, 5, 40, 15))) << "snakes";
}

}  // namespace
}  // namespace coilrun
