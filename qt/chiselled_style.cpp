/*
 * Paints dialog faces, panels, grooves and button faces out of filled rectangles one pixel thick.
 * HLine and VLine draw single lines, Bevel joins four of them into a frame, and the public
 * functions choose colours and insets. Coordinates follow QRect, whose right() and bottom() are
 * the last pixels inside: a rectangle 10 wide at 0 has right() 9.
 */
#include "chiselled_style.h"

#include <QColor>

namespace coilrun {
namespace {

const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kOutline(0x00, 0x00, 0x00);

// Both ends are included: 2 to 5 fills four pixels. A reversed range draws nothing, which covers
// rectangles too small for their inset.
void HLine(QPainter& painter, int x0, int x1, int y, const QColor& colour) {
    if (x1 >= x0) {
        painter.fillRect(QRect(x0, y, x1 - x0 + 1, 1), colour);
    }
}

void VLine(QPainter& painter, int x, int y0, int y1, const QColor& colour) {
    if (y1 >= y0) {
        painter.fillRect(QRect(x, y0, 1, y1 - y0 + 1), colour);
    }
}

// Lit edges on the top and left, shadowed ones on the bottom and right, inset by `inset`.
void Bevel(QPainter& painter, const QRect& rect, int inset, const QColor& topLeft,
           const QColor& bottomRight) {
    const QRect r = rect.adjusted(inset, inset, -inset, -inset);
    HLine(painter, r.left(), r.right() - 1, r.top(), topLeft);
    VLine(painter, r.left(), r.top(), r.bottom() - 1, topLeft);
    HLine(painter, r.left(), r.right(), r.bottom(), bottomRight);
    VLine(painter, r.right(), r.top(), r.bottom(), bottomRight);
}

}  // namespace

void DrawDialogFace(QPainter& painter, const QRect& rect) {
    painter.fillRect(rect, kFace);
    Bevel(painter, rect, 0, kHighlight, kShadow);
}

void DrawShade(QPainter& painter, const QRect& rect, Shade shade) {
    switch (shade) {
        case Shade::RecessedPanel:
            // The raised edge's colours swapped make the panel look sunken.
            Bevel(painter, rect, 0, kShadow, kHighlight);
            break;
        case Shade::HorizontalDip:
            // Lines use only the rectangle's length; the second row is drawn at top + 1 even if
            // the rectangle is one pixel high.
            HLine(painter, rect.left(), rect.right(), rect.top(), kShadow);
            HLine(painter, rect.left(), rect.right(), rect.top() + 1, kHighlight);
            break;
        case Shade::VerticalDip:
            VLine(painter, rect.left(), rect.top(), rect.bottom(), kShadow);
            VLine(painter, rect.left() + 1, rect.top(), rect.bottom(), kHighlight);
            break;
        case Shade::HorizontalBump:
            HLine(painter, rect.left(), rect.right(), rect.top(), kHighlight);
            HLine(painter, rect.left(), rect.right(), rect.top() + 1, kShadow);
            break;
        case Shade::VerticalBump:
            VLine(painter, rect.left(), rect.top(), rect.bottom(), kHighlight);
            VLine(painter, rect.left() + 1, rect.top(), rect.bottom(), kShadow);
            break;
    }
}

void DrawButtonFace(QPainter& painter, const QRect& rect, bool pressed, bool isDefault) {
    const QRect r = rect;
    // The outermost pixels are left out of the fill, so the corners keep what was painted there
    // before.
    painter.fillRect(r.adjusted(1, 1, -1, -1), kFace);
    // The outline leaves the four corner pixels out, which rounds the button a little.
    HLine(painter, r.left() + 1, r.right() - 1, r.top(), kOutline);
    HLine(painter, r.left() + 1, r.right() - 1, r.bottom(), kOutline);
    VLine(painter, r.left(), r.top() + 1, r.bottom() - 1, kOutline);
    VLine(painter, r.right(), r.top() + 1, r.bottom() - 1, kOutline);
    // Counts the border pixels already used: 1 for the outline, 2 with the default button's ring.
    int inset = 1;
    if (isDefault) {
        Bevel(painter, r, 1, kOutline, kOutline);
        inset = 2;
    }
    if (pressed) {
        const QRect in = r.adjusted(inset, inset, -inset, -inset);
        HLine(painter, in.left(), in.right(), in.top(), kShadow);
        VLine(painter, in.left(), in.top(), in.bottom(), kShadow);
        // A pressed face has no lit edge, so the raised bevel is skipped.
        return;
    }
    Bevel(painter, r, inset, kHighlight, kShadow);
    // The second ring lies just inside the first; on a default button the two take pixels 2 and 3
    // from the edge.
    Bevel(painter, r, inset + 1, kHighlight, kShadow);
}

}  // namespace coilrun
