#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "board.h"
#include "carried_line.h"
#include "input_event.h"
#include "script/record_fields.h"
#include "script/script_line.h"
#include "snake_pack.h"

namespace coilrun {

// One command of the script and replay language, parsed and checked. Every front end reads
// and writes the language through these types only, so a line means the same everywhere.
namespace script {

// Events: what the program receives (the shell's input vocabulary), and the dump.
using input::Click;
using input::Command;
using input::Key;
using input::Menu;
using input::Minimize;
using input::Power;
using input::Tick;
struct Dump {};

// Set-up lines: change the state directly, drawing and tracing nothing.
struct Seed {
    std::uint32_t seed;
};
struct Set {
    const RecordField* field;
    std::int16_t value;
};
struct Player {
    std::int16_t column, row, facing;
};
struct Put {
    int column, row;
    TileCode code;
};
struct BoardRows {
    std::shared_ptr<const Board> board;  // shared, so events stay small to copy
};
struct Snake {
    int index;
    std::int16_t head, tail, step, allowance, facing, dead;
};
struct Trail {
    int index;
    std::array<TrailCell, kTrailSlots> cells;
};
struct TraceDraw {
    bool on;
};
// What the recorded session's records answered (version 2 on).
struct Carry {
    std::shared_ptr<const CarriedLine> line;  // shared, so events stay small to copy
};

// Window lines: act on the innermost open dialog or message box.
using input::Answer;
using input::DoubleClick;
using input::Escape;
using input::Press;
using input::Select;
using input::Text;

}  // namespace script

using ScriptEvent =
    std::variant<script::Tick, script::Power, script::Dump, script::Key, script::Command,
                 script::Menu, script::Click, script::Minimize, script::Seed, script::Set,
                 script::Player, script::Put, script::BoardRows, script::Snake, script::Trail,
                 script::TraceDraw, script::Carry, script::Answer, script::Text, script::Press,
                 script::Escape, script::Select, script::DoubleClick>;

// What ParseScriptEvent found: an event, or why the line is no command of the language.
struct ParsedEvent {
    std::optional<ScriptEvent> event;
    std::string problem;
    // A `board` line: the 29 rows that follow belong to it (see ParseBoardRow).
    bool wantsBoardRows = false;
};
ParsedEvent ParseScriptEvent(const ScriptLine& line);

// One of the 29 lines after `board`: 94 hexadecimal digits into row `row` of `board`.
// Returns false when the line is not such a row.
bool ParseBoardRow(std::string_view text, int row, Board& board);

// An input event as the command of the language that carries it.
ScriptEvent ToScriptEvent(const InputEvent& event);

// The event as a line of the language, without timestamp; parses back to the same event.
// A `board` event gives its 29 rows on the lines that follow, joined by '\n'.
std::string FormatScriptEvent(const ScriptEvent& event);

// The word for a message-box button (ok, cancel, yes, no), and whether a box of `style` has
// the button at all.
const char* AnswerWord(int button);
bool MessageBoxHasButton(int style, int button);

}  // namespace coilrun
