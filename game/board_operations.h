#pragma once

#include <cstdint>

#include "game.h"
#include "tile_code.h"

namespace coilrun {

// Stores `code` at (column, row) and draws nothing: for a caller that has found the shell
// drawing no tiles just now. A cell off the board (only a hand-built position names one)
// is left alone.
inline void StoreTile(Game& game, int column, int row, TileCode code) {
    if (IsOnBoard(column, row)) {
        game.record.board.cells[CellOffset(column, row)] = code;
    }
}

// Stores `code` at (column, row) and has the shell draw that one cell at once, unless it
// draws no tiles just now. A cell off the board is left alone. Inline: the snakes make
// some thirty of these a tick.
inline void PutTile(Game& game, int column, int row, TileCode code) {
    if (!IsOnBoard(column, row)) {
        return;
    }
    game.record.board.cells[CellOffset(column, row)] = code;
    if (game.services.DrawsTiles()) {
        game.services.DrawTile(column, row, code);
    }
}

// The whole board := built-in world (worldIndex mod 10) + 1, then Border in every ring cell.
// Draws nothing; callers ask for a repaint.
void LoadBuiltInWorld(Game& game, std::int16_t worldIndex);

// Empty in every interior cell; the ring keeps its codes. Draws nothing.
void ClearBoardInterior(Game& game);

// Column 23, row 14, facing PlayerRight. Changes no cell.
void ResetPlayer(Game& game);

// PutTile at the player's cell with facing + powerOffset.
void RedrawPlayer(Game& game);

}  // namespace coilrun
