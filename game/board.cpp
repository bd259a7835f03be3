/*
 * Fills a board's outer ring and copies whole worlds in and out as bytes, in the cells' own
 * column-major order.
 */
#include "board.h"

#include <algorithm>

namespace coilrun {

void Board::FillRing(TileCode code) {
    for (int column = 0; column < kBoardColumns; ++column) {
        at(column, 0) = code;
        at(column, kBoardRows - 1) = code;
    }
    for (int row = 0; row < kBoardRows; ++row) {
        at(0, row) = code;
        at(kBoardColumns - 1, row) = code;
    }
}

void Board::CopyFrom(const std::uint8_t* bytes, std::size_t count) {
    // A shorter source leaves the remaining cells as they were; a longer one is cut off at 1363
    // bytes.
    const std::size_t n = std::min<std::size_t>(count, cells.size());
    for (std::size_t i = 0; i < n; ++i) {
        cells[i] = static_cast<TileCode>(bytes[i]);
    }
}

WorldImage Board::Image() const {
    WorldImage image{};
    std::copy(cells.begin(), cells.end(), image.begin());
    return image;
}

}  // namespace coilrun
