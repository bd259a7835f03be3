#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

#include "board.h"
#include "chiselled_button.h"

namespace coilrun {

// Shows the game's 552 x 356 screen (an RGB32 image) scaled by a whole number, each pixel a
// solid square, with the Pause button over its place in the status bar. It draws and
// forwards input, nothing more. Only the changed parts are drawn again, each enlarged by
// plain copies rather than by a scaling painter, which would spread the work over threads:
// straight into the window's own pixels where the painter draws into a plain image.
class ScreenView : public QWidget {
  public:
    ScreenView(const QImage& screen, int scale, QWidget* parent);

    int Scale() const { return scale_; }
    QPushButton& PauseButton() { return pauseButton_; }

    // Windowed: exactly the screen at `scale`. Filling: as large as the widget is made, the
    // screen at the largest whole scale that fits, up to `largestScale`, centred on black.
    void ShowAtScale(int scale);
    void FillSpace(int largestScale);
    bool IsFilling() const { return filling_; }
    // Where the screen's top-left pixel is, on the desktop.
    QPoint ScreenTopLeft() const { return mapToGlobal(origin_); }

    // Shows a changed part of the screen, given in screen pixels.
    void ShowArea(const QRect& screenArea);
    // Shows a changed cell. The cells changed until the event loop next turns go out together,
    // as one region of runs along the rows, rather than cell by cell.
    void ShowCell(int column, int row);

    std::function<void(int virtualKey)> onKey;
    std::function<void(int x, int y)> onLeftClick;  // in screen pixels
    std::function<void()> onScaleChanged;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void Place(int scale, QPoint origin);
    // Where `screenArea`, in screen pixels, lies in the widget.
    QRect Shown(const QRect& screenArea) const;
    // The screen pixels `source`, enlarged and drawn through the painter a band at a time.
    void DrawScaled(QPainter& painter, const QRect& source);
    void ShowChangedCells();

    const QImage& screen_;
    int scale_ = 0;
    QPoint origin_;  // where the screen's top-left pixel lands in the widget
    bool filling_ = false;
    int largestFillingScale_ = 1;
    // A few screen rows at a time, enlarged, on their way to the window.
    QImage band_;
    // Per row, bit c for each changed cell of column c; and the runs they make, kept for reuse.
    static_assert(kBoardColumns <= 64);
    std::array<std::uint64_t, kBoardRows> changedColumns_{};
    bool changedCellsPosted_ = false;
    std::vector<QRect> runs_;
    ChiselledButton pauseButton_;
};

// The virtual-key code of a key the game takes (GameKeys), or 0 for keys it never sees.
int VirtualKeyOf(int qtKey);

// The largest whole scale at which the screen fits into `space`, at least 1.
int LargestScaleWithin(QSize space);

}  // namespace coilrun
