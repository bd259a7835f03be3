#include "random_play.h"

#include <cstdlib>

#include "board_operations.h"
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
    r.snakesLeft = custom ? 0 : 10;
    StartWorld();
}

std::string RandomPlay::Run(int calls, RandomPlayTally& tally) {
    for (calls_ = 0; calls_ < calls && fault_.empty(); ++calls_) {
        Turn(tally);
        ++tally.calls;
    }
    return fault_;
}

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

int RandomPlay::Pick(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(choices_);
}

void RandomPlay::Turn(RandomPlayTally& tally) {
    GameRecord& r = g_.record();
    const std::int16_t livesBefore = r.lives;
    const std::int16_t snakesBefore = r.snakesLeft;
    const std::int16_t scoreBefore = r.score;
    switch (r.state) {
        case Playing:
        case Warped:
            Play();
            break;
        case Dying:
            r.state = Respawning;
            break;
        case Respawning:
            Respawn();
            break;
        case WorldCleared:
            ++tally.worldsCleared;
            r.worldIndex = static_cast<std::int16_t>(r.worldIndex + 1);
            r.snakesLeft = 10;
            StartWorld();
            return;
        default:
            fault_ = "unexpected state " + std::to_string(r.state);
            return;
    }
    tally.deaths += livesBefore - r.lives;
    const int kills = custom_ ? r.snakesLeft - snakesBefore : snakesBefore - r.snakesLeft;
    tally.kills += kills;
    if (kills == 0 && r.score > scoreBefore) {
        ++tally.cuts;
    }
}

void RandomPlay::Play() {
    const int choice = Pick(10);
    if (choice < 7) {
        static void (*const kMoves[])(Game&) = {MovePlayerLeft, MovePlayerRight, MovePlayerUp,
                                                MovePlayerDown};
        kMoves[ChooseMove()](g_.game);
        Check("a move");
        if (g_.record().state == Playing && Random(g_.game, 3) != 1) {
            StepSnakes(g_.game);
            Check("StepSnakes after a move");
        }
    } else if (choice < 9) {
        if (g_.record().state == Playing) {
            StepSnakes(g_.game);
            Check("StepSnakes");
        }
    } else {
        PowerTick();
    }
}

// Mostly at random, but a powered player hunts the nearest snake and an unpowered one
// heads for a PowerRock, so that worlds get cleared now and then.
int RandomPlay::ChooseMove() {
    const GameRecord& r = g_.record();
    const bool hunting = r.powerOffset != 0;
    if (Pick(3) == 0) {
        return Pick(4);
    }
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
    if (dy == 0 || (dx != 0 && Pick(2) == 0)) {
        return dx < 0 ? 0 : 1;
    }
    return dy < 0 ? 2 : 3;
}

void RandomPlay::PowerTick() {
    GameRecord& r = g_.record();
    if (r.powerCounter != 0 && ++r.powerCounter >= 5) {
        r.powerOffset = r.powerCounter == 5 ? 23 : 0;
        if (r.powerCounter == 6) {
            r.powerCounter = 0;
        }
        RedrawPlayer(g_.game);
    }
    if (r.warpCounter != 0) {
        ++r.warpCounter;
        if (r.warpCounter == 5) {
            StepSnakes(g_.game);
            Check("StepSnakes in a warp");
        } else if (r.warpCounter == 6) {
            r.warpCounter = 0;
            if (r.state == Warped) {
                r.state = Playing;
            }
        }
    }
    if (r.passCounter != 0 && ++r.passCounter == 6) {
        r.passCounter = 0;
    }
    for (TileCode item : {PowerRock, TimeWarp, PassWall}) {
        if (Random(g_.game, 20) == 2) {
            const int column = Random(g_.game, 45) + 1;
            const int row = Random(g_.game, 27) + 1;
            if (r.board.at(column, row) == Empty) {
                PutTile(g_.game, column, row, item);
            }
        }
    }
}

void RandomPlay::Respawn() {
    GameRecord& r = g_.record();
    if (r.lives <= 0) {
        r.lives = 4;  // a fresh game on the same board keeps the snakes busy
    }
    if (IsRespawnSafe(g_.game)) {
        r.state = Playing;
        RedrawPlayer(g_.game);
    }
    StepSnakes(g_.game);
    Check("StepSnakes while respawning");
}

void RandomPlay::Check(const char* after) {
    g_.shell.calls.clear();
    if (!fault_.empty()) {
        return;
    }
    std::string fault = SnakePackFault(g_.record());
    const GameRecord& r = g_.record();
    const TileCode shown = r.board.at(r.player.column, r.player.row);
    const bool alive = r.state != Dying && r.state != Respawning;
    if (fault.empty() && alive && !IsPlainPlayerCode(shown) && !IsPoweredPlayerCode(shown)) {
        fault = "player's cell shows " + std::to_string(static_cast<int>(shown));
    }
    if (fault.empty() && !alive && shown != DeadPlayer) {
        fault = "dead player's cell shows " + std::to_string(static_cast<int>(shown));
    }
    if (!fault.empty()) {
        fault_ = "world " + std::to_string(world_ + 1) + (custom_ ? " custom" : "") + ", call " +
                 std::to_string(calls_) + ", after " + after + ": " + fault;
    }
}

}  // namespace coilrun
