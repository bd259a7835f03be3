/*
 * Draws the bar under a replay and turns mouse input on it into two callbacks. Show stores a state
 * and asks for a repaint; paintEvent then draws from that stored state alone. Layout is worked out
 * in the game's pixels by the box methods, which painting and hit testing share, so what is drawn
 * and what reacts stay in step. Seeking reports a fraction through onSeek and leaves the stored
 * state alone, so the bar shows the new position after the next Show.
 */
#include "theatre_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "screen_layout.h"

namespace coilrun {

namespace {

// In the game's own pixels, enlarged by the scale.
constexpr int kBarHeight = 18;
constexpr int kPlayWidth = 18;
constexpr int kTimeWidth = 86;
constexpr int kSpeedWidth = 34;
constexpr int kGap = 4;

// Whole seconds, the rest dropped, with minutes unpadded and not split into hours: 61500 ms gives
// 61 seconds and so "1:01".
QString Clock(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QColor MarkColour(MarkKind kind) {
    switch (kind) {
        case MarkKind::Death:
            return QColor(255, 64, 64);
        case MarkKind::Kill:
            return QColor(255, 220, 0);
        case MarkKind::WorldCleared:
            return QColor(0, 220, 0);
        case MarkKind::GameOver:
            return QColor(255, 255, 255);
        case MarkKind::HighScore:
            return QColor(0, 200, 255);
    }
    // Reached only by a value outside the enumerators, as each named kind returns above.
    return Qt::white;
}

}  // namespace

TheatreBar::TheatreBar(int scale, QWidget* parent) : QWidget(parent), scale_(scale) {
    // A click on the bar leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
}

QSize TheatreBar::sizeHint() const {
    return QSize(kScreenWidth, kBarHeight) * scale_;
}

void TheatreBar::SetScale(int scale) {
    scale_ = scale;
    setFixedSize(sizeHint());
    // Asked for outright, because a fixed size that comes out unchanged would bring no repaint by
    // itself.
    update();
}

void TheatreBar::Show(const TheatreStrip& state) {
    state_ = state;
    update();
}

QRect TheatreBar::PlayBox() const {
    return QRect(kGap, 2, kPlayWidth - 2, kBarHeight - 4);
}

QRect TheatreBar::TimeBox() const {
    return QRect(kGap + kPlayWidth + kGap, 0, kTimeWidth, kBarHeight);
}

// Takes the width left between the time and the speed. On the 552-pixel screen it starts at 26 +
// 86 + 4 = 116 and ends before 552 - 4 - 34 - 4 = 510, so it is 394 wide. The + 1 is there because
// QRect::right() is the last column inside the box.
QRect TheatreBar::Timeline() const {
    const int left = TimeBox().right() + 1 + kGap;
    const int right = kScreenWidth - kGap - kSpeedWidth - kGap;
    return QRect(left, 5, right - left, kBarHeight - 10);
}

QRect TheatreBar::SpeedBox() const {
    return QRect(kScreenWidth - kGap - kSpeedWidth, 0, kSpeedWidth, kBarHeight);
}

void TheatreBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(192, 192, 192));
    // Up to the restore, coordinates are in the game's pixels and the painter enlarges them.
    painter.save();
    painter.scale(scale_, scale_);
    // The play box: a raised face with a triangle, or two bars while playing.
    const QRect play = PlayBox();
    painter.fillRect(play, QColor(192, 192, 192));
    painter.fillRect(QRect(play.left(), play.top(), play.width(), 1), Qt::white);
    painter.fillRect(QRect(play.left(), play.top(), 1, play.height()), Qt::white);
    painter.fillRect(QRect(play.left(), play.bottom(), play.width(), 1), QColor(128, 128, 128));
    painter.fillRect(QRect(play.right(), play.top(), 1, play.height()), QColor(128, 128, 128));
    const QPoint centre = play.center();
    if (state_.paused) {
        for (int k = 0; k < 7; ++k) {
            // Row widths run 1, 2, 3, 4, 3, 2, 1, a triangle pointing right.
            const int width = (k < 4 ? k : 6 - k) + 1;
            painter.fillRect(QRect(centre.x() - 2, centre.y() - 3 + k, width, 1), Qt::black);
        }
    } else {
        painter.fillRect(QRect(centre.x() - 3, centre.y() - 3, 2, 7), Qt::black);
        painter.fillRect(QRect(centre.x() + 1, centre.y() - 3, 2, 7), Qt::black);
    }
    // The timeline: a recessed groove, the part played filled, and the marks over it.
    const QRect line = Timeline();
    painter.fillRect(line, Qt::black);
    painter.fillRect(QRect(line.left(), line.bottom() + 1, line.width() + 1, 1), Qt::white);
    painter.fillRect(QRect(line.right() + 1, line.top(), 1, line.height()), Qt::white);
    // The groove keeps a one-pixel black rim, so the fill has width - 2 columns: 392 of 394, and
    // 196 at the halfway point.
    const int played = static_cast<int>(state_.at * (line.width() - 2));
    painter.fillRect(QRect(line.left() + 1, line.top() + 1, played, line.height() - 2),
                     QColor(0, 0, 160));
    for (const StripMark& mark : state_.marks) {
        // One less than the fill's width, since a mark is itself a column wide: at 1.0 it lands on
        // the last column inside the rim, not on the rim.
        const int x = line.left() + 1 + static_cast<int>(mark.at * (line.width() - 3));
        painter.fillRect(QRect(x, line.top() + 1, 1, line.height() - 2), MarkColour(mark.kind));
    }
    // The position marker starts on the fill's last column and stands two pixels out above and
    // below the groove.
    painter.fillRect(QRect(line.left() + played, line.top() - 2, 2, line.height() + 4), Qt::white);
    painter.restore();
    // The words at the scale's own font size, so that they stay sharp.
    QFont face = font();
    face.setPixelSize(11 * scale_);
    painter.setFont(face);
    painter.setPen(Qt::black);
    const auto scaled = [this](const QRect& r) {
        return QRect(r.topLeft() * scale_, r.size() * scale_);
    };
    painter.drawText(scaled(TimeBox()), Qt::AlignCenter,
                     Clock(state_.positionMs) + QStringLiteral(" / ") + Clock(state_.lengthMs));
    painter.drawText(scaled(SpeedBox()), Qt::AlignCenter, QString::fromStdString(state_.speed));
}

void TheatreBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint() / scale_;
    if (PlayBox().contains(at)) {
        if (onPlayPause) {
            onPlayPause();
        }
    } else if (Timeline().adjusted(0, -5, 0, 5).contains(at)) {
        // SeekAt takes widget pixels, not the game's, as it does its own division by the scale.
        SeekAt(event->position().toPoint().x());
    }
}

// A drag goes on seeking when the pointer leaves the groove, above, below or past either end; over
// the play box it pauses.
void TheatreBar::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) != 0 &&
        !PlayBox().contains(event->position().toPoint() / scale_)) {
        SeekAt(event->position().toPoint().x());
    }
}

// The inverse of the fill's width in paintEvent. Dividing as a double keeps the fraction of a game
// pixel, so larger scales seek more finely. At scale 2, x = 626 gives (313 - 116 - 1) / 392 = 0.5;
// positions beyond the ends are clamped to 0 or 1.
void TheatreBar::SeekAt(int x) {
    const QRect line = Timeline();
    const double at = (static_cast<double>(x) / scale_ - line.left() - 1) / (line.width() - 2);
    if (onSeek) {
        onSeek(std::clamp(at, 0.0, 1.0));
    }
}

}  // namespace coilrun
