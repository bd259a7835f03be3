/*
 * Runs a script inside the test process, with string streams for its input and output, and gathers
 * the status, the trace split into lines and the error text into one outcome. The lookups then
 * work on that stored trace, so a test can ask many questions of one run.
 */
#include "script_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "desktop_store.h"
#include "script_run.h"

namespace coilrun {

ScriptOutcome RunHeadless(const std::string& script, std::uint32_t seed) {
    auto directory = std::make_shared<TempDirectory>();
    ScriptOutcome outcome = RunHeadlessIn(directory->path(), script, seed);
    // RunHeadlessIn keeps just the path. Without this share the directory would go when the
    // function returns, before the test could read its files.
    outcome.ownDirectory = std::move(directory);
    return outcome;
}

ScriptOutcome RunHeadlessIn(const std::filesystem::path& directory, const std::string& script,
                            std::uint32_t seed) {
    ScriptOutcome outcome;
    outcome.directory = directory;
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    ScriptOptions options;
    options.seed = seed;
    DesktopStore records(outcome.directory);
    outcome.status = RunScript(in, out, err, records, options);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        outcome.trace.push_back(line);
    }
    outcome.errors = err.str();
    return outcome;
}

std::string ScriptOutcome::DumpValue(const std::string& name) const {
    for (auto line = trace.rbegin(); line != trace.rend(); ++line) {
        if (line->empty() || (*line)[0] != '{') {
            continue;
        }
        // The opening quote keeps `state` from matching inside `holdState`.
        const std::string key = "\"" + name + "\":";
        const std::size_t at = line->find(key);
        if (at == std::string::npos) {
            ADD_FAILURE() << "the dump has no member " << name;
            return "";
        }
        std::size_t end = at + key.size();
        int depth = 0;
        bool inString = false;
        for (; end < line->size(); ++end) {
            const char c = (*line)[end];
            if (inString) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string.
                if (c == '\\')
                    ++end;
                else if (c == '"')
                    inString = false;
                continue;
            }
            if (c == '"')
                inString = true;
            else if (c == '[' || c == '{')
                ++depth;
            else if (c == ']' || c == '}') {
                // A closing bracket at depth 0 belongs to the enclosing object, so the value was
                // its last member. In [1,2],"x":3 the first comma is at depth 1 and passed over;
                // the second ends the value.
                if (depth == 0)
                    break;
                --depth;
            } else if (c == ',' && depth == 0)
                break;
        }
        return line->substr(at + key.size(), end - at - key.size());
    }
    ADD_FAILURE() << "the trace holds no dump";
    return "";
}

// A missing member gives empty text, on which stol throws.
long ScriptOutcome::DumpNumber(const std::string& name) const {
    return std::stol(DumpValue(name));
}

bool ScriptOutcome::Traced(const std::string& line) const {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
}

}  // namespace coilrun
