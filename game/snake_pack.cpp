#include "snake_pack.h"

#include <algorithm>
#include <optional>

#include "board_operations.h"
#include "direction.h"
#include "game.h"
#include "player_moves.h"
#include "random_source.h"
#include "sound_cues.h"

namespace coilrun {

namespace {

constexpr std::int16_t kVacant = -1;
constexpr int kEntryColumnLeft = 1;
constexpr int kEntryColumnRight = 45;
constexpr int kLastLeftHalfColumn = 23;
// The largest score the high-score file can hold.
constexpr std::int32_t kMaxScore = 32767;

// Slots stay in 0..21 and steps are one slot, so a slot moved by a step is at most one
// slot outside the ring.
std::int16_t Wrap(int slot) {
    if (slot < 0) {
        slot += kTrailSlots;
    } else if (slot >= kTrailSlots) {
        slot -= kTrailSlots;
    }
    return static_cast<std::int16_t>(slot);
}

std::int16_t EndSlot(const SnakePack& pack, int i) {
    return Wrap(pack.tail[i] + pack.step[i]);
}

bool IsVacant(const TrailCell& cell) {
    return cell.column == kVacant;
}

bool SameCell(const TrailCell& cell, int column, int row) {
    return cell.column == column && cell.row == row;
}

void AddScore(GameRecord& record, int points) {
    record.score =
        static_cast<std::int16_t>(std::min<std::int32_t>(record.score + points, kMaxScore));
}

// A cell the placement must treat as taken although the Board shows it Empty.
using ReservedCell = std::optional<TrailCell>;

bool IsFreeForPlacement(const Game& game, int column, int row, const ReservedCell& reserved) {
    if (reserved && SameCell(*reserved, column, row)) {
        return false;
    }
    return game.record.board.at(column, row) == Empty;
}

bool EntryColumnsHaveRoom(const Game& game, const ReservedCell& reserved) {
    for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
        if (IsFreeForPlacement(game, kEntryColumnLeft, row, reserved) ||
            IsFreeForPlacement(game, kEntryColumnRight, row, reserved)) {
            return true;
        }
    }
    return false;
}

std::optional<TrailCell> FirstFreeInteriorCell(const Game& game, const ReservedCell& reserved) {
    for (int column = kFirstInteriorColumn; column <= kLastInteriorColumn; ++column) {
        for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
            if (IsFreeForPlacement(game, column, row, reserved)) {
                return TrailCell{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
            }
        }
    }
    return std::nullopt;
}

TrailCell DrawEntryCell(Game& game, const ReservedCell& reserved) {
    for (;;) {
        const auto row = static_cast<std::int16_t>(Random(game, 27) + 1);
        const std::int16_t column = Random(game, 2) != 0 ? kEntryColumnLeft : kEntryColumnRight;
        if (IsFreeForPlacement(game, column, row, reserved)) {
            return TrailCell{column, row};
        }
    }
}

void PlaceSnake(Game& game, int i, const ReservedCell& reserved) {
    SnakePack& pack = game.record.snakes;
    pack.dead[i] = 0;
    pack.step[i] = -1;
    pack.head[i] = 0;
    pack.tail[i] = static_cast<std::int16_t>(Random(game, 19) + 2);
    pack.allowance[i] = static_cast<std::int16_t>(pack.tail[i] - 1);
    for (int slot = 0; slot < kTrailSlots; ++slot) {
        pack.trail[slot][i] = TrailCell{kVacant, kVacant};
    }

    // A custom world can wall up both entry columns, and drawing for a cell there would
    // then never end; the scan keeps the snake in play on any board with room for it.
    std::optional<TrailCell> start;
    if (EntryColumnsHaveRoom(game, reserved)) {
        start = DrawEntryCell(game, reserved);
    } else {
        start = FirstFreeInteriorCell(game, reserved);
    }
    if (!start) {
        // No Empty cell at all: the snake sits this world out, uncounted.
        pack.dead[i] = 1;
        return;
    }
    pack.facing[i] = start->column <= kLastLeftHalfColumn ? Right : Left;
    pack.trail[0][i] = *start;
    PutTile(game, start->column, start->row, static_cast<TileCode>(pack.facing[i]));
}

enum class TargetClass : std::uint8_t { Free, Player, PoweredPlayer, Blocked };

// What a snake's head finds on a cell, for every byte a cell can hold.
constexpr std::array<TargetClass, 256> kTargetClasses = [] {
    std::array<TargetClass, 256> classes{};
    for (int k = 0; k < 256; ++k) {
        const auto code = static_cast<TileCode>(k);
        if (code == Empty || IsPowerUpCode(code)) {
            classes[k] = TargetClass::Free;
        } else if (IsPlainPlayerCode(code)) {
            classes[k] = TargetClass::Player;
        } else if (IsPoweredPlayerCode(code)) {
            classes[k] = TargetClass::PoweredPlayer;
        } else {
            classes[k] = TargetClass::Blocked;
        }
    }
    return classes;
}();

// PutTile for a step that has asked once whether the shell draws tiles: without the
// draws nothing it calls can change the game, so the step keeps its values in hand.
template <bool kDraws>
void PutSnakeTile(Game& game, int column, int row, TileCode code) {
    if constexpr (kDraws) {
        PutTile(game, column, row, code);
    } else {
        StoreTile(game, column, row, code);
    }
}

// Moves snake i's head from (column, row) onto the Free cell (toColumn, toRow).
template <bool kDraws>
void MoveSnake(Game& game, int i, int column, int row, int toColumn, int toRow,
               Direction newDirection) {
    SnakePack& pack = game.record.snakes;
    const int step = pack.step[i];
    const std::int16_t end = Wrap(pack.tail[i] + step);
    const TrailCell left = pack.trail[end][i];
    pack.facing[i] = newDirection;
    PutSnakeTile<kDraws>(game, toColumn, toRow, static_cast<TileCode>(newDirection));
    PutSnakeTile<kDraws>(game, column, row, SnakeBody);
    if (!IsVacant(left)) {
        PutSnakeTile<kDraws>(game, left.column, left.row, Empty);
    }
    pack.tail[i] = end;
    const std::int16_t head = Wrap(pack.head[i] + step);
    pack.head[i] = head;
    pack.trail[head][i] =
        TrailCell{static_cast<std::int16_t>(toColumn), static_cast<std::int16_t>(toRow)};
}

// Snake i, its head at (column, row), turns round: its last segment, in slot `end`, becomes
// the head.
template <bool kDraws>
void ReverseSnake(Game& game, int i, int column, int row, std::int16_t end) {
    SnakePack& pack = game.record.snakes;
    const int step = pack.step[i];
    const TrailCell newHead = pack.trail[end][i];
    pack.tail[i] = Wrap(pack.head[i] + step);
    pack.head[i] = end;
    pack.step[i] = static_cast<std::int16_t>(-step);
    PutSnakeTile<kDraws>(game, column, row, SnakeBody);
    PutSnakeTile<kDraws>(game, newHead.column, newHead.row, static_cast<TileCode>(pack.facing[i]));
}

// The order in which a snake tries its options, for each preferred one: that one first,
// then the others from 0 up. A blocked option changes nothing, so none is tried twice.
constexpr std::array<std::array<int, 4>, 3> kOptionOrder{{
    {{0, 1, 2, 3}},
    {{1, 0, 2, 3}},
    {{2, 0, 1, 3}},
}};

// The options of each direction in the order they are tried for each preferred one, and
// how far each one's cell lies from the head in the board's bytes.
struct TriedOption {
    TurnOption turn;
    int offset;
};
constexpr std::array<std::array<std::array<TriedOption, 4>, 3>, 5> kTriedOptions = [] {
    std::array<std::array<std::array<TriedOption, 4>, 3>, 5> tried{};
    for (std::size_t facing = 0; facing < tried.size(); ++facing) {
        for (std::size_t preferred = 0; preferred < kOptionOrder.size(); ++preferred) {
            for (std::size_t k = 0; k < 4; ++k) {
                const TurnOption& turn = TurnTable[facing][kOptionOrder[preferred][k]];
                tried[facing][preferred][k] = {turn, kBoardRows * turn.dx + turn.dy};
            }
        }
    }
    return tried;
}();

template <bool kDraws>
void StepSnake(Game& game, int i, int preferred) {
    SnakePack& pack = game.record.snakes;
    const int facing = pack.facing[i];
    const TrailCell& headCell = pack.trail[pack.head[i]][i];
    const int column = headCell.column;
    const int row = headCell.row;
    const std::array<TriedOption, 4>& options = kTriedOptions[facing][preferred];
    const Board& board = game.record.board;
    int k = 0;
    TargetClass found = TargetClass::Blocked;
    if (IsInteriorCell(column, row)) {
        // Every neighbour of an interior cell lies on the board: no bounds to test.
        const TileCode* around = &board.cells[CellOffset(column, row)];
        for (; k < 4; ++k) {
            found = kTargetClasses[around[options[k].offset]];
            if (found != TargetClass::Blocked) {
                break;
            }
        }
    } else {
        // Only a hand-built position puts a head on the ring or off the board.
        for (; k < 4; ++k) {
            found = kTargetClasses[board.at(column + options[k].turn.dx, row + options[k].turn.dy)];
            if (found != TargetClass::Blocked) {
                break;
            }
        }
    }
    if (k < 4) {
        const TurnOption& turn = options[k].turn;
        const int toColumn = static_cast<std::int16_t>(column + turn.dx);
        const int toRow = static_cast<std::int16_t>(row + turn.dy);
        switch (found) {
            case TargetClass::Free:
                MoveSnake<kDraws>(game, i, column, row, toColumn, toRow, turn.newDirection);
                break;
            case TargetClass::Player:
                KillPlayer(game, toColumn, toRow);
                break;
            case TargetClass::PoweredPlayer:
                HitSnakeAt(game, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
                break;
            case TargetClass::Blocked:
                break;
        }
        return;
    }
    const std::int16_t end = EndSlot(pack, i);
    if (!IsVacant(pack.trail[end][i])) {
        ReverseSnake<kDraws>(game, i, column, row, end);
        return;
    }
    // A growing snake with nowhere to go gives up one slot it would have grown into.
    pack.allowance[i] = static_cast<std::int16_t>(pack.allowance[i] - 1);
    pack.tail[i] = end;
}

// The slot of snake i's run that holds (column, row), if any.
std::optional<std::int16_t> FindInRun(const SnakePack& pack, int i, int column, int row) {
    for (std::int16_t slot = pack.head[i]; slot != pack.tail[i]; slot = Wrap(slot - pack.step[i])) {
        if (SameCell(pack.trail[slot][i], column, row)) {
            return slot;
        }
    }
    return std::nullopt;
}

void EraseRun(Game& game, int i) {
    const SnakePack& pack = game.record.snakes;
    for (std::int16_t slot = pack.head[i]; slot != pack.tail[i]; slot = Wrap(slot - pack.step[i])) {
        const TrailCell& cell = pack.trail[slot][i];
        if (cell.column != kVacant && cell.row != kVacant) {
            PutTile(game, cell.column, cell.row, Empty);
        }
    }
}

void CutSnake(Game& game, int i, std::int16_t struckSlot) {
    SnakePack& pack = game.record.snakes;
    do {
        AddScore(game.record, 5);
        const std::int16_t end = EndSlot(pack, i);
        const TrailCell& cell = pack.trail[end][i];
        if (cell.column != kVacant && cell.row != kVacant) {
            PutTile(game, cell.column, cell.row, Empty);
        }
        pack.tail[i] = end;
    } while (pack.tail[i] != struckSlot);
}

}  // namespace

void PlaceSnakes(Game& game) {
    for (int i = 0; i < kSnakeCount; ++i) {
        PlaceSnake(game, i, std::nullopt);
    }
}

void StepSnakes(Game& game) {
    std::int16_t preferred = Random(game, 5);
    if (preferred > 2) {
        preferred = 0;
    }
    const SnakePack& pack = game.record.snakes;
    for (int i = 0; i < kSnakeCount; ++i) {
        // A facing outside 1..4 only comes from a hand-built position: such a snake stays
        // put rather than read past the turn table.
        if (pack.dead[i] == 0 && pack.facing[i] >= Left && pack.facing[i] <= Down) {
            // A snake that strikes the player can open a dialog, whose script may turn the
            // draws on or off: ask again for each snake.
            if (game.services.DrawsTiles()) {
                StepSnake<true>(game, i, preferred);
            } else {
                StepSnake<false>(game, i, preferred);
            }
        }
    }
}

void HitSnakeAt(Game& game, std::int16_t column, std::int16_t row) {
    PlayHitCue(game);
    GameRecord& record = game.record;
    SnakePack& pack = record.snakes;
    for (int j = 0; j < kSnakeCount; ++j) {
        if (pack.dead[j] != 0) {
            continue;
        }
        const std::optional<std::int16_t> struck = FindInRun(pack, j, column, row);
        if (!struck) {
            continue;
        }
        if (*struck != pack.head[j]) {
            CutSnake(game, j, *struck);
            continue;
        }
        EraseRun(game, j);
        AddScore(record, 20 + 5 * pack.allowance[j]);
        if (record.customPlay != 0) {
            record.snakesLeft = static_cast<std::int16_t>(record.snakesLeft + 1);
            PlaceSnake(game, j, TrailCell{column, row});
            continue;
        }
        pack.dead[j] = 1;
        record.snakesLeft = static_cast<std::int16_t>(record.snakesLeft - 1);
        if (record.snakesLeft <= 0) {
            record.state = WorldCleared;
            return;
        }
    }
    game.services.DrawStatusBar();
}

}  // namespace coilrun
