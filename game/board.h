#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tile_code.h"

namespace coilrun {

constexpr int kBoardColumns = 47;
constexpr int kBoardRows = 29;
constexpr int kBoardBytes = kBoardColumns * kBoardRows;  // 1363
constexpr int kFirstInteriorColumn = 1;
constexpr int kLastInteriorColumn = 45;
constexpr int kFirstInteriorRow = 1;
constexpr int kLastInteriorRow = 27;

struct BoardCell {
    int column;
    int row;
};

// Column-major: cell (c, r) is byte 29 c + r, so a world image maps onto it byte for byte.
constexpr std::size_t CellOffset(int column, int row) {
    return static_cast<std::size_t>(kBoardRows * column + row);
}

constexpr bool IsOnBoard(int column, int row) {
    return column >= 0 && column < kBoardColumns && row >= 0 && row < kBoardRows;
}

constexpr bool IsInteriorCell(int column, int row) {
    return column >= kFirstInteriorColumn && column <= kLastInteriorColumn &&
           row >= kFirstInteriorRow && row <= kLastInteriorRow;
}

constexpr bool IsRingCell(int column, int row) {
    return column == 0 || column == kBoardColumns - 1 || row == 0 || row == kBoardRows - 1;
}

// The 1363-byte image of a board, as built-in worlds and world files store it.
using WorldImage = std::array<std::uint8_t, kBoardBytes>;

struct Board {
    std::array<TileCode, kBoardBytes> cells{};

    // Off the board every cell reads as Border and writes are lost. The game itself never
    // looks there, but a position built by hand (a ring cell left Empty) must not let a scan
    // run off the board.
    TileCode& at(int column, int row) {
        if (!IsOnBoard(column, row)) {
            outside_ = Border;
            return outside_;
        }
        return cells[CellOffset(column, row)];
    }
    TileCode at(int column, int row) const {
        return IsOnBoard(column, row) ? cells[CellOffset(column, row)] : Border;
    }

    void FillRing(TileCode code);
    void CopyFrom(const std::uint8_t* bytes, std::size_t count);
    WorldImage Image() const;

  private:
    TileCode outside_ = Border;
};

}  // namespace coilrun
