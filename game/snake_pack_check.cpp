/*
 * Compares the two accounts of where the snakes lie, the trail rings and the board's tiles, and
 * describes the first mismatch. Each live snake is walked from head to tail, its ring fields
 * tested before they are used as indexes, and its cells are claimed in a map shared by all the
 * snakes. Once every claim is in, a scan of the board looks for snake tiles that nobody claimed.
 * The game record is only read.
 */
#include "snake_pack_check.h"

#include <array>
#include <string>

#include "direction.h"
#include "game_record.h"

namespace coilrun {

namespace {

// PlaceSnake starts with head 0, step -1 and tail 2..20, a run of 2..20 slots; moving and turning
// round keep the length, and being cut or blocked shortens it.
constexpr int kMaxRun = 20;

std::string CellText(int column, int row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

std::string SnakeText(int i) {
    return "snake " + std::to_string(i) + ": ";
}

// Length of the run from `head` back to `tail`, 1..22 (22 when they coincide).
int RunLength(int head, int tail, int step) {
    // The tail slot itself is not part of the run. With head 20, tail 3 and step -1 the remainder
    // is -17, and adding 22 gives 5: slots 20, 21, 0, 1, 2.
    const int length = ((head - tail) * step % kTrailSlots + kTrailSlots) % kTrailSlots;
    return length == 0 ? kTrailSlots : length;
}

// Checks one live snake's own record; marks its segments in `owner` (snake + 1 per cell).
std::string SnakeFault(const GameRecord& record, int i, std::array<int, kBoardBytes>& owner) {
    const SnakePack& pack = record.snakes;
    const int step = pack.step[i];
    if (step != 1 && step != -1) {
        return SnakeText(i) + "step " + std::to_string(step);
    }
    if (pack.head[i] < 0 || pack.head[i] >= kTrailSlots || pack.tail[i] < 0 ||
        pack.tail[i] >= kTrailSlots) {
        return SnakeText(i) + "head " + std::to_string(pack.head[i]) + " or tail " +
               std::to_string(pack.tail[i]) + " outside the ring";
    }
    const int facing = pack.facing[i];
    if (facing < Left || facing > Down) {
        return SnakeText(i) + "facing " + std::to_string(facing);
    }
    const int length = RunLength(pack.head[i], pack.tail[i], step);
    if (length > kMaxRun) {
        return SnakeText(i) + "run of " + std::to_string(length) + " slots";
    }
    if (pack.allowance[i] < 0) {
        return SnakeText(i) + "allowance " + std::to_string(pack.allowance[i]);
    }

    int vacant = 0;
    for (int k = 0; k < length; ++k) {
        const int slot = ((pack.head[i] - k * step) % kTrailSlots + kTrailSlots) % kTrailSlots;
        const TrailCell cell = pack.trail[slot][i];
        if (cell.column == -1 && cell.row == -1) {
            if (k == 0) {
                return SnakeText(i) + "head slot " + std::to_string(slot) + " is vacant";
            }
            ++vacant;
            continue;
        }
        if (vacant > 0) {
            return SnakeText(i) + "segment in slot " + std::to_string(slot) +
                   " is older than a vacant slot";
        }
        // Must come before CellOffset, whose result indexes owner.
        if (!IsInteriorCell(cell.column, cell.row)) {
            return SnakeText(i) + "segment in slot " + std::to_string(slot) + " at " +
                   CellText(cell.column, cell.row) + " outside the interior";
        }
        // Zero means unclaimed, so snake 0 is stored as 1. A snake crossing itself is caught here
        // too, reported as sharing with itself.
        int& holder = owner[CellOffset(cell.column, cell.row)];
        if (holder != 0) {
            return SnakeText(i) + "shares " + CellText(cell.column, cell.row) + " with snake " +
                   std::to_string(holder - 1);
        }
        holder = i + 1;
        const TileCode shown = record.board.at(cell.column, cell.row);
        const TileCode expected = k == 0 ? static_cast<TileCode>(facing) : SnakeBody;
        if (shown != expected) {
            return SnakeText(i) + "board shows " + std::to_string(static_cast<int>(shown)) +
                   " at " + CellText(cell.column, cell.row) + ", expected " +
                   std::to_string(static_cast<int>(expected));
        }
    }
    // A new snake with tail 6 has allowance 5 and one segment, so 5 vacant slots. Growing fills
    // slots without lowering the allowance, which may therefore exceed the count.
    if (pack.allowance[i] < vacant) {
        return SnakeText(i) + "allowance " + std::to_string(pack.allowance[i]) + " below " +
               std::to_string(vacant) + " vacant slots";
    }
    return "";
}

}  // namespace

std::string SnakePackFault(const GameRecord& record) {
    std::array<int, kBoardBytes> owner{};
    for (int i = 0; i < kSnakeCount; ++i) {
        if (record.snakes.dead[i] != 0) {
            continue;
        }
        std::string fault = SnakeFault(record, i, owner);
        if (!fault.empty()) {
            return fault;
        }
    }
    const auto& cells = record.board.cells;
    for (std::size_t offset = 0; offset < cells.size(); ++offset) {
        // Dead snakes claimed nothing, so a tile left behind by one is reported here.
        if (IsSnakeCode(cells[offset]) && owner[offset] == 0) {
            const int column = static_cast<int>(offset) / kBoardRows;
            const int row = static_cast<int>(offset) % kBoardRows;
            return "board shows snake tile " + std::to_string(static_cast<int>(cells[offset])) +
                   " at " + CellText(column, row) + " where no live snake lies";
        }
    }
    return "";
}

}  // namespace coilrun
