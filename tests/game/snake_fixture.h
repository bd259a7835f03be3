#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "direction.h"
#include "random_source.h"
#include "recording_shell.h"

namespace coilrun {

// A board with an empty interior inside a ring, in play with four lives, and every snake
// dead until a test sets it by hand. Cells set here are written straight into the board, so
// the recorder sees only what the operation under test draws.
struct SnakeBoard : RecordedGame {
    explicit SnakeBoard(TileCode ring = Border) {
        record().board.FillRing(ring);
        record().snakes.dead.fill(1);
        record().state = Playing;
        record().lives = 4;
        record().snakesLeft = 10;
    }

    void Put(int column, int row, TileCode code) { record().board.at(column, row) = code; }

    // Snake i alive with its head in slot 0 and step -1: `segments` head first in slots
    // 0.., then `vacant` vacant slots; the rest of the ring vacant too.
    void SetSnake(int i, const std::vector<TrailCell>& segments, Direction facing, int vacant,
                  int allowance) {
        SnakePack& pack = record().snakes;
        pack.dead[i] = 0;
        pack.head[i] = 0;
        pack.step[i] = -1;
        pack.facing[i] = facing;
        pack.allowance[i] = static_cast<std::int16_t>(allowance);
        pack.tail[i] = static_cast<std::int16_t>(segments.size() + vacant);
        for (int slot = 0; slot < kTrailSlots; ++slot) {
            pack.trail[slot][i] = TrailCell{-1, -1};
        }
        for (std::size_t k = 0; k < segments.size(); ++k) {
            pack.trail[k][i] = segments[k];
            Put(segments[k].column, segments[k].row,
                k == 0 ? static_cast<TileCode>(facing) : SnakeBody);
        }
    }

    void SetPlayer(int column, int row, std::int16_t facing, std::int16_t powerOffset = 0) {
        record().player =
            Player{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), facing};
        record().powerOffset = powerOffset;
        Put(column, row, static_cast<TileCode>(facing + powerOffset));
    }

    // Walls on the four cells around (column, row).
    void Box(int column, int row) {
        Put(column - 1, row, SingleWall);
        Put(column + 1, row, SingleWall);
        Put(column, row - 1, SingleWall);
        Put(column, row + 1, SingleWall);
    }

    std::string Status() const {
        const GameRecord& r = game.record;
        return "status " + std::to_string(r.lives) + " " + std::to_string(r.score) + " " +
               std::to_string(ShownWorldNumber(r)) + " " + std::to_string(r.snakesLeft);
    }
};

// The first state of the stream from 0 from which Random(n) gives each wanted value in turn:
// draws holds {n, value} pairs.
inline std::uint32_t StateGiving(const std::vector<std::pair<std::int16_t, std::int16_t>>& draws) {
    std::uint32_t candidate = 0;
    for (;;) {
        std::uint32_t s = candidate;
        bool matches = true;
        for (const auto& [n, value] : draws) {
            const std::int32_t r = NextDraw(s);
            if ((n * r) / 32768 != value) {
                matches = false;
                break;
            }
        }
        if (matches) {
            return candidate;
        }
        NextDraw(candidate);
    }
}

using Calls = std::vector<std::string>;

}  // namespace coilrun
