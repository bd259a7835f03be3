#pragma once

#include <cstdint>

#include "board.h"
#include "game_state.h"
#include "player.h"
#include "snake_pack.h"

namespace coilrun {

// Every variable of a game. All zero at program start, so the first main tick finds NewGame.
struct GameRecord {
    Board board{};
    Player player{};
    SnakePack snakes{};
    GameState state = NewGame;
    std::int16_t lives = 0;
    std::int16_t score = 0;
    std::int16_t worldIndex = 0;
    std::int16_t snakesLeft = 0;
    std::int16_t customPlay = 0;
    std::int16_t powerOffset = 0;
    std::int16_t powerCounter = 0;
    std::int16_t warpCounter = 0;
    std::int16_t passCounter = 0;
    std::int16_t powerRocksOff = 0;
    std::int16_t timeWarpsOff = 0;
    std::int16_t passWallOff = 0;
    std::int16_t soundOff = 0;
    GameState pauseState = NewGame;
    GameState holdState = NewGame;
    std::int16_t paintItem = 0;
    std::int16_t worldSaved = 0;
    std::int16_t gridShown = 0;
};

// The world number the status bar shows. Like every game quantity it is a signed 16-bit
// number, so after worldIndex 32767 it reads -32768.
inline std::int16_t ShownWorldNumber(const GameRecord& record) {
    return static_cast<std::int16_t>(record.worldIndex + 1);
}

}  // namespace coilrun
