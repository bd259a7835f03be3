#include "script_reader.h"

#include <memory>
#include <string>

#include "file_io.h"

namespace coilrun {

ScriptFile ReadScriptFile(const std::string& path) {
    ScriptFile file;
    const ReadResult read = ReadFilePrefix(path, kScriptFileLimit + 1);
    if (read.error) {
        file.problem = read.error->Describe();
    } else if (read.bytes.size() > kScriptFileLimit) {
        file.problem = path + ": larger than a script can be (" +
                       std::to_string(kScriptFileLimit / (1024 * 1024)) + " MB)";
    } else {
        file.text.assign(read.bytes.begin(), read.bytes.end());
    }
    return file;
}

bool ScriptReader::ReadLine() {
    raw_.clear();
    std::streambuf& bytes = *in_.rdbuf();
    for (;;) {
        const int c = bytes.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            if (raw_.empty()) {
                return false;
            }
            break;
        }
        if (c == '\n') {
            break;
        }
        if (raw_.size() == kScriptLineLimit) {
            throw ScriptError{lineNumber_ + 1, "the line is longer than " +
                                                   std::to_string(kScriptLineLimit) + " bytes"};
        }
        raw_ += static_cast<char>(c);
    }
    ++lineNumber_;
    return true;
}

std::optional<ScriptStep> ScriptReader::Next() {
    while (ReadLine()) {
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
        if (!ReadLine()) {
            throw ScriptError{lineNumber_ + 1,
                              "board: the script ends before row " + std::to_string(row)};
        }
        if (!raw_.empty() && raw_.back() == '\r') {
            raw_.pop_back();
        }
        if (!ParseBoardRow(raw_, row, board)) {
            throw ScriptError{lineNumber_, "board: a row holds 94 hexadecimal digits"};
        }
    }
}

}  // namespace coilrun
