/*
 * Checks the built-in pictures by reading their pixels rather than by comparing them with stored
 * copies. The helpers at the top scan an image or pull out one edge of it, and those that judge
 * return an AssertionResult naming the first pixel that is wrong. The tests then go from tiles to
 * the other pictures, the window frame, the wall seams, the desktop icon, the cursors and the
 * button glyphs. They share a single read-only Artwork, so they can run in any order.
 */
#include "artwork.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace coilrun {
namespace {

// These compare equal only to opaque pixels, because a QRgb carries its alpha in the top byte and
// the tests compare the whole value.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kLightGrey = 0xFFC0C0C0;
constexpr QRgb kDarkGrey = 0xFF808080;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Sixteen opaque colours. A half-transparent pixel is therefore never found here, even when its
// red, green and blue match an entry.
const std::set<QRgb> kVgaColours{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// The digits start with alpha, so opaque red prints as ffff0000. Nothing is padded: the same red
// with alpha 0 prints as ff0000.
std::string Hex(QRgb colour) {
    return QString::number(colour, 16).toStdString();
}

// Every pixel a VGA colour, or wholly transparent where that is allowed.
::testing::AssertionResult InVgaColours(const QImage& image, bool transparencyAllowed) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Only alpha 0 is let through, whatever colour lies beneath it. Partial alpha goes on
            // to the lookup and fails there.
            if (transparencyAllowed && qAlpha(pixel) == 0) {
                continue;
            }
            if (kVgaColours.count(pixel) == 0) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is #" << Hex(pixel);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AllOneColour(const QImage& image, const QRect& rect, QRgb colour) {
    // QRect's bottom and right are the last row and column inside it, hence <=. QRect(0, 0, 12,
    // 12) scans 0 to 11 both ways. The rectangle must lie within the image, and an empty one
    // succeeds without reading a pixel.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != colour) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is #" << Hex(image.pixel(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Runs from top to bottom, so an index into the result is a y coordinate, and the index Joins
// reports can be looked up in the picture.
std::vector<QRgb> Column(const QImage& image, int x) {
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        pixels.push_back(image.pixel(x, y));
    }
    return pixels;
}

// The counterpart for horizontal seams, from left to right, so an index is an x coordinate.
std::vector<QRgb> Row(const QImage& image, int y) {
    std::vector<QRgb> pixels;
    for (int x = 0; x < image.width(); ++x) {
        pixels.push_back(image.pixel(x, y));
    }
    return pixels;
}

// The two sides of a seam between pictures match, except perhaps for the pixel at either
// end of it where an inner corner is mitred: there a shadow meets a highlight, and that
// one pixel cannot continue both.
::testing::AssertionResult Joins(const std::vector<QRgb>& a, const std::vector<QRgb>& b) {
    // Below three pixels there is nothing between the two ends, and the loop would report success
    // without comparing anything.
    if (a.size() != b.size() || a.size() < 3) {
        return ::testing::AssertionFailure() << "seams of different lengths";
    }
    // Twelve-pixel tile edges are compared at 1 to 10, six-pixel frame edges at 1 to 4.
    for (std::size_t k = 1; k + 1 < a.size(); ++k) {
        if (a[k] != b[k]) {
            return ::testing::AssertionFailure() << "the seam breaks at " << k;
        }
    }
    return ::testing::AssertionSuccess();
}

class ArtworkTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the artwork is not built again for each
    // test. Art() dereferences the pointer unchecked and may be used only between this call and
    // TearDownTestSuite.
    static void SetUpTestSuite() { art_ = new Artwork(); }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }
    static const Artwork& Art() { return *art_; }

  private:
    static Artwork* art_;
};

Artwork* ArtworkTest::art_ = nullptr;

TEST_F(ArtworkTest, EveryTileIsTwelveSquareInVgaColours) {
    for (int code = 0; code < kTileCodeCount; ++code) {
        const QImage& tile = Art().Tile(static_cast<std::uint8_t>(code));
        // Failures name a tile by its code plus 1000, so code 5 is reported as tile 1005.
        SCOPED_TRACE("tile " + std::to_string(1000 + code));
        EXPECT_EQ(tile.size(), QSize(12, 12));
        EXPECT_EQ(tile.format(), QImage::Format_Indexed8);
        EXPECT_TRUE(InVgaColours(tile, false));
    }
    EXPECT_EQ(Art().UnknownTile().size(), QSize(12, 12));
    EXPECT_TRUE(InVgaColours(Art().UnknownTile(), false));
}

TEST_F(ArtworkTest, EmptyIsSolidBlack) {
    EXPECT_TRUE(AllOneColour(Art().Tile(Empty), QRect(0, 0, 12, 12), kBlack));
}

