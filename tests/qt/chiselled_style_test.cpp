/*
 * Draws shades, dialog faces and button faces onto a small canvas of one plain colour and samples
 * single pixels to see where light and shadow fall. Samples are taken on an edge, just inside it
 * and just outside it, so a line that is misplaced, too thick or too long shows up as the wrong
 * colour.
 */
#include "chiselled_style.h"

#include <gtest/gtest.h>
#include <QImage>

namespace coilrun {
namespace {

constexpr QRgb kFace = 0xFFC0C0C0;
constexpr QRgb kShadow = 0xFF808080;
constexpr QRgb kHighlight = 0xFFFFFFFF;
// Differs from the other three colours and from black, so finding it means that nothing was
// painted there.
constexpr QRgb kBlue = 0xFF0000FF;

// A blue canvas, so that untouched pixels show.
QImage Drawn(void (*draw)(QPainter&)) {
    // Callers pass lambdas without captures, since only those convert to the plain function
    // pointer taken here.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter painter(&image);
    draw(painter);
    return image;
}

TEST(ChiselledStyleTest, RecessedPanelIsShadowedTopLeftAndLitBottomRight) {
    const QImage image =
        Drawn([](QPainter& p) { DrawShade(p, QRect(5, 5, 20, 10), Shade::RecessedPanel); });
    // The rectangle covers x 5 to 24 and y 5 to 14, so the lit sides are at y 14 and x 24, and x
    // 25 and y 15 are the first pixels outside.
    EXPECT_EQ(image.pixel(10, 5), kShadow);
    EXPECT_EQ(image.pixel(5, 10), kShadow);
    EXPECT_EQ(image.pixel(10, 14), kHighlight);
    EXPECT_EQ(image.pixel(24, 10), kHighlight);
    EXPECT_EQ(image.pixel(10, 10), kBlue) << "the panel's inside shows through";
    EXPECT_EQ(image.pixel(25, 10), kBlue) << "nothing outside the rectangle";
    EXPECT_EQ(image.pixel(10, 15), kBlue);
}

// One shade and the two neighbouring pixels that tell a groove from a ridge: shadow before
// highlight is a groove, the reverse a ridge.
struct LineCase {
    Shade shade;
    QPoint first;   // the pixel on the rectangle's top or left side
    QPoint second;  // the one beside it, inwards
    QRgb firstColour;
    QRgb secondColour;
};

TEST(ChiselledStyleTest, DipLinesAreGroovesAndBumpLinesRidges) {
    const LineCase cases[] = {
        {Shade::HorizontalDip, {10, 5}, {10, 6}, kShadow, kHighlight},
        {Shade::HorizontalBump, {10, 5}, {10, 6}, kHighlight, kShadow},
        {Shade::VerticalDip, {5, 10}, {6, 10}, kShadow, kHighlight},
        {Shade::VerticalBump, {5, 10}, {6, 10}, kHighlight, kShadow},
    };
    for (const LineCase& c : cases) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(kBlue);
        {
            // The inner block destroys the painter, so painting has ended before the pixels are
            // read.
            QPainter painter(&image);
            DrawShade(painter, QRect(5, 5, 20, 20), c.shade);
        }
        SCOPED_TRACE(static_cast<int>(c.shade));
        EXPECT_EQ(image.pixel(c.first), c.firstColour);
        EXPECT_EQ(image.pixel(c.second), c.secondColour);
        EXPECT_EQ(image.pixel(15, 15), kBlue) << "a line is two pixels thick";
        // The horizontal cases sample y 5 and the vertical ones y 10, so the sample point itself
        // gives the direction. The line must then reach pixel 24, the rectangle's last, and stop
        // before 25.
        const bool horizontal = c.first.y() == 5;
        EXPECT_EQ(image.pixel(horizontal ? QPoint(24, 5) : QPoint(5, 24)), c.firstColour)
            << "as long as the rectangle";
        EXPECT_EQ(image.pixel(horizontal ? QPoint(25, 5) : QPoint(5, 25)), kBlue);
    }
}

TEST(ChiselledStyleTest, DialogFaceIsRaisedLightGrey) {
    const QImage image = Drawn([](QPainter& p) { DrawDialogFace(p, QRect(0, 0, 40, 30)); });
    EXPECT_EQ(image.pixel(20, 15), kFace);
    // The samples sit mid-edge, away from the corners where highlight and shadow meet.
    EXPECT_EQ(image.pixel(20, 0), kHighlight);
    EXPECT_EQ(image.pixel(0, 15), kHighlight);
    EXPECT_EQ(image.pixel(20, 29), kShadow);
    EXPECT_EQ(image.pixel(39, 15), kShadow);
}

TEST(ChiselledStyleTest, ButtonSinksWhenPressed) {
    const QImage up =
        Drawn([](QPainter& p) { DrawButtonFace(p, QRect(0, 0, 40, 30), false, false); });
    const QImage down =
        Drawn([](QPainter& p) { DrawButtonFace(p, QRect(0, 0, 40, 30), true, false); });
    // From the edge inwards come the black outline in row 0 and the bevel in row 1; at the bottom
    // the bevel is in row 28, above the outline's row 29.
    EXPECT_EQ(up.pixel(20, 0), 0xFF000000u);
    EXPECT_EQ(up.pixel(0, 0), kBlue) << "the corners are cut";
    EXPECT_EQ(up.pixel(20, 1), kHighlight);
    EXPECT_EQ(up.pixel(20, 28), kShadow);
    EXPECT_EQ(down.pixel(20, 1), kShadow);
    // A pressed button has a shadow at the top but no highlight opposite it: plain face is
    // expected there.
    EXPECT_EQ(down.pixel(20, 28), kFace);
    const QImage byDefault =
        Drawn([](QPainter& p) { DrawButtonFace(p, QRect(0, 0, 40, 30), false, true); });
    // The second outline takes the bevel's row and moves the highlight in from row 1 to row 2.
    EXPECT_EQ(byDefault.pixel(20, 1), 0xFF000000u) << "the default button has a second outline";
    EXPECT_EQ(byDefault.pixel(20, 2), kHighlight);
}

}  // namespace
}  // namespace coilrun
