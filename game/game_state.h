#pragma once

#include <cstdint>

namespace coilrun {

// Stored as a 16-bit field; test scripts may set values outside the named ones.
enum GameState : std::int16_t {
    NewGame = 0,
    Playing = 1,
    Paused = 2,
    GameOver = 3,
    Dying = 4,
    DeathPause = 5,
    Respawning = 6,
    Painting = 7,
    WorldCleared = 8,
    PlacingSnakes = 9,
    Warped = 10,
    MenuHold = 11,
};

}  // namespace coilrun
