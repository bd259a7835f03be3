#pragma once

#include <cstdint>

#include "tile_code.h"

namespace coilrun {

struct Game;

// Stores `code` at (column, row) and has the shell draw that one cell at once. No bounds
// test: callers pass a board cell and a code 0..33.
void PutTile(Game& game, int column, int row, TileCode code);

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
