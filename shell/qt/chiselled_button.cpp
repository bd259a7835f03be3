#include "chiselled_button.h"

#include <QPainter>

#include "chiselled_style.h"

namespace coilrun {

ChiselledButton::ChiselledButton(const QString& caption, const QImage* glyph, QWidget* parent)
    : QPushButton(caption, parent), glyph_(glyph) {}

void ChiselledButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const bool pressed = isDown();
    DrawButtonFace(painter, rect(), pressed, isDefault());
    const int shift = pressed ? 1 : 0;
    const QFontMetrics metrics(font());
    const QString caption = text().remove(QLatin1Char('&'));
    const int glyphWidth = glyph_ != nullptr ? glyph_->width() + 4 : 0;
    const int width = glyphWidth + metrics.horizontalAdvance(caption);
    int x = (this->width() - width) / 2 + shift;
    const int middle = height() / 2 + shift;
    if (glyph_ != nullptr) {
        painter.drawImage(x, middle - glyph_->height() / 2, *glyph_);
        x += glyphWidth;
    }
    painter.setPen(isEnabled() ? Qt::black : QColor(0x80, 0x80, 0x80));
    painter.drawText(QRect(x, 0, width, height()).translated(0, shift),
                     Qt::AlignVCenter | Qt::AlignLeft, caption);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(5, 5, -6, -6));
    }
}

}  // namespace coilrun
