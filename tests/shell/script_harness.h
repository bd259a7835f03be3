#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "temp_directory.h"

namespace coilrun {

// Runs a script through the headless mode, its records kept as files in a fresh, empty
// directory of its own (removed with the last copy of the outcome).
struct ScriptOutcome {
    int status = 0;
    std::vector<std::string> trace;
    std::string errors;
    std::filesystem::path directory;
    std::shared_ptr<TempDirectory> ownDirectory;

    // The last dump's member `name` (a number), or a failure in the test.
    long DumpNumber(const std::string& name) const;
    // The last dump's member `name` as its raw JSON text.
    std::string DumpValue(const std::string& name) const;
    bool Traced(const std::string& line) const;
};

ScriptOutcome RunHeadless(const std::string& script, std::uint32_t seed = 0);
// The same in a directory the test has prepared.
ScriptOutcome RunHeadlessIn(const std::filesystem::path& directory, const std::string& script,
                            std::uint32_t seed = 0);

}  // namespace coilrun
