#pragma once

#include "board.h"
#include "tile_code.h"

namespace coilrun {

struct Game;

// One thing the editor paints: its menu command, its tile and its letter key. The nine keys
// Q W E / A S D / Z X C sit in a 3 x 3 block and choose the wall piece for their place in it.
struct PaintItem {
    int commandId;
    TileCode code;
    char key;
};

constexpr int kFirstPaintItemCommand = 300;
constexpr int kLastPaintItemCommand = 312;

// The sides on which a wall piece joins the walls beside it: a vertical wall above and below,
// a top-left corner to the right and below, a single wall on none. What tells the twelve
// pieces apart, as the menu pictures them.
inline constexpr int kJoinsUp = 1;
inline constexpr int kJoinsDown = 2;
inline constexpr int kJoinsLeft = 4;
inline constexpr int kJoinsRight = 8;
// The sides of `code`, or -1 for a code that is no wall piece.
int WallJoins(TileCode code);

const PaintItem* PaintItemForCommand(int commandId);
// A virtual-key code of a letter key (65..90), so Shift and Caps Lock make no difference.
const PaintItem* PaintItemForKey(int virtualKey);

// Paints the game's paintItem into the cell and draws it; the world now has a change to save.
void PaintCell(Game& game, BoardCell cell);

}  // namespace coilrun
