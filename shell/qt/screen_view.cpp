#include "screen_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "screen_painter.h"

namespace coilrun {

namespace {

// At most this many window lines go out in one drawing, small enough that the painter keeps
// the copy on its own thread.
constexpr int kBandLines = 64;

int BandRows(int scale) {
    return std::max(1, kBandLines / scale);
}

// Copies `source` of `screen` into the top-left of `band`, each pixel a scale x scale square.
void Enlarge(const QImage& screen, const QRect& source, int scale, QImage& band) {
    const auto lineBytes = static_cast<std::size_t>(source.width() * scale) * sizeof(QRgb);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(screen.constScanLine(source.y() + y)) + source.x();
        auto* first = reinterpret_cast<QRgb*>(band.scanLine(y * scale));
        QRgb* out = first;
        for (int x = 0; x < source.width(); ++x) {
            out = std::fill_n(out, scale, in[x]);
        }
        for (int k = 1; k < scale; ++k) {
            std::memcpy(band.scanLine(y * scale + k), first, lineBytes);
        }
    }
}

}  // namespace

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

void ScreenView::FillSpace(int largestScale) {
    filling_ = true;
    largestFillingScale_ = largestScale;
    setMinimumSize(screen_.size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int scale = std::min(LargestScaleWithin(size()), largestScale);
    Place(scale, QPoint((width() - screen_.width() * scale) / 2,
                        (height() - screen_.height() * scale) / 2));
}

void ScreenView::resizeEvent(QResizeEvent* /*event*/) {
    if (filling_) {
        FillSpace(largestFillingScale_);
    }
}

void ScreenView::Place(int scale, QPoint origin) {
    const bool changed = scale != scale_;
    scale_ = scale;
    origin_ = origin;
    if (changed) {
        band_ = QImage(screen_.width() * scale, BandRows(scale) * scale, QImage::Format_RGB32);
    }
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
    // Part by part, so that cells changed far apart do not repaint all that lies between.
    for (const QRect& part : event->region()) {
        // Around the screen, when it fills a larger space, all is black.
        for (const QRect& around : QRegion(part).subtracted(shown)) {
            painter.fillRect(around, Qt::black);
        }
        const QRect inside = part.intersected(shown);
        if (!inside.isEmpty()) {
            DrawScaled(painter, inside);
        }
    }
}

void ScreenView::DrawScaled(QPainter& painter, const QRect& area) {
    // Whole screen pixels only: the area is widened to the pixels it touches.
    const QRect local = area.translated(-origin_);
    const QRect source(QPoint(local.left() / scale_, local.top() / scale_),
                       QPoint(local.right() / scale_, local.bottom() / scale_));
    const int rows = BandRows(scale_);
    for (int top = source.top(); top <= source.bottom(); top += rows) {
        const QRect strip(source.left(), top, source.width(),
                          std::min(rows, source.bottom() + 1 - top));
        Enlarge(screen_, strip, scale_, band_);
        painter.drawImage(origin_ + strip.topLeft() * scale_, band_,
                          QRect(QPoint(0, 0), strip.size() * scale_));
    }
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
