#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_event.h"
#include "script/script_line.h"

namespace coilrun {

// A line that is no command of the language, or a script that ends too soon.
struct ScriptError {
    int line;
    std::string message;
};

// The most a script may hold: a line (the longest, a recording's closing dump, takes about
// 10 KB) and a script file named on the command line (hours of recorded play take a few MB).
// Past them the input is taken for something that is no script.
constexpr std::size_t kScriptLineLimit = 64 * 1024;
constexpr std::size_t kScriptFileLimit = 16 * 1024 * 1024;

// The bytes of a script or replay file named on the command line, or what is wrong with it:
// only a regular file of at most kScriptFileLimit bytes is a script, and nothing else is
// opened in a way that could block.
struct ScriptFile {
    std::string text;
    std::string problem;  // "PATH: reason", empty when the file was read
};
ScriptFile ReadScriptFile(const std::string& path);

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
    // `firstLine`, when given, sees the first line before anything of it is parsed, and may
    // refuse the script by throwing ScriptError.
    using FirstLineCheck = std::function<void(std::string_view line)>;
    explicit ScriptReader(std::istream& in, FirstLineCheck firstLine = {});

    // Reads the first line now, so that its check has seen it, and keeps it for Next. Throws
    // as Next would for that line.
    void ReadFirstLine();
    // The next command, or nothing at the end; throws ScriptError for a bad line.
    std::optional<ScriptStep> Next();
    // From here on `records` lines are commands (a replay of version 2 or later); until then
    // they are unknown, as they always were.
    void TakeCarriedRecords() { carriedRecords_ = true; }
    // The number of the last line read (0 before the first).
    int LineNumber() const { return lineNumber_; }

  private:
    // The next line into raw_, false at the end; throws ScriptError for a line too long.
    bool ReadLine();
    void ReadBoardRows(Board& board);

    std::istream& in_;
    FirstLineCheck firstLine_;
    // Room for the longest line; raw_ views it.
    std::vector<char> buffer_;
    std::string_view raw_;
    // raw_ holds a line read ahead that Next has yet to take.
    bool held_ = false;
    bool carriedRecords_ = false;
    // Parsed into again and again, so reading a script allocates nothing per line.
    ScriptLine line_;
    int lineNumber_ = 0;
};

}  // namespace coilrun
