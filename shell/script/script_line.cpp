/*
 * Splits one raw line into timestamp, content and words, the form ParseScriptEvent works on, and
 * gives back the rest of a line as text.
 */
#include "script/script_line.h"

#include "script/script_numbers.h"

namespace coilrun {

std::string ScriptLine::TextAfter(std::size_t wordCount) const {
    return wordCount < starts.size() ? content.substr(starts[wordCount]) : std::string();
}

bool ParseScriptLine(std::string_view raw, int number, ScriptLine& line) {
    if (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
    }
    const std::size_t first = raw.find_first_not_of(" \t");
    if (first == std::string_view::npos || raw[first] == '#') {
        return false;
    }
    line.number = number;
    line.timestamp = -1;
    // The prefix counts only at the very start and only with a valid number: "@120 tick" gives 120
    // and "tick", while "@12x tick" keeps "@12x" as its first word.
    if (raw[0] == '@') {
        const std::size_t space = raw.find(' ');
        const std::string_view stamp =
            raw.substr(1, space == std::string_view::npos ? space : space - 1);
        if (const auto ms = ParseNumber(stamp, 0, INT64_MAX)) {
            line.timestamp = *ms;
            raw = space == std::string_view::npos ? std::string_view() : raw.substr(space + 1);
        }
    }
    line.content.assign(raw);
    line.starts.clear();
    std::size_t count = 0;
    std::size_t start = 0;
    // Two spaces in a row, or one at the end, give an empty word.
    for (;;) {
        const std::size_t space = raw.find(' ', start);
        const std::string_view word =
            raw.substr(start, space == std::string_view::npos ? space : space - start);
        line.starts.push_back(start);
        // Words already there keep their storage; only a line with more words adds one.
        if (count < line.words.size()) {
            line.words[count].assign(word);
        } else {
            line.words.emplace_back(word);
        }
        ++count;
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    // Words left from a longer earlier line would count as arguments of this one.
    line.words.resize(count);
    return true;
}

}  // namespace coilrun
