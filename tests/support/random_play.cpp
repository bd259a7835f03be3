/*
 * Drives the game's rules with a seeded random player until a call leaves the board in a broken
 * state or the calls run out. The constructor sets up the record and the first world; Run then
 * repeats Turn, which looks at the record's state and either plays a move or lets the main clock
 * tick. Calls into the rules end in Check, which empties the shell's recorded calls and keeps the
 * first fault in fault_. A text in fault_ ends the loop, so a fault found while the world was
 * being set up makes Run return it without a turn.
 */
#include "random_play.h"

#include <cstdlib>

#include "board_operations.h"
#include "game_clock.h"
#include "player_moves.h"
#include "random_source.h"
#include "snake_pack.h"
#include "snake_pack_check.h"

namespace coilrun {

RandomPlay::RandomPlay(int world, bool custom, Layout layout, unsigned seed)
    : world_(world), custom_(custom), layout_(layout), choices_(seed) {
    g_.game.randomState = seed;
    GameRecord& r = g_.record();
    r.customPlay = custom ? 1 : 0;
    r.lives = 4;
    r.worldIndex = static_cast<std::int16_t>(world);
    // Built-in worlds count snakes down from 10, custom play counts them up from 0; Turn takes the
    // difference in the matching direction.
    r.snakesLeft = custom ? 0 : 10;
    StartWorld();
}

std::string RandomPlay::Run(int calls, RandomPlayTally& tally) {
    // The counter is a member so that Check can name the call. It starts at 0: a fault in the
    // third turn reads "call 2", while the tally has gone up by 3.
    for (calls_ = 0; calls_ < calls && fault_.empty(); ++calls_) {
        Turn(tally);
        ++tally.calls;
    }
    return fault_;
}

// Tiles go down before the player and the snakes, so Scatter meets only the world's own content.
// The player is drawn before Check, which expects a player tile in that cell.
void RandomPlay::StartWorld() {
    LoadBuiltInWorld(g_.game, g_.record().worldIndex);
    if (custom_) {
        g_.record().board.FillRing(SingleWall);
    }
    if (layout_ != Layout::AsBuilt) {
        Scatter();
    }
    ResetPlayer(g_.game);
    RedrawPlayer(g_.game);
    PlaceSnakes(g_.game);
    g_.record().state = Playing;
    Check("PlaceSnakes");
}

// World content the built-in images will hold: blocks and walls, here at random.
void RandomPlay::Scatter() {
    Board& board = g_.record().board;
    // Tries on occupied cells are dropped, so at most 250 of the 45 x 27 = 1215 cells are filled,
    // about a third of them with walls.
    for (int k = 0; k < 250; ++k) {
        const int column = Pick(45) + 1;
        const int row = Pick(27) + 1;
        if (board.at(column, row) == Empty) {
            board.at(column, row) = Pick(3) == 0 ? SingleWall : PushBlock;
        }
    }
    if (layout_ == Layout::SealedEdges) {
        for (int row = 1; row <= 27; ++row) {
            board.at(1, row) = VerticalWall;
            board.at(45, row) = VerticalWall;
        }
    }
}

// Gives 0 to n - 1, both included; n must be at least 1.
int RandomPlay::Pick(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(choices_);
}

void RandomPlay::Turn(RandomPlayTally& tally) {
    GameRecord& r = g_.record();
    if (r.state == Respawning && r.lives <= 0) {
        r.lives = 4;  // a fresh game on the same board keeps the snakes busy
    }
    // Read after the refill above, which would otherwise count as minus four deaths.
    const std::int16_t livesBefore = r.lives;
    const std::int16_t snakesBefore = r.snakesLeft;
    const std::int16_t scoreBefore = r.score;
    switch (r.state) {
        case Playing:
        case Warped:
            Play();
            break;
        case WorldCleared:
            ++tally.worldsCleared;
            MainTick();
            // Leaves before the tallies, since a change of snakesLeft on the way to the next world
            // is no kill.
            return;
        case Dying:
        case DeathPause:
        case Respawning:
        case PlacingSnakes:
            MainTick();
            break;
        default:
            fault_ = "unexpected state " + std::to_string(r.state);
            return;
    }
    tally.deaths += livesBefore - r.lives;
    // From 10 to 9 in a built-in world and from 0 to 1 in custom play both give one kill.
    const int kills = custom_ ? r.snakesLeft - snakesBefore : snakesBefore - r.snakesLeft;
    tally.kills += kills;
    if (kills == 0 && r.score > scoreBefore) {
        ++tally.cuts;
    }
}

// As the clocks and the keyboard drive the rules: mostly arrow keys, then main ticks, now
// and then a power tick.
void RandomPlay::Play() {
    const int choice = Pick(10);
    if (choice < 7) {
        // The order must match ChooseMove's results: 0 left, 1 right, 2 up, 3 down.
        static constexpr int kArrows[] = {kVirtualKeyLeft, kVirtualKeyRight, kVirtualKeyUp,
                                          kVirtualKeyDown};
        ArrowKeyInPlay(g_.game, kArrows[ChooseMove()]);
        Check("an arrow key");
    } else if (choice < 9) {
        MainTick();
    } else {
        POWERTIMERFUNCTION(g_.game);
        Check("a power tick");
    }
}

// The main tick, and the repaint it may ask for, which ends by drawing the player.
void RandomPlay::MainTick() {
    TIMERFUNCTION(g_.game);
    // Check emptied the list after the previous call, so an "invalidate" here comes from this
    // tick. The break matters: drawing the player can add to the list being walked.
    for (const std::string& call : g_.shell.calls) {
        if (call == "invalidate") {
            RedrawPlayer(g_.game);
            break;
        }
    }
    Check("a main tick");
}

// Mostly at random, but a powered player hunts the nearest snake and an unpowered one
// heads for a PowerRock, so that worlds get cleared now and then.
int RandomPlay::ChooseMove() {
    const GameRecord& r = g_.record();
    const bool hunting = r.powerOffset != 0;
    if (Pick(3) == 0) {
        return Pick(4);
    }
    // Larger than any distance on the board, which is at most 44 + 26 = 70, so it also marks that
    // no target was found.
    int bestDistance = 1 << 30;
    int targetColumn = 0;
    int targetRow = 0;
    for (int column = 1; column <= 45; ++column) {
        for (int row = 1; row <= 27; ++row) {
            const TileCode code = r.board.at(column, row);
            if (hunting ? IsSnakeCode(code) : code == PowerRock) {
                const int distance =
                    std::abs(column - r.player.column) + std::abs(row - r.player.row);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    targetColumn = column;
                    targetRow = row;
                }
            }
        }
    }
    if (bestDistance == 1 << 30) {
        return Pick(4);
    }
    const int dx = targetColumn - r.player.column;
    const int dy = targetRow - r.player.row;
    // Steps along one axis towards the target, chosen by chance when both are open: dx = -3 and dy
    // = 2 gives left or down.
    if (dy == 0 || (dx != 0 && Pick(2) == 0)) {
        return dx < 0 ? 0 : 1;
    }
    return dy < 0 ? 2 : 3;
}

void RandomPlay::Check(const char* after) {
    g_.shell.calls.clear();
    if (!fault_.empty()) {
        return;
    }
    std::string fault = SnakePackFault(g_.record());
    const GameRecord& r = g_.record();
    const TileCode shown = r.board.at(r.player.column, r.player.row);
    const bool alive = r.state != Dying && r.state != DeathPause && r.state != Respawning;
    if (fault.empty() && alive && !IsPlainPlayerCode(shown) && !IsPoweredPlayerCode(shown)) {
        fault = "player's cell shows " + std::to_string(static_cast<int>(shown));
    }
    if (fault.empty() && !alive && shown != DeadPlayer) {
        fault = "dead player's cell shows " + std::to_string(static_cast<int>(shown));
    }
    if (!fault.empty()) {
        // world_ stays the world the run began with, even after later ones have been loaded.
        fault_ = "world " + std::to_string(world_ + 1) + (custom_ ? " custom" : "") + ", call " +
                 std::to_string(calls_) + ", after " + after + ": " + fault;
    }
}

}  // namespace coilrun