TEST_F(ArtworkTest, NoTwoTilesAlike) {
    // The unknown tile takes index 0, which shifts the rest by one: picture 6 in a failure message
    // is tile code 5.
    std::vector<const QImage*> pictures{&Art().UnknownTile()};
    for (int code = 0; code < kTileCodeCount; ++code) {
        pictures.push_back(&Art().Tile(static_cast<std::uint8_t>(code)));
    }
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        // Starting at a + 1 compares each pair once and never a picture with itself.
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            // QImage calls two images of different formats unequal even when they look the same,
            // so both are brought to one format to make the colours decide.
            EXPECT_NE(pictures[a]->convertToFormat(QImage::Format_RGB32),
                      pictures[b]->convertToFormat(QImage::Format_RGB32))
                << "pictures " << a << " and " << b;
        }
    }
}

TEST_F(ArtworkTest, EveryByteThatIsNoTileCodeGetsTheUnknownTile) {
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
    // never end.
    for (int value = kTileCodeCount; value <= 255; ++value) {
        // Addresses are compared, not pixels: Tile must hand back the very object UnknownTile
        // does, not a lookalike.
        EXPECT_EQ(&Art().Tile(static_cast<std::uint8_t>(value)), &Art().UnknownTile())
            << "byte " << value;
    }
    // Border is a named value, but it too is expected to have no tile picture of its own.
    EXPECT_EQ(&Art().Tile(Border), &Art().UnknownTile());
}

// What one picture must look like. The transparent flag decides two things: the pixel format
// expected, and whether alpha 0 passes the colour check.
struct PictureSize {
    Picture picture;
    const char* name;
    int width;
    int height;
    bool transparent;
};

TEST_F(ArtworkTest, EveryPictureHasItsSizeAndVgaColours) {
    // The array takes its length from kPictureCount, so a row too many does not compile, and a row
    // too few leaves a zeroed entry with a null name and a size of 0 by 0.
    const std::array<PictureSize, kPictureCount> pictures{{
        {Picture::StatusBar, "BM_STATUSBAR", 552, 26, false},
        {Picture::BorderSide, "BM_BORDERSIDE", 6, 6, false},
        {Picture::BorderBottom, "BM_BORDERBOTTOM", 6, 6, false},
        {Picture::BorderLCorner, "BM_BORDERLCORNER", 6, 6, false},
        {Picture::BorderRCorner, "BM_BORDERRCORNER", 6, 6, false},
        {Picture::Logo, "1111", 257, 132, false},
        {Picture::Icon, "IC_COILRUN", 32, 32, true},
        {Picture::PlayCursor, "CU_COILRUN", 32, 32, true},
        {Picture::PaintCursor, "CU_PAINT", 32, 32, true},
        {Picture::OkGlyph, "OK", 16, 16, false},
        {Picture::CancelGlyph, "CANCEL", 16, 16, false},
        {Picture::SmallIcon, "IC_COILRUN16", 16, 16, true},
        {Picture::MediumIcon, "IC_COILRUN24", 24, 24, true},
    }};
    for (const PictureSize& expected : pictures) {
        SCOPED_TRACE(expected.name);
        const QImage& image = Art().Image(expected.picture);
        EXPECT_STREQ(PictureName(expected.picture), expected.name);
        EXPECT_EQ(image.size(), QSize(expected.width, expected.height));
        EXPECT_EQ(image.format(),
                  expected.transparent ? QImage::Format_ARGB32 : QImage::Format_Indexed8);
        EXPECT_TRUE(InVgaColours(image, expected.transparent));
    }
}

TEST_F(ArtworkTest, StatusBarBoxesAreBlackWhereTheWindowDraws) {
    const QImage& bar = Art().Image(Picture::StatusBar);
    // The life icons' box and the three value boxes.
    for (const QRect& box :
         {QRect(QPoint(18, 5), QPoint(75, 20)), QRect(QPoint(138, 5), QPoint(216, 20)),
          QRect(QPoint(279, 5), QPoint(311, 20)), QRect(QPoint(382, 5), QPoint(422, 20))}) {
        EXPECT_TRUE(AllOneColour(bar, box, kBlack))
            << box.left() << ".." << box.right() << " x " << box.top() << ".." << box.bottom();
    }
}

