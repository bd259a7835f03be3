#pragma once

namespace coilrun {

struct Game;

// One cell left, right, up or down: pushes the row of blocks ahead, strikes a snake at its
// far end, eats a snake while powered, takes a power-up, jumps a one-cell wall with the Pass
// Wall power, or dies walking into a snake. The step cue always sounds and the facing always
// changes, even when nothing else happens.
void MovePlayerLeft(Game& game);
void MovePlayerRight(Game& game);
void MovePlayerUp(Game& game);
void MovePlayerDown(Game& game);

// The player dies in cell (column, row), where a snake found or met it: the death cue, the
// Dying state, the dead player's tile there, one life fewer.
void KillPlayer(Game& game, int column, int row);

// True when none of the four cells beside the player (diagonals not counted) holds a snake.
bool IsRespawnSafe(const Game& game);

}  // namespace coilrun
