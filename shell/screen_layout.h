#pragma once

#include <array>
#include <optional>

#include "board.h"

namespace coilrun {

// Where everything lies on the game's own screen, the 552 x 356 client area of its window,
// in unscaled pixels. Every front end draws and hit-tests by these, whatever its toolkit.

struct ScreenRect {
    int x, y, width, height;
};

struct ScreenPoint {
    int x, y;
};

constexpr int kScreenWidth = 552;
constexpr int kScreenHeight = 356;
constexpr ScreenRect kScreenRect{0, 0, kScreenWidth, kScreenHeight};

// The status bar along the top: its picture, the three life icons, the value boxes and the
// Pause button over its right-hand part.
constexpr ScreenRect kStatusBarRect{0, 0, kScreenWidth, 26};
constexpr std::array<int, 3> kLifeIconX{22, 39, 56};
constexpr int kLifeIconY = 7;
constexpr ScreenRect kScoreBox{138, 5, 78, 15};
constexpr ScreenRect kWorldBox{279, 5, 32, 15};
constexpr ScreenRect kSnakesBox{382, 5, 40, 15};
constexpr ScreenRect kPauseButtonRect{434, 0, 99, 26};

// The frame around the board's interior: two sides, the bottom edge and its two corners.
constexpr ScreenRect kLeftBorderRect{0, 26, 6, 324};
constexpr ScreenRect kRightBorderRect{546, 26, 6, 324};
constexpr ScreenRect kBottomBorderRect{6, 350, 540, 6};
constexpr ScreenRect kLeftCornerRect{0, 350, 6, 6};
constexpr ScreenRect kRightCornerRect{546, 350, 6, 6};
// The interior cells, columns 1..45 and rows 1..27.
constexpr ScreenRect kBoardArea{6, 26, 540, 324};

constexpr int kCellSize = 12;

// The 12 x 12 pixels of cell (column, row). The ring's cells lie under the frame and the
// status bar, partly off the screen.
constexpr ScreenRect CellRect(int column, int row) {
    return {kCellSize * column - 6, kCellSize * row + 14, kCellSize, kCellSize};
}

// The interior cell under client pixel (x, y), or nothing for the frame, the status bar and
// beyond. The pixel is taken as the 16-bit value a click reports: left of the board or
// above it wraps to a huge column or row, which is no interior cell.
constexpr std::optional<BoardCell> CellAtPixel(int x, int y) {
    const int column = static_cast<std::uint16_t>(x - 6) / kCellSize + 1;
    const int row = static_cast<std::uint16_t>(y - 26) / kCellSize + 1;
    if (!IsInteriorCell(column, row)) {
        return std::nullopt;
    }
    return BoardCell{column, row};
}

// The pixel of each cursor picture that is the pointer's position.
constexpr ScreenPoint kPlayCursorHotPixel{0, 0};
constexpr ScreenPoint kPaintCursorHotPixel{1, 30};

}  // namespace coilrun
