#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

#include "script_event.h"

namespace coilrun {

// A line that is no command of the language, or a script that ends too soon.
struct ScriptError {
    int line;
    std::string message;
};

// One command of a script: where it stands, when it is due, and what it does.
struct ScriptStep {
    int number = 0;               // its line number, from 1
    std::int64_t timestamp = -1;  // the @MS prefix, or -1 when the line has none
    ScriptEvent event;
};

// Reads a script or replay file command by command, skipping blank and comment lines and
// gathering the rows that follow a `board` line into its event.
class ScriptReader {
  public:
    explicit ScriptReader(std::istream& in) : in_(in) {}

    // The next command, or nothing at the end; throws ScriptError for a bad line.
    std::optional<ScriptStep> Next();
    // The number of the last line read (0 before the first).
    int LineNumber() const { return lineNumber_; }

  private:
    void ReadBoardRows(Board& board);

    std::istream& in_;
    std::string raw_;
    int lineNumber_ = 0;
};

}  // namespace coilrun
