#include "script_line.h"

#include "script_numbers.h"

namespace coilrun {

std::string ScriptLine::TextAfter(std::size_t wordCount) const {
    return wordCount < starts.size() ? content.substr(starts[wordCount]) : std::string();
}

std::optional<ScriptLine> ParseScriptLine(std::string raw, int number) {
    if (!raw.empty() && raw.back() == '\r') {
        raw.pop_back();
    }
    const std::size_t first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') {
        return std::nullopt;
    }
    ScriptLine line;
    line.number = number;
    line.content = std::move(raw);
    if (line.content[0] == '@') {
        const std::size_t space = line.content.find(' ');
        const std::string stamp =
            line.content.substr(1, space == std::string::npos ? space : space - 1);
        if (const auto ms = ParseNumber(stamp, 0, INT64_MAX)) {
            line.timestamp = *ms;
            line.content =
                space == std::string::npos ? std::string() : line.content.substr(space + 1);
        }
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = line.content.find(' ', start);
        line.starts.push_back(start);
        line.words.push_back(
            line.content.substr(start, space == std::string::npos ? space : space - start));
        if (space == std::string::npos) {
            break;
        }
        start = space + 1;
    }
    return line;
}

}  // namespace coilrun
