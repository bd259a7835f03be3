#pragma once

#include <QPainter>
#include <QRect>

namespace coilrun {

// The dialog look: a light grey face, with panels and lines cut into it or standing out
// of it, lit from the top left. Everything is drawn pixel for pixel in VGA colours.

// The panel and line kinds of the dialog templates, with the style numbers they carry
// there.
enum class Shade {
    RecessedPanel = 1,   // a sunken frame; the face inside shows through
    HorizontalDip = 2,   // a groove: dark grey over white
    VerticalDip = 3,     // dark grey left of white
    HorizontalBump = 4,  // a ridge: white over dark grey
    VerticalBump = 5,    // white left of dark grey
};

// The whole dialog: light grey, with a raised edge one pixel wide around it.
void DrawDialogFace(QPainter& painter, const QRect& rect);

// A panel as a one-pixel frame on the rectangle's edge; a line two pixels thick along
// the rectangle's top (horizontal) or left side (vertical), as long as the rectangle.
void DrawShade(QPainter& painter, const QRect& rect, Shade shade);

// A push button's face: a black outline with cut corners, a raised bevel two pixels wide
// and the light grey face; pressed, the bevel sinks to one dark grey line. The default
// button gets a second outline. The caller draws the glyph and the caption, one pixel
// down and right while pressed.
void DrawButtonFace(QPainter& painter, const QRect& rect, bool pressed, bool isDefault);

}  // namespace coilrun
