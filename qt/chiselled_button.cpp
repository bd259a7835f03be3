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

namespace {

// The gap between the glyph and the caption, and the smallest caption, in pixels at scale 1.
// The glyph brings two pixels of face on either side of its own.
constexpr int kGlyphGap = 2;
constexpr int kSmallestCaption = 8;
// The focus frame's line, inside the outline, the default button's ring and the bevel.
constexpr int kFocusInset = 4;

// A dotted frame of squares `scale` wide, every other one inked, along the inside of `frame`.
void DrawFocusFrame(QPainter& painter, const QRect& frame, int scale) {
    const int columns = frame.width() / scale;
    const int rows = frame.height() / scale;
    for (int k = 0; k < columns; k += 2) {
        painter.fillRect(frame.left() + k * scale, frame.top(), scale, scale, Qt::black);
        painter.fillRect(frame.left() + k * scale, frame.top() + (rows - 1) * scale, scale, scale,
                         Qt::black);
    }
    for (int k = 0; k < rows; k += 2) {
        painter.fillRect(frame.left(), frame.top() + k * scale, scale, scale, Qt::black);
        painter.fillRect(frame.left() + (columns - 1) * scale, frame.top() + k * scale, scale,
                         scale, Qt::black);
    }
}

int WidthIn(const QFont& font, const QString& caption, int glyphWidth) {
    return glyphWidth + QFontMetrics(font).horizontalAdvance(caption);
}

}  // namespace

int ChiselledButton::CaptionRoom() const {
    // Inside the focus frame, a pixel clear of it on either side.
    return width() - 2 * (kFocusInset + 2) * scale_;
}

QRect ChiselledButton::FocusFrame() const {
    const int s = scale_;
    return QRect(kFocusInset * s, kFocusInset * s, width() - 2 * kFocusInset * s,
                 height() - 2 * kFocusInset * s);
}

QFont ChiselledButton::CaptionFont() const {
    const QString caption = text().remove(QLatin1Char('&'));
    const int glyphWidth = glyph_ != nullptr ? (glyph_->width() + kGlyphGap) * scale_ : 0;
    QFont fitted = font();
    while (WidthIn(fitted, caption, glyphWidth) > CaptionRoom() && fitted.pixelSize() > 0 &&
           fitted.pixelSize() > kSmallestCaption * scale_) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
    }
    return fitted;
}

int ChiselledButton::CaptionWidth() const {
    const int glyphWidth = glyph_ != nullptr ? (glyph_->width() + kGlyphGap) * scale_ : 0;
    return WidthIn(CaptionFont(), text().remove(QLatin1Char('&')), glyphWidth);
}

void ChiselledButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool pressed = isDown();
    const int s = scale_;
    painter.save();
    painter.scale(s, s);
    DrawButtonFace(painter, QRect(0, 0, width() / s, height() / s), pressed, isDefault());
    painter.restore();
    const int shift = pressed ? s : 0;
    const QFont captionFont = CaptionFont();
    painter.setFont(captionFont);
    const QFontMetrics metrics(captionFont);
    const QString caption = text().remove(QLatin1Char('&'));
    const QSize glyphSize = glyph_ != nullptr ? glyph_->size() * s : QSize();
    const int glyphWidth = glyph_ != nullptr ? glyphSize.width() + kGlyphGap * s : 0;
    const int width = glyphWidth + metrics.horizontalAdvance(caption);
    int x = (this->width() - width) / 2 + shift;
    const int middle = height() / 2 + shift;
    if (glyph_ != nullptr) {
        // Without smooth transformation the glyph grows pixel for pixel.
        painter.drawImage(QRect(QPoint(x, middle - glyphSize.height() / 2), glyphSize), *glyph_);
        x += glyphWidth;
    }
    painter.setPen(isEnabled() ? Qt::black : QColor(0x80, 0x80, 0x80));
    painter.drawText(QRect(x, 0, width, height()).translated(0, shift),
                     Qt::AlignVCenter | Qt::AlignLeft, caption);
    if (hasFocus()) {
        DrawFocusFrame(painter, FocusFrame(), s);
    }
}

}  // namespace coilrun
