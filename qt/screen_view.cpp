#include "screen_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "game_clock.h"
#include "game_keys.h"
#include "scale_fit.h"
#include "screen_painter.h"

namespace coilrun {

namespace {

// At most this many window lines go out in one drawing, small enough that the painter keeps
// the copy on its own thread.
constexpr int kBandLines = 64;

int BandRows(int scale) {
    return std::max(1, kBandLines / scale);
}

// One line of `count` pixels, each `Scale` times over. With the scale known here the copies
// become wide stores rather than a loop per pixel.
template <int Scale>
void EnlargeLine(const QRgb* in, int count, QRgb* out) {
    for (int x = 0; x < count; ++x) {
        for (int k = 0; k < Scale; ++k) {
            out[x * Scale + k] = in[x];
        }
    }
}

void EnlargeLine(const QRgb* in, int count, int scale, QRgb* out) {
    switch (scale) {
        case 1:
            std::copy_n(in, count, out);
            return;
        case 2:
            return EnlargeLine<2>(in, count, out);
        case 3:
            return EnlargeLine<3>(in, count, out);
        case 4:
            return EnlargeLine<4>(in, count, out);
        default:
            for (int x = 0; x < count; ++x) {
                out = std::fill_n(out, scale, in[x]);
            }
    }
}

// Copies `source` of `screen` to `target`, a picture `bytesPerLine` apart line from line,
// each pixel a scale x scale square.
void Enlarge(const QImage& screen, const QRect& source, int scale, uchar* target,
             qsizetype bytesPerLine) {
    const auto lineBytes = static_cast<std::size_t>(source.width() * scale) * sizeof(QRgb);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(screen.constScanLine(source.y() + y)) + source.x();
        uchar* first = target + y * scale * bytesPerLine;
        EnlargeLine(in, source.width(), scale, reinterpret_cast<QRgb*>(first));
        for (int k = 1; k < scale; ++k) {
            std::memcpy(first + k * bytesPerLine, first, lineBytes);
        }
    }
}

// Where the painter puts its pixels straight into an image of opaque 32-bit pixels, moved
// but not scaled: the image and where the widget's top-left pixel lies in it.
struct DirectPixels {
    QImage* image = nullptr;
    QPoint offset;
};

DirectPixels DirectTarget(QPainter& painter) {
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) {
        return {};
    }
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
        format != QImage::Format_ARGB32) {
        return {};
    }
    const QTransform transform = painter.deviceTransform();
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    if (transform.type() > QTransform::TxTranslate || offset.x() != transform.dx() ||
        offset.y() != transform.dy()) {
        return {};
    }
    return {image, offset};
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

QRect ScreenView::Shown(const QRect& screenArea) const {
    return QRect(origin_ + screenArea.topLeft() * scale_, screenArea.size() * scale_);
}

void ScreenView::ShowArea(const QRect& screenArea) {
    update(Shown(screenArea));
}

void ScreenView::ShowCell(int column, int row) {
    if (!IsInteriorCell(column, row)) {
        return;
    }
    changedColumns_[static_cast<std::size_t>(row)] |= std::uint64_t{1} << column;
    if (!changedCellsPosted_) {
        changedCellsPosted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { ShowChangedCells(); }, Qt::QueuedConnection);
    }
}

void ScreenView::ShowChangedCells() {
    changedCellsPosted_ = false;
    // Row by row, left to right, neighbours joined: the order and shape a region keeps.
    runs_.clear();
    for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
        std::uint64_t columns = std::exchange(changedColumns_[static_cast<std::size_t>(row)], 0);
        while (columns != 0) {
            const int first = std::countr_zero(columns);
            const int count = std::countr_one(columns >> first);
            columns &= ~(((std::uint64_t{1} << count) - 1) << first);
            const QRect cell = ToQRect(CellRect(first, row));
            runs_.push_back(
                Shown(QRect(cell.topLeft(), QSize(cell.width() * count, cell.height()))));
        }
    }
    QRegion region;
    region.setRects(runs_.data(), static_cast<int>(runs_.size()));
    update(region);
}

void ScreenView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const DirectPixels direct = DirectTarget(painter);
    const QRect shown(origin_, screen_.size() * scale_);
    // Part by part, so that cells changed far apart do not repaint all that lies between.
    for (const QRect& part : event->region()) {
        // Around the screen, when it fills a larger space, all is black.
        if (!shown.contains(part)) {
            for (const QRect& around : QRegion(part).subtracted(shown)) {
                painter.fillRect(around, Qt::black);
            }
        }
        const QRect inside = part.intersected(shown);
        if (inside.isEmpty()) {
            continue;
        }
        // Whole screen pixels only: the part is widened to the pixels it touches.
        const QRect local = inside.translated(-origin_);
        const QRect source(QPoint(local.left() / scale_, local.top() / scale_),
                           QPoint(local.right() / scale_, local.bottom() / scale_));
        const QRect target = Shown(source);
        if (direct.image != nullptr &&
            direct.image->rect().contains(target.translated(direct.offset))) {
            const QPoint at = target.topLeft() + direct.offset;
            Enlarge(screen_, source, scale_,
                    direct.image->scanLine(at.y()) + at.x() * static_cast<int>(sizeof(QRgb)),
                    direct.image->bytesPerLine());
        } else {
            DrawScaled(painter, source);
        }
    }
}

void ScreenView::DrawScaled(QPainter& painter, const QRect& source) {
    const int rows = BandRows(scale_);
    for (int top = source.top(); top <= source.bottom(); top += rows) {
        const QRect strip(source.left(), top, source.width(),
                          std::min(rows, source.bottom() + 1 - top));
        Enlarge(screen_, strip, scale_, band_.bits(), band_.bytesPerLine());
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
    int virtualKey = 0;
    switch (qtKey) {
        case Qt::Key_Left:
            virtualKey = kVirtualKeyLeft;
            break;
        case Qt::Key_Up:
            virtualKey = kVirtualKeyUp;
            break;
        case Qt::Key_Right:
            virtualKey = kVirtualKeyRight;
            break;
        case Qt::Key_Down:
            virtualKey = kVirtualKeyDown;
            break;
        default:
            // Qt's letter keys are their capitals' codes, as the virtual keys are.
            virtualKey = qtKey;
            break;
    }
    return IsGameKey(virtualKey) ? virtualKey : 0;
}

int LargestScaleWithin(QSize space) {
    return WholeScalesWithin(space.width(), space.height(), kScreenWidth, kScreenHeight);
}

}  // namespace coilrun
