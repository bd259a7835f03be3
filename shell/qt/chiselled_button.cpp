/*
 * Paints a push button by hand: the chiselled face first, then glyph and caption centred as one
 * group, then the focus frame. The glyph is only pointed to, so the image must outlive the button.
 */
#include "chiselled_button.h"

#include <QPainter>

#include "chiselled_style.h"

namespace coilrun {

ChiselledButton::ChiselledButton(const QString& caption, const QImage* glyph, QWidget* parent)
    : QPushButton(caption, parent), glyph_(glyph) {}

void ChiselledButton::SetPixelScale(int scale) {
    scale_ = scale;
    update();
}

void ChiselledButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool pressed = isDown();
    const int s = scale_;
    painter.save();
    // The face is drawn in unscaled units and enlarged by the painter; everything after restore()
    // is measured in real pixels.
    painter.scale(s, s);
    DrawButtonFace(painter, QRect(0, 0, width() / s, height() / s), pressed, isDefault());
    painter.restore();
    const int shift = pressed ? s : 0;
    const QFontMetrics metrics(font());
    const QString caption = text().remove(QLatin1Char('&'));
    const QSize glyphSize = glyph_ != nullptr ? glyph_->size() * s : QSize();
    // At scale 2 a 16-pixel glyph takes 32 pixels plus a gap of 8. With a 20-pixel caption on a
    // 100-pixel button the group is 60 wide and starts at 20.
    const int glyphWidth = glyph_ != nullptr ? glyphSize.width() + 4 * s : 0;
    const int width = glyphWidth + metrics.horizontalAdvance(caption);
    int x = (this->width() - width) / 2 + shift;
    const int middle = height() / 2 + shift;
    if (glyph_ != nullptr) {
        // Without smooth transformation the glyph grows pixel for pixel.
        painter.drawImage(QRect(QPoint(x, middle - glyphSize.height() / 2), glyphSize), *glyph_);
        x += glyphWidth;
    }
    painter.setPen(isEnabled() ? Qt::black : QColor(0x80, 0x80, 0x80));
    // x already contains the pressed shift, so only the vertical shift is added here.
    painter.drawText(QRect(x, 0, width, height()).translated(0, shift),
                     Qt::AlignVCenter | Qt::AlignLeft, caption);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, s, Qt::DotLine));
        painter.drawRect(rect().adjusted(5 * s, 5 * s, -6 * s, -6 * s));
    }
}

}  // namespace coilrun
