/*
 * Loads script text within a size limit, and separately turns a stream of script lines into steps.
 * ReadLine fills `buffer_` and points `raw_` into it, so `raw_` holds only until the next call.
 * Next parses that line, attaches the rows of a `board` command, and throws ScriptError with a
 * line number when a line is refused. ReadFirstLine may be called before Next to check the first
 * line early.
 */
#include "script/script_reader.h"

#include <memory>
#include <streambuf>
#include <string>
#include <utility>

#include "file_io.h"

namespace coilrun {

ScriptFile ReadScriptFile(const std::string& path) {
    ScriptFile file;
    // One byte beyond the limit is requested, so that a file too large can be told from one of
    // exactly the limit.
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

ScriptReader::ScriptReader(std::istream& in, FirstLineCheck firstLine)
    : in_(in), firstLine_(std::move(firstLine)), buffer_(kScriptLineLimit) {}

bool ScriptReader::ReadLine() {
    // Straight from the stream's buffer: getline's sentry and bookkeeping cost more than
    // the five bytes of a "tick" line.
    std::streambuf& in = *in_.rdbuf();
    std::size_t taken = 0;
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) {
            if (taken == 0) {
                return false;  // the end of the script
            }
            break;  // the script ends without a newline
        }
        if (c == '\n') {
            break;
        }
        // Comes after the newline test, so a line of exactly the limit passes, and before the
        // store, so `buffer_` is not overrun.
        if (taken == kScriptLineLimit) {
            throw ScriptError{lineNumber_ + 1, "the line is longer than " +
                                                   std::to_string(kScriptLineLimit) + " bytes"};
        }
        buffer_[taken++] = static_cast<char>(c);
    }
    raw_ = std::string_view(buffer_.data(), taken);
    ++lineNumber_;
    // A byte-order mark, which some editors put before UTF-8, is no part of the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (lineNumber_ == 1 && raw_.starts_with(kByteOrderMark)) {
        raw_.remove_prefix(kByteOrderMark.size());
    }
    return true;
}

// Does nothing once a line has been read. `held_` makes Next use this line instead of reading
// another, and also skip the check already made here.
void ScriptReader::ReadFirstLine() {
    if (lineNumber_ == 0 && ReadLine()) {
        held_ = true;
        if (firstLine_) {
            firstLine_(raw_);
        }
    }
}

std::optional<ScriptStep> ScriptReader::Next() {
    for (;;) {
        if (held_) {
            held_ = false;
        } else if (!ReadLine()) {
            break;
        } else if (lineNumber_ == 1 && firstLine_) {
            firstLine_(raw_);
        }
        // The two clocks make nearly every line of a recorded game: they need no parsing.
        if (raw_ == "tick") {
            return ScriptStep{lineNumber_, -1, script::Tick{}};
        }
        if (raw_ == "power") {
            return ScriptStep{lineNumber_, -1, script::Power{}};
        }
        if (!ParseScriptLine(raw_, lineNumber_, line_)) {
            continue;
        }
        // Without carried records the command is reported just as an unknown one is.
        if (!carriedRecords_ && line_.words[0] == kCarriedCommand) {
            throw ScriptError{lineNumber_, "unknown command '" + line_.words[0] + "'"};
        }
        ParsedEvent parsed = ParseScriptEvent(line_);
        if (!parsed.event) {
            throw ScriptError{lineNumber_, parsed.problem};
        }
        if (parsed.wantsBoardRows) {
            auto board = std::make_shared<Board>();
            // Moves `raw_` and `lineNumber_` on, but the step below still reports the `board` line
            // from `line_`: 10, say, with the rows on 11 to 39.
            ReadBoardRows(*board);
            parsed.event = script::BoardRows{std::move(board)};
        }
        return ScriptStep{line_.number, line_.timestamp, std::move(*parsed.event)};
    }
    return std::nullopt;
}

void ScriptReader::ReadBoardRows(Board& board) {
    for (int row = 0; row < kBoardRows; ++row) {
        if (!ReadLine()) {
            throw ScriptError{lineNumber_ + 1,
                              "board: the script ends before row " + std::to_string(row)};
        }
        // Rows do not pass through ParseScriptLine, which drops the CR elsewhere; left in, it
        // would make 95 characters instead of 94.
        if (!raw_.empty() && raw_.back() == '\r') {
            raw_.remove_suffix(1);
        }
        if (!ParseBoardRow(raw_, row, board)) {
            throw ScriptError{lineNumber_, "board: a row holds 94 hexadecimal digits"};
        }
    }
}

}  // namespace coilrun
