/*
 * Ties each paintable tile to its menu command and letter key, and paints the chosen tile onto the
 * board. Both lookups scan one constant table and return pointers into it, or null on a miss.
 * Painting skips the table and takes the tile code straight from the game record.
 */
#include "paint_items.h"

#include <array>
#include <cstdint>

#include "board.h"
#include "board_operations.h"
#include "game.h"

namespace coilrun {

namespace {

// Rows may stand in any order, as 312 does here, but a repeated command or key would hide the
// later row.
constexpr std::array<PaintItem, 13> kItems{{
    {300, Empty, 'F'},
    {301, PushBlock, 'B'},
    {312, SingleWall, 'S'},
    {302, VerticalWall, 'V'},
    {303, HorizontalWall, 'H'},
    {304, LeftEndWall, 'A'},
    {305, RightEndWall, 'D'},
    {306, TopEndWall, 'W'},
    {307, BottomEndWall, 'X'},
    {308, TopLeftCornerWall, 'Q'},
    {309, TopRightCornerWall, 'E'},
    {310, BottomLeftCornerWall, 'Z'},
    {311, BottomRightCornerWall, 'C'},
}};

}  // namespace

// Side bits are added up: a top-left corner gives 8 + 2 = 10. A single wall gives 0, so test for
// -1, not zero, to rule out other codes.
int WallJoins(TileCode code) {
    switch (code) {
        case SingleWall:
            return 0;
        case VerticalWall:
            return kJoinsUp | kJoinsDown;
        case HorizontalWall:
            return kJoinsLeft | kJoinsRight;
        case LeftEndWall:
            return kJoinsRight;
        case RightEndWall:
            return kJoinsLeft;
        case TopEndWall:
            return kJoinsDown;
        case BottomEndWall:
            return kJoinsUp;
        case TopLeftCornerWall:
            return kJoinsRight | kJoinsDown;
        case TopRightCornerWall:
            return kJoinsLeft | kJoinsDown;
        case BottomLeftCornerWall:
            return kJoinsRight | kJoinsUp;
        case BottomRightCornerWall:
            return kJoinsLeft | kJoinsUp;
        default:
            return -1;
    }
}

const PaintItem* PaintItemForCommand(int commandId) {
    for (const PaintItem& item : kItems) {
        if (item.commandId == commandId) {
            return &item;
        }
    }
    return nullptr;
}

const PaintItem* PaintItemForKey(int virtualKey) {
    for (const PaintItem& item : kItems) {
        if (item.key == virtualKey) {
            return &item;
        }
    }
    return nullptr;
}

void PaintCell(Game& game, BoardCell cell) {
    PutTile(game, cell.column, cell.row, static_cast<TileCode>(game.record.paintItem));
    // Cleared even when the cell already held this tile.
    game.record.worldSaved = 0;
}

}  // namespace coilrun