TEST_F(ArtworkTest, StatusBarHasItsEdgesLabelsAndPauseGrooves) {
    const QImage& bar = Art().Image(Picture::StatusBar);
    EXPECT_TRUE(AllOneColour(bar, QRect(0, 0, 552, 1), kWhite));
    // This edge is checked from x 1 to x 551; the pixel at its left end is left out.
    EXPECT_TRUE(AllOneColour(bar, QRect(1, 25, 551, 1), kDarkGrey));
    // One sample of the bar's face, left of the life icons' box, which starts at x 18.
    EXPECT_EQ(bar.pixel(8, 12), kLightGrey);
    // Lettering on black in front of each value box.
    for (const QRect& label :
         {QRect(QPoint(90, 5), QPoint(137, 20)), QRect(QPoint(230, 5), QPoint(278, 20)),
          QRect(QPoint(323, 5), QPoint(381, 20))}) {
        // Counts pixels that are not black, so the lettering's colour and exact shape are left
        // free. The first label area has 48 x 16 = 768 pixels, of which more than 60 must be lit.
        int lit = 0;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x) {
                lit += bar.pixel(x, y) != kBlack ? 1 : 0;
            }
        }
        EXPECT_GT(lit, 60) << "label at x " << label.left();
    }
    // Each groove is a dark column with a white one to its right. Both run over rows 1 to 24,
    // between the bar's top edge in row 0 and its bottom edge in row 25.
    for (int x : {432, 534}) {
        EXPECT_TRUE(AllOneColour(bar, QRect(x, 1, 1, 24), kDarkGrey)) << x;
        EXPECT_TRUE(AllOneColour(bar, QRect(x + 1, 1, 1, 24), kWhite)) << x + 1;
    }
}

TEST_F(ArtworkTest, FramePiecesJoinIntoOneBevel) {
    const QImage& side = Art().Image(Picture::BorderSide);
    const QImage& bottom = Art().Image(Picture::BorderBottom);
    const QImage& left = Art().Image(Picture::BorderLCorner);
    const QImage& right = Art().Image(Picture::BorderRCorner);
    // The strips are stretched along their length, so each must be the same all along it.
    for (int k = 1; k < 6; ++k) {
        // The side strip is stretched downwards, so its rows must match; the bottom strip is
        // stretched sideways, so its columns must.
        EXPECT_EQ(Row(side, k), Row(side, 0));
        EXPECT_EQ(Column(bottom, k), Column(bottom, 0));
    }
    const std::vector<QRgb> bands = Row(side, 0);
    // Two pixels of each colour account for all six, so no other colour can appear in the strip.
    EXPECT_EQ(std::count(bands.begin(), bands.end(), kWhite), 2);
    EXPECT_EQ(std::count(bands.begin(), bands.end(), kLightGrey), 2);
    EXPECT_EQ(std::count(bands.begin(), bands.end(), kDarkGrey), 2);
    // The bottom strip read downwards has the same bands, in the same order, as the side strip
    // read from left to right.
    EXPECT_EQ(Column(bottom, 0), bands);
    // Each corner continues the side strip above it and the bottom strip beside it.
    EXPECT_TRUE(Joins(Row(left, 0), Row(side, 5)));
    EXPECT_TRUE(Joins(Column(left, 5), Column(bottom, 0)));
    EXPECT_TRUE(Joins(Row(right, 0), Row(side, 5)));
    // The right corner stands at the right end of the bottom strip, so its first column meets the
    // strip's last.
    EXPECT_TRUE(Joins(Column(right, 0), Column(bottom, 5)));
}

// Two wall pieces that meet must show the same pixels on both sides of the seam, so that
// the wall runs on without a break.
TEST_F(ArtworkTest, WallPiecesJoinWithoutASeam) {
    // Tiles grouped by the side on which their wall runs out. A left end is open to the right, and
    // a corner is open on two sides and so appears in two lists: the top left one here and in
    // openBelow.
    const std::array<TileCode, 4> openRight{HorizontalWall, LeftEndWall, BottomLeftCornerWall,
                                            TopLeftCornerWall};
    const std::array<TileCode, 4> openLeft{HorizontalWall, RightEndWall, BottomRightCornerWall,
                                           TopRightCornerWall};
    const std::array<TileCode, 4> openBelow{VerticalWall, TopEndWall, TopRightCornerWall,
                                            TopLeftCornerWall};
    const std::array<TileCode, 4> openAbove{VerticalWall, BottomEndWall, BottomLeftCornerWall,
                                            BottomRightCornerWall};
    for (TileCode a : openRight) {
        for (TileCode b : openLeft) {
            // Column 11 is the last of the left tile and column 0 the first of its right
            // neighbour. All 16 pairings are tried, since a level may set any of them side by
            // side.
            EXPECT_TRUE(Joins(Column(Art().Tile(a), 11), Column(Art().Tile(b), 0)))
                << int{a} << " left of " << int{b};
        }
    }
    for (TileCode a : openBelow) {
        for (TileCode b : openAbove) {
            EXPECT_TRUE(Joins(Row(Art().Tile(a), 11), Row(Art().Tile(b), 0)))
                << int{a} << " above " << int{b};
        }
    }
}

