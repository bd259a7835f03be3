#include "screen_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "screen_painter.h"

namespace coilrun {

ScreenView::ScreenView(const QImage& screen, int scale, QWidget* parent)
    : QWidget(parent), screen_(screen), pauseButton_(QString(), nullptr, this) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The button never takes the keyboard, so the arrow keys always reach the game.
    pauseButton_.setFocusPolicy(Qt::NoFocus);
    ShowAtScale(scale);
}

void ScreenView::ShowAtScale(int scale) {
    filling_ = false;
    setFixedSize(screen_.width() * scale, screen_.height() * scale);
    Place(scale, QPoint(0, 0));
}

void ScreenView::FillSpace() {
    filling_ = true;
    setMinimumSize(screen_.size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int scale = LargestScaleWithin(size());
    Place(scale, QPoint((width() - screen_.width() * scale) / 2,
                        (height() - screen_.height() * scale) / 2));
}

void ScreenView::resizeEvent(QResizeEvent* /*event*/) {
    if (filling_) {
        FillSpace();
    }
}

void ScreenView::Place(int scale, QPoint origin) {
    const bool changed = scale != scale_;
    scale_ = scale;
    origin_ = origin;
    pauseButton_.setGeometry(origin_.x() + kPauseButtonRect.x * scale,
                             origin_.y() + kPauseButtonRect.y * scale,
                             kPauseButtonRect.width * scale, kPauseButtonRect.height * scale);
    QFont font = pauseButton_.font();
    font.setPixelSize(11 * scale);
    font.setBold(true);
    pauseButton_.setFont(font);
    pauseButton_.SetPixelScale(scale);
    update();
    if (changed && onScaleChanged) {
        onScaleChanged();
    }
}

void ScreenView::ShowArea(const QRect& screenArea) {
    update(origin_.x() + screenArea.x() * scale_, origin_.y() + screenArea.y() * scale_,
           screenArea.width() * scale_, screenArea.height() * scale_);
}

void ScreenView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect shown(origin_, screen_.size() * scale_);
    // Around the screen, when it fills a larger space, all is black.
    const QRegion around = QRegion(event->rect()).subtracted(shown);
    for (const QRect& part : around) {
        painter.fillRect(part, Qt::black);
    }
    // Whole screen pixels only: the exposed area is widened to the pixels it touches.
    const QRect area = event->rect().intersected(shown).translated(-origin_);
    if (area.isEmpty()) {
        return;
    }
    const QRect source(area.x() / scale_, area.y() / scale_, area.width() / scale_ + 2,
                       area.height() / scale_ + 2);
    const QRect clipped = source.intersected(screen_.rect());
    painter.drawImage(QRect(origin_.x() + clipped.x() * scale_, origin_.y() + clipped.y() * scale_,
                            clipped.width() * scale_, clipped.height() * scale_),
                      screen_, clipped);
}

void ScreenView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Pause && !event->isAutoRepeat()) {
        // The Pause key is the Pause button: a click on it, as the mouse would make.
        pauseButton_.click();
        return;
    }
    const int virtualKey = VirtualKeyOf(event->key());
    if (virtualKey == 0 || !onKey) {
        QWidget::keyPressEvent(event);
        return;
    }
    onKey(virtualKey);
}

void ScreenView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !onLeftClick) {
        return;
    }
    const QPoint at = event->position().toPoint() - origin_;
    if (QRect(QPoint(0, 0), screen_.size() * scale_).contains(at)) {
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

int LargestScaleWithin(QSize space) {
    return std::max(1, std::min(space.width() / kScreenWidth, space.height() / kScreenHeight));
}

}  // namespace coilrun
