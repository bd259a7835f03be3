/*
 * Draws a label's text cut to its box and keeps the tooltip in step with the cut. Drawing and
 * tooltip both ask ShownText(), so they agree. UpdateTip() runs again after a new text, size or
 * font, since each can move the cut.
 */
#include "fitting_label.h"

#include <QEvent>
#include <QPainter>

namespace coilrun {

FittingLabel::FittingLabel(const QString& text, Qt::TextElideMode elide, QWidget* parent)
    : QLabel(text, parent), elide_(elide) {
    setTextFormat(Qt::PlainText);
}

// A plain setText() would draw the new text but leave the old tooltip until the next resize or
// font change.
void FittingLabel::SetWholeText(const QString& text) {
    setText(text);
    UpdateTip();
}

QString FittingLabel::ShownText() const {
    return fontMetrics().elidedText(text(), elide_, contentsRect().width());
}

void FittingLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine,
                     ShownText());
}

void FittingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    UpdateTip();
}

void FittingLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateTip();
    }
}

void FittingLabel::UpdateTip() {
    if (ShownText() == text()) {
        setToolTip(QString());
        return;
    }
    // A tooltip that looks like markup is shown as markup; escaped, the text shows as it is,
    // spaces kept.
    setToolTip(QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(text().toHtmlEscaped()));
}

}  // namespace coilrun