TEST_F(ArtworkTest, IconComesAtEveryDesktopSizeBlownUpPixelForPixel) {
    const QList<QSize> sizes = Art().Icon().availableSizes();
    // Describes how an icon is made from a drawing: cut margin pixels off each side, then turn
    // each remaining pixel into a square of factor by factor. Size 22 is the 24-pixel drawing less
    // its outermost ring, size 48 the same drawing doubled.
    const struct {
        int size;
        Picture drawing;
        int factor;
        int margin;  // drawing pixels cut off each side
    } expected[] = {
        {16, Picture::SmallIcon, 1, 0},  {22, Picture::MediumIcon, 1, 1},
        {24, Picture::MediumIcon, 1, 0}, {32, Picture::Icon, 1, 0},
        {48, Picture::MediumIcon, 2, 0}, {64, Picture::Icon, 2, 0},
        {128, Picture::Icon, 4, 0},      {256, Picture::Icon, 8, 0},
    };
    // The equal count rules out additional sizes, while the loop below finds the expected ones.
    EXPECT_EQ(sizes.size(), std::ssize(expected));
    for (const auto& e : expected) {
        const QImage& drawing = Art().Image(e.drawing);
        // QIcon can shrink a larger picture to answer a request, so a pixmap of the right size
        // does not prove that the size was supplied.
        EXPECT_TRUE(sizes.contains(QSize(e.size, e.size))) << e.size;
        const QImage icon =
            Art().Icon().pixmap(e.size, e.size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(e.size, e.size));
        for (int y = 0; y < e.size; ++y) {
            for (int x = 0; x < e.size; ++x) {
                // Maps an icon pixel back to its source. At size 22, x 21 reads 21 / 1 + 1 = 22;
                // at size 256, x 255 reads 255 / 8 = 31, the drawing's last column. ASSERT stops
                // at the first mismatch, where EXPECT could report 65536 of them.
                ASSERT_EQ(icon.pixel(x, y),
                          drawing.pixel(x / e.factor + e.margin, y / e.factor + e.margin))
                    << e.size << " at " << x << "," << y;
            }
        }
    }
    // The small drawings keep to the big one's outline: a see-through corner, then the frame.
    for (Picture small : {Picture::SmallIcon, Picture::MediumIcon}) {
        const QImage& drawing = Art().Image(small);
        EXPECT_EQ(qAlpha(drawing.pixel(0, 0)), 0);
        EXPECT_EQ(drawing.pixel(1, 1), qRgb(255, 255, 255));
    }
}

TEST_F(ArtworkTest, CursorsPointWithAVisiblePixel) {
    const std::array<std::pair<QPoint, Picture>, 2> cursors{{
        {kPlayCursorHotSpot, Picture::PlayCursor},
        {kPaintCursorHotSpot, Picture::PaintCursor},
    }};
    for (const auto& [hot, picture] : cursors) {
        SCOPED_TRACE(PictureName(picture));
        const QImage& image = Art().Image(picture);
        EXPECT_EQ(image.size(), QSize(32, 32));
        // An assertion, because the next check reads the pixel at the hot spot and needs it to be
        // inside the image.
        ASSERT_TRUE(image.rect().contains(hot));
        EXPECT_EQ(qAlpha(image.pixel(hot)), 255);
        int clear = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                clear += qAlpha(image.pixel(x, y)) == 0 ? 1 : 0;
            }
        }
        // More than 512 of the 1024 pixels must have alpha 0.
        EXPECT_GT(clear, 32 * 32 / 2) << "a cursor is mostly see-through";
    }
}

TEST_F(ArtworkTest, ButtonGlyphsAreAGreenCheckAndARedCross) {
    // Counts exact matches, alpha included, so a shade near the pure colour adds nothing.
    auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += image.pixel(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    };
    const QImage& ok = Art().Image(Picture::OkGlyph);
    const QImage& cancel = Art().Image(Picture::CancelGlyph);
    // Each glyph needs over 20 of its 256 pixels in its own colour and none in the other's, so
    // swapped pictures would fail.
    EXPECT_GT(count(ok, 0xFF00FF00), 20);
    EXPECT_EQ(count(ok, 0xFFFF0000), 0);
    EXPECT_GT(count(cancel, 0xFFFF0000), 20);
    EXPECT_EQ(count(cancel, 0xFF00FF00), 0);
    // They sit on the button face, so their corners are its light grey.
    EXPECT_EQ(ok.pixel(0, 0), kLightGrey);
    EXPECT_EQ(cancel.pixel(0, 0), kLightGrey);
}

}  // namespace
}  // namespace coilrun
