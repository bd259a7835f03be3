#pragma once

#include "tile_code.h"

namespace coilrun {

struct Game;

constexpr int kMainTickMs = 160;
constexpr int kDeathPauseMs = 1000;
constexpr int kPowerTickMs = 2000;

// The two menu commands the rules post, when "New Game?" is answered.
constexpr int kCommandNew = 40;
constexpr int kCommandExit = 52;

constexpr int kVirtualKeyLeft = 37;
constexpr int kVirtualKeyUp = 38;
constexpr int kVirtualKeyRight = 39;
constexpr int kVirtualKeyDown = 40;

// The main tick (every 160 ms, 1000 ms for the one interval of the death pause): one action
// of the state machine per call.
void TIMERFUNCTION(Game& game);

// The power tick (every 2000 ms): ages the three powers and spawns power-ups, in Playing and
// Warped only.
void POWERTIMERFUNCTION(Game& game);

// A key press while the state is Playing or Warped: an arrow moves the player, and in Playing
// the snakes may take a step after it.
void ArrowKeyInPlay(Game& game, int virtualKey);

// Puts `item` on a random cell when that cell is Empty; no second try.
void SpawnItem(Game& game, TileCode item);

}  // namespace coilrun
