/*
 * Carries out the player's moves and decides what each one meets. The four public moves share one
 * routine, which looks past any row of push blocks to the first other tile and then steps, pushes,
 * hits a snake, takes a power-up, jumps or stays put. Pickups only set a counter to 1 and, where
 * needed, an offset or state; the power tick ages and ends them. A death here only marks the state
 * and takes a life, and the main tick handles what follows.
 */
#include "player_moves.h"

#include "board_operations.h"
#include "game.h"
#include "snake_pack.h"
#include "sound_cues.h"

namespace coilrun {

namespace {

struct Cell {
    int column;
    int row;
};

TileCode PlayerTile(const GameRecord& record) {
    return static_cast<TileCode>(record.player.facing + record.powerOffset);
}

void MoveTo(Game& game, Cell to) {
    game.record.player.column = static_cast<std::int16_t>(to.column);
    game.record.player.row = static_cast<std::int16_t>(to.row);
}

// Empties the player's cell and draws the player on `to`.
void StepTo(Game& game, Cell to) {
    const Player& player = game.record.player;
    // The old cell must be emptied before MoveTo, because `player` refers to the live record and
    // would then name the new cell.
    PutTile(game, player.column, player.row, Empty);
    MoveTo(game, to);
    PutTile(game, to.column, to.row, PlayerTile(game.record));
}

void TakeTimeWarp(Game& game, Cell to) {
    PlayPickupCue(game);
    game.record.warpCounter = 1;
    const Player& player = game.record.player;
    PutTile(game, player.column, player.row, Empty);
    MoveTo(game, to);
    // Set before the player is drawn, so the shell already finds Warped when it draws that tile.
    game.record.state = Warped;
    PutTile(game, to.column, to.row, PlayerTile(game.record));
}

void Jump(Game& game, Cell landing) {
    const GameRecord& record = game.record;
    // A jump needs a running pass and an Empty landing cell: from column 10 over a wall at 11 to
    // 12. It leaves the counter alone, so one pickup allows jumps until the pass runs out.
    if (record.passCounter == 0 || !IsOnBoard(landing.column, landing.row) ||
        record.board.at(landing.column, landing.row) != Empty) {
        return;
    }
    StepTo(game, landing);
}

// Moves the row of blocks between the player and `stop` one cell on, if there is one, and
// steps the player to `next`.
void PushOrStep(Game& game, Cell stop, Cell next) {
    // Only the ends of the row change. With the player at 10, blocks at 11 and 12 and the stop at
    // 13, a block goes to 13, the player takes 11, and 12 keeps its block.
    if (stop.column != next.column || stop.row != next.row) {
        PutTile(game, stop.column, stop.row, PushBlock);
    }
    StepTo(game, next);
}

void Move(Game& game, std::int16_t facing, int dx, int dy) {
    PlayStepCue(game);
    GameRecord& record = game.record;
    // Stored even if the move is then refused, so the next redraw shows the new facing.
    record.player.facing = facing;

    const Cell from{record.player.column, record.player.row};
    const Cell next{from.column + dx, from.row + dy};
    Cell stop = next;
    // Ends at the board's edge at the latest, since cells outside read as Border.
    while (record.board.at(stop.column, stop.row) == PushBlock) {
        stop = Cell{stop.column + dx, stop.row + dy};
    }
    const bool adjacent = stop.column == next.column && stop.row == next.row;
    const TileCode code = record.board.at(stop.column, stop.row);

    if (IsSnakeCode(code)) {
        // Only a snake right beside an unpowered player kills. With blocks in between, the snake
        // is hit whether or not the player has power.
        if (adjacent && record.powerOffset == 0) {
            KillPlayer(game, record.player.column, record.player.row);
            return;
        }
        // Comes before the push or step, which overwrites the snake's cell.
        HitSnakeAt(game, static_cast<std::int16_t>(stop.column),
                   static_cast<std::int16_t>(stop.row));
        PushOrStep(game, stop, next);
        return;
    }
    if (code == Empty) {
        PushOrStep(game, stop, next);
        return;
    }
    // Power-ups and walls hold a row of blocks back, and the ring holds back everything.
    if (!adjacent || code == Border) {
        return;
    }
    switch (code) {
        case PowerRock:
            PlayPickupCue(game);
            // Set before the step so that the player is drawn powered at once. Restarting the
            // counter at 1 gives a second rock its full time.
            record.powerOffset = kPoweredOffset;
            record.powerCounter = 1;
            StepTo(game, next);
            break;
        case TimeWarp:
            TakeTimeWarp(game, next);
            break;
        case PassWall:
            PlayPickupCue(game);
            record.passCounter = 1;
            StepTo(game, next);
            break;
        default:
            Jump(game, Cell{from.column + 2 * dx, from.row + 2 * dy});
            break;
    }
}

}  // namespace

void MovePlayerLeft(Game& game) {
    Move(game, PlayerLeft, -1, 0);
}
void MovePlayerRight(Game& game) {
    Move(game, PlayerRight, +1, 0);
}
void MovePlayerUp(Game& game) {
    Move(game, PlayerUp, 0, -1);
}
void MovePlayerDown(Game& game) {
    Move(game, PlayerDown, 0, +1);
}

void KillPlayer(Game& game, int column, int row) {
    PlayDeathCue(game);
    game.record.state = Dying;
    PutTile(game, column, row, DeadPlayer);
    // Reaching 0 does not end the game here; AttemptRespawn checks it after the death pause.
    game.record.lives = static_cast<std::int16_t>(game.record.lives - 1);
}

// Looks at the four side neighbours only, so a snake on a diagonal does not hold the player back.
// Neighbours off the board read as Border and count as free of snakes.
bool IsRespawnSafe(const Game& game) {
    const Board& board = game.record.board;
    const Player& player = game.record.player;
    const Cell neighbours[] = {{player.column - 1, player.row},
                               {player.column, player.row - 1},
                               {player.column + 1, player.row},
                               {player.column, player.row + 1}};
    for (const Cell& cell : neighbours) {
        if (IsSnakeCode(board.at(cell.column, cell.row))) {
            return false;
        }
    }
    return true;
}

}  // namespace coilrun
