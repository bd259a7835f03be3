#include "script_reader.h"

#include <memory>

namespace coilrun {

std::optional<ScriptStep> ScriptReader::Next() {
    while (std::getline(in_, raw_)) {
        ++lineNumber_;
        std::optional<ScriptLine> line = ParseScriptLine(raw_, lineNumber_);
        if (!line) {
            continue;
        }
        ParsedEvent parsed = ParseScriptEvent(*line);
        if (!parsed.event) {
            throw ScriptError{lineNumber_, parsed.problem};
        }
        if (parsed.wantsBoardRows) {
            auto board = std::make_shared<Board>();
            ReadBoardRows(*board);
            parsed.event = script::BoardRows{std::move(board)};
        }
        return ScriptStep{line->number, line->timestamp, std::move(*parsed.event)};
    }
    return std::nullopt;
}

void ScriptReader::ReadBoardRows(Board& board) {
    for (int row = 0; row < kBoardRows; ++row) {
        if (!std::getline(in_, raw_)) {
            throw ScriptError{lineNumber_ + 1,
                              "board: the script ends before row " + std::to_string(row)};
        }
        ++lineNumber_;
        if (!raw_.empty() && raw_.back() == '\r') {
            raw_.pop_back();
        }
        if (!ParseBoardRow(raw_, row, board)) {
            throw ScriptError{lineNumber_, "board: a row holds 94 hexadecimal digits"};
        }
    }
}

}  // namespace coilrun
