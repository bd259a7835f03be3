#pragma once

#include <QWidget>
#include <functional>

#include "theatre/replay_theatre.h"

namespace coilrun {

// The strip below the game while a replay is watched: play or pause, the time shown and the
// replay's length, the timeline with a mark for each death, kill, world cleared, game over
// and high score, and the speed. A click on the first box plays or pauses; a click or drag
// along the timeline seeks. Drawn in whole pixels at the game's scale.
class TheatreBar : public QWidget {
  public:
    TheatreBar(int scale, QWidget* parent);

    void Show(const TheatreStrip& state);
    void SetScale(int scale);

    std::function<void()> onPlayPause;
    std::function<void(double at)> onSeek;  // 0..1 along the timeline

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QRect PlayBox() const;
    QRect TimeBox() const;
    QRect Timeline() const;
    QRect SpeedBox() const;
    void SeekAt(int x);

    int scale_;
    TheatreStrip state_;
};

}  // namespace coilrun
