/*
 * Puts the game into a chosen state by writing script values straight into the game record,
 * without going through play. RunSetUp checks the word count first, then reads each argument
 * within a range that keeps the record usable, such as cells on the board and slots inside the
 * trail ring. ReadBoard takes the rows of a board from the lines that follow its command. A bad
 * value throws a ScriptError, which ends the run, and nothing here asks for a repaint.
 */
#include <array>
#include <cstdint>

#include "record_fields.h"
#include "script_numbers.h"
#include "script_run.h"

namespace coilrun {

namespace {

// The record's numeric fields are 16 bits wide, so checking against these bounds makes the later
// casts lossless.
constexpr std::int64_t kInt16Min = INT16_MIN;
constexpr std::int64_t kInt16Max = INT16_MAX;

}  // namespace

void ScriptRun::RunSetUp(const ScriptLine& line) {
    const std::string_view command = line.words[0];
    const std::size_t argc = line.words.size() - 1;
    GameRecord& record = shell_.game.record;
    // Word 0 is the command, so k is also the argument's number as the user counts it. The word is
    // read without a bounds check: expect must have passed before this is called.
    auto number = [&](std::size_t k, std::int64_t low, std::int64_t high) {
        const auto value = ParseNumber(line.words[k], low, high);
        if (!value) {
            Fail(line, std::string(command) + ": argument " + std::to_string(k) +
                           " must be a number " + std::to_string(low) + ".." +
                           std::to_string(high));
        }
        return *value;
    };
    auto expect = [&](std::size_t count, std::string_view form) {
        if (argc != count) {
            Fail(line, std::string(command) + " takes " + std::string(form));
        }
    };

    if (command == "seed") {
        expect(1, "S");
        shell_.game.randomState = static_cast<std::uint32_t>(number(1, 0, UINT32_MAX));
    } else if (command == "set") {
        expect(2, "FIELD VALUE");
        const RecordField* field = FindRecordField(line.words[1]);
        if (field == nullptr) {
            Fail(line, "set: no field '" + std::string(line.words[1]) + "'");
        }
        field->set(record, static_cast<std::int16_t>(number(2, kInt16Min, kInt16Max)));
    } else if (command == "player") {
        // Each field is stored as soon as it is checked, so a bad FACING leaves column and row
        // already changed. The error ends the run, so play never goes on from such a mix.
        expect(3, "C R FACING");
        // The player's cell is drawn and written to, so it must lie on the board.
        record.player.column = static_cast<std::int16_t>(number(1, 0, kBoardColumns - 1));
        record.player.row = static_cast<std::int16_t>(number(2, 0, kBoardRows - 1));
        record.player.facing = static_cast<std::int16_t>(number(3, kInt16Min, kInt16Max));
    } else if (command == "put") {
        expect(3, "C R CODE");
        const auto column = static_cast<int>(number(1, 0, kBoardColumns - 1));
        const auto row = static_cast<int>(number(2, 0, kBoardRows - 1));
        record.board.at(column, row) = static_cast<TileCode>(number(3, 0, 255));
    } else if (command == "board") {
        expect(0, "no arguments; the board follows on 29 lines");
        // Leaves the script positioned after the board's last row, so the next command is read
        // from there.
        ReadBoard();
    } else if (command == "snake") {
        expect(7, "I HEAD TAIL STEP ALLOWANCE FACING DEAD");
        const auto i = static_cast<std::size_t>(number(1, 0, kSnakeCount - 1));
        SnakePack& snakes = record.snakes;
        // Slots index the trail ring, and the ring arithmetic needs a step of one slot.
        snakes.head[i] = static_cast<std::int16_t>(number(2, 0, kTrailSlots - 1));
        snakes.tail[i] = static_cast<std::int16_t>(number(3, 0, kTrailSlots - 1));
        // The range check lets 0 through, hence the separate test that follows.
        const std::int64_t step = number(4, -1, 1);
        if (step == 0) {
            Fail(line, "snake: STEP must be 1 or -1");
        }
        snakes.step[i] = static_cast<std::int16_t>(step);
        snakes.allowance[i] = static_cast<std::int16_t>(number(5, kInt16Min, kInt16Max));
        snakes.facing[i] = static_cast<std::int16_t>(number(6, kInt16Min, kInt16Max));
        snakes.dead[i] = static_cast<std::int16_t>(number(7, kInt16Min, kInt16Max));
    } else if (command == "trail") {
        // The snake's index is word 1 and the cells follow in pairs: slot 0 is in words 2 and 3,
        // slot 21 in words 44 and 45.
        expect(1 + 2 * kTrailSlots, "I and 44 numbers");
        const auto i = static_cast<std::size_t>(number(1, 0, kSnakeCount - 1));
        // Collected here first, so the snake's trail is replaced as a whole or not at all.
        std::array<TrailCell, kTrailSlots> cells{};
        for (std::size_t slot = 0; slot < kTrailSlots; ++slot) {
            const std::int64_t column = number(2 + 2 * slot, -1, kBoardColumns - 1);
            const std::int64_t row = number(3 + 2 * slot, -1, kBoardRows - 1);
            // A slot is vacant (-1, -1) or names a board cell; anything between would be
            // drawn outside the board.
            if ((column == -1) != (row == -1)) {
                Fail(line,
                     "trail: slot " + std::to_string(slot) + " must be -1 -1 or a board cell");
            }
            cells[slot] =
                TrailCell{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
        }
        for (std::size_t slot = 0; slot < kTrailSlots; ++slot) {
            // The slot is the first index and the snake the second, so one snake's trail is not
            // contiguous in memory.
            record.snakes.trail[slot][i] = cells[slot];
        }
    } else {
        // Handles "trace", the one name left of those RunCommonLine passes on. A name added to its
        // list needs its own branch above, or it would land here.
        expect(2, "draw on or draw off");
        if (line.words[1] != "draw" || (line.words[2] != "on" && line.words[2] != "off")) {
            Fail(line, "trace takes draw on or draw off");
        }
        traceDraw_ = line.words[2] == "on";
    }
}

void ScriptRun::ReadBoard() {
    // Filled apart from the game's board, which therefore stays as it was when a row is bad.
    Board board;
    for (int row = 0; row < kBoardRows; ++row) {
        std::string text;
        // Reads raw lines instead of using NextLine, so a blank or comment line between rows is
        // not skipped but fails as a row.
        if (!std::getline(in_, text)) {
            throw ScriptError{lineNumber_ + 1,
                              "board: the script ends before row " + std::to_string(row)};
        }
        // Kept in step by hand, since NextLine continues counting from here after the board.
        ++lineNumber_;
        // Accepts scripts with CRLF line ends, whose carriage return would otherwise spoil the
        // length check.
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        if (text.size() != 2 * kBoardColumns) {
            throw ScriptError{lineNumber_, "board: a row holds 94 hexadecimal digits"};
        }
        for (int column = 0; column < kBoardColumns; ++column) {
            // Two digits make a cell: column 3 comes from characters 6 and 7, and column 46, the
            // last, from 92 and 93.
            const auto value = ParseHexByte(std::string_view(text).substr(2 * column, 2));
            if (!value) {
                throw ScriptError{lineNumber_, "board: a row holds 94 hexadecimal digits"};
            }
            board.at(column, row) = static_cast<TileCode>(*value);
        }
    }
    shell_.game.record.board = board;
}

}  // namespace coilrun
