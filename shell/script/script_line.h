#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coilrun {

// One command line of a script or replay file, split into words at single spaces.
struct ScriptLine {
    int number = 0;
    std::int64_t timestamp = -1;  // the @MS prefix, or -1 when the line has none
    std::string content;          // the line without its timestamp
    std::vector<std::string> words;
    std::vector<std::size_t> starts;  // where each word begins in `content`

    // Everything after the space that follows the first `wordCount` words; may be empty.
    std::string TextAfter(std::size_t wordCount) const;
};

// The command in `raw` (a trailing CR is dropped) into `line`, or false for a blank or
// comment line. `line` keeps its storage from one call to the next, so that a reader going
// through a long script allocates nothing per line.
bool ParseScriptLine(std::string_view raw, int number, ScriptLine& line);

}  // namespace coilrun
