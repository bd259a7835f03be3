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

const PaintItem* PaintItemForCommand(int commandId);
// A virtual-key code of a letter key (65..90), so Shift and Caps Lock make no difference.
const PaintItem* PaintItemForKey(int virtualKey);

// Paints the game's paintItem into the cell and draws it; the world now has a change to save.
void PaintCell(Game& game, BoardCell cell);

}  // namespace coilrun
