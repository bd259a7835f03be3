#pragma once

#include <QImage>
#include <array>

#include "artwork.h"
#include "board.h"
#include "screen_layout.h"
#include "tile_code.h"
#include "window.h"

namespace coilrun {

// Draws the game's own 552 x 356 screen: status bar, frame, cells and the status values, at
// the fixed positions the game has always used. The window shows this picture scaled by a
// whole number; the tools render it to files.
class ScreenPainter {
  public:
    explicit ScreenPainter(const Artwork& art);

    const QImage& Screen() const { return screen_; }

    // The status bar picture and the frame; the board area black.
    void BeginRepaint();
    void DrawTile(int column, int row, TileCode code);
    // Every cell of the board's interior that is not Empty, as a whole repaint draws them.
    void DrawBoard(const Board& board);
    void DrawStatusBar(const StatusBarValues& values);
    // White lines on the top row of rows 2..27 and the left column of columns 2..45.
    void DrawGrid();

  private:
    const Artwork& art_;
    QImage screen_;
    // What a whole repaint starts from: the status bar picture and the stretched frame on
    // black, drawn once.
    QImage blank_;
    // Every cell byte's picture in the screen's own format, so a cell is a plain copy.
    std::array<QImage, 256> tiles_;
};

constexpr QRect ToQRect(const ScreenRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

}  // namespace coilrun
