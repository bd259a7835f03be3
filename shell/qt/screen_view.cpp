#include "screen_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace coilrun {

namespace {

const QRect kPauseButtonPlace(434, 0, 99, 26);

}  // namespace

ScreenView::ScreenView(const QImage& screen, int scale, QWidget* parent)
    : QWidget(parent), screen_(screen), scale_(scale), pauseButton_(QString(), nullptr, this) {
    setFixedSize(screen.width() * scale, screen.height() * scale);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The button never takes the keyboard, so the arrow keys always reach the game.
    pauseButton_.setFocusPolicy(Qt::NoFocus);
    pauseButton_.setGeometry(kPauseButtonPlace.x() * scale, kPauseButtonPlace.y() * scale,
                             kPauseButtonPlace.width() * scale, kPauseButtonPlace.height() * scale);
    QFont font = pauseButton_.font();
    font.setPixelSize(11 * scale);
    font.setBold(true);
    pauseButton_.setFont(font);
}

void ScreenView::ShowArea(const QRect& screenArea) {
    update(screenArea.x() * scale_, screenArea.y() * scale_, screenArea.width() * scale_,
           screenArea.height() * scale_);
}

void ScreenView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Whole screen pixels only: the exposed area is widened to the pixels it touches.
    const QRect area = event->rect();
    const QRect source(area.x() / scale_, area.y() / scale_, area.width() / scale_ + 2,
                       area.height() / scale_ + 2);
    const QRect clipped = source.intersected(screen_.rect());
    painter.drawImage(QRect(clipped.x() * scale_, clipped.y() * scale_, clipped.width() * scale_,
                            clipped.height() * scale_),
                      screen_, clipped);
}

void ScreenView::keyPressEvent(QKeyEvent* event) {
    const int virtualKey = VirtualKeyOf(event->key());
    if (virtualKey == 0 || !onKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    onKey(virtualKey);
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onLeftClick) {
        const QPoint at = event->position().toPoint();
        onLeftClick(at.x() / scale_, at.y() / scale_);
    }
}

bool ScreenView::focusNextPrevChild(bool /*next*/) {
    // Tab means nothing to the game; keep the focus here.
    return false;
}

int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return 'A' + (qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return '0' + (qtKey - Qt::Key_0);
    }
    return 0;
}

}  // namespace coilrun
