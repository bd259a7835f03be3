/*
 * Drives a game from two timers and the arrow keys, with the record's state deciding what each
 * call does. A main tick performs one action and often sets the state the next tick will find, so
 * a new game needs two ticks to reach Playing: one resets the counters, one places the snakes.
 * Power ticks age the counters that a pickup sets to 1. While the state is Warped the main tick
 * does nothing, which holds the snakes still until a power tick ends the warp.
 */
#include "game_clock.h"

#include <string>

#include "board_operations.h"
#include "game.h"
#include "player_moves.h"
#include "random_source.h"
#include "snake_pack.h"

namespace coilrun {

namespace {

void SetUpNewGame(GameRecord& record) {
    record.powerOffset = 0;
    record.powerCounter = 0;
    record.lives = 4;
    record.worldIndex = 0;
    // With customPlay set there are no snakes left to account for at the start; otherwise a world
    // begins with ten.
    record.snakesLeft = record.customPlay != 0 ? 0 : 10;
    record.score = 0;
}

void AdvanceWorld(Game& game) {
    GameRecord& record = game.record;
    record.worldIndex = static_cast<std::int16_t>(record.worldIndex + 1);
    record.snakesLeft = 10;
    LoadBuiltInWorld(game, record.worldIndex);
    ResetPlayer(game);
    record.state = PlacingSnakes;
    game.services.RepaintMainWindow();
}

void RunGameOver(Game& game) {
    GameRecord& record = game.record;
    // Set before the message boxes, so a main tick that arrives while one is open finds GameOver
    // and does nothing.
    record.state = GameOver;
    game.services.ShowMessage("Game Over, You got " + std::to_string(record.score) + " points!",
                              kMbIconExclamation | kMbOk);
    game.services.InsertHighScore(record.score);
    game.services.ShowHighScores();
    const int answer = game.services.ShowMessage("New Game?", kMbIconQuestion | kMbYesNo);
    game.services.PostCommand(answer == kIdYes ? kCommandNew : kCommandExit);
}

// Runs on each main tick in Respawning. Snakes step whether or not the player came back, so those
// blocking the respawn can move away before the next try.
void AttemptRespawn(Game& game) {
    GameRecord& record = game.record;
    if (record.lives <= 0) {
        RunGameOver(game);
        return;
    }
    if (IsRespawnSafe(game)) {
        record.state = Playing;
        RedrawPlayer(game);
        game.services.DrawStatusBar();
    }
    StepSnakes(game);
}

// Adds one power tick to a running counter; returns its new value, or 0 when it was idle.
std::int16_t Age(std::int16_t& counter) {
    // Zero means idle and must stay zero, or a power would start without a pickup.
    if (counter == 0) {
        return 0;
    }
    counter = static_cast<std::int16_t>(counter + 1);
    return counter;
}

void MaybeSpawn(Game& game, std::int16_t switchedOff, TileCode item) {
    // The switch is tested first, so an item that is off draws no random number and changes which
    // draws later items get.
    if (switchedOff == 0 && Random(game, 20) == 2) {
        SpawnItem(game, item);
    }
}

}  // namespace

void TIMERFUNCTION(Game& game) {
    GameRecord& record = game.record;
    switch (record.state) {
        case NewGame:
            SetUpNewGame(record);
            record.state = PlacingSnakes;
            break;
        case Playing:
            StepSnakes(game);
            break;
        case Dying:
            // The long interval starts here and is undone in DeathPause, so the first respawn try
            // comes 1000 + 160 ms after this tick.
            game.services.RearmMainClock(kDeathPauseMs);
            record.state = DeathPause;
            break;
        case DeathPause:
            game.services.RearmMainClock(kMainTickMs);
            record.state = Respawning;
            break;
        case Respawning:
            AttemptRespawn(game);
            break;
        case WorldCleared:
            AdvanceWorld(game);
            break;
        case PlacingSnakes:
            PlaceSnakes(game);
            game.services.DrawStatusBar();
            record.state = Playing;
            break;
        default:
            break;
    }
}

void POWERTIMERFUNCTION(Game& game) {
    GameRecord& record = game.record;
    if (record.state != Playing && record.state != Warped) {
        return;
    }
    // A pickup sets the counter to 1, so the fourth power tick reaches 5 and starts the fading
    // look, and the fifth reaches 6 and ends the power. As the first tick comes up to 2000 ms
    // after the pickup, the power lasts 8 to 10 seconds of uninterrupted play.
    switch (Age(record.powerCounter)) {
        case 5:
            record.powerOffset = kFadingOffset;
            RedrawPlayer(game);
            break;
        case 6:
            record.powerCounter = 0;
            record.powerOffset = 0;
            RedrawPlayer(game);
            break;
        default:
            break;
    }
    switch (Age(record.warpCounter)) {
        case 5:
            // The snakes get one step while the state is still Warped, one power tick before
            // normal play resumes.
            StepSnakes(game);
            break;
        case 6:
            record.warpCounter = 0;
            record.state = Playing;
            break;
        default:
            break;
    }
    if (Age(record.passCounter) == 6) {
        record.passCounter = 0;
    }
    MaybeSpawn(game, record.powerRocksOff, PowerRock);
    MaybeSpawn(game, record.timeWarpsOff, TimeWarp);
    MaybeSpawn(game, record.passWallOff, PassWall);
}

void ArrowKeyInPlay(Game& game, int virtualKey) {
    switch (virtualKey) {
        case kVirtualKeyLeft:
            MovePlayerLeft(game);
            break;
        case kVirtualKeyUp:
            MovePlayerUp(game);
            break;
        case kVirtualKeyRight:
            MovePlayerRight(game);
            break;
        case kVirtualKeyDown:
            MovePlayerDown(game);
            break;
        default:
            return;
    }
    // The state is read after the move, which may have killed the player or begun a warp; in
    // either case the snakes take no extra step.
    if (game.record.state == Playing && Random(game, 3) != 1) {
        StepSnakes(game);
    }
}

void SpawnItem(Game& game, TileCode item) {
    // 45 and 27 are the interior's columns and rows; adding 1 skips the ring at index 0.
    const int column = Random(game, 45) + 1;
    const int row = Random(game, 27) + 1;
    if (game.record.board.at(column, row) == Empty) {
        PutTile(game, column, row, item);
    }
}

}  // namespace coilrun
