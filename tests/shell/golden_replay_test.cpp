/*
 * Turns each recorded script in a folder of the source tree into its own test. The names are
 * gathered and sorted first, and one test body then runs a script headless and checks its output
 * against the saved one, so adding a pair of files adds a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script_harness.h"

namespace coilrun {
namespace {

// Every NAME.txt in tests/replays is run in an empty directory and its trace compared with
// NAME.out line by line, so any change of behaviour shows as a diff of a named replay.
std::filesystem::path ReplayDirectory() {
    return std::filesystem::path(COILRUN_SOURCE_DIR) / "tests" / "replays";
}

std::vector<std::string> ReplayNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ReplayDirectory())) {
        if (entry.path().extension() == ".txt") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened reads as empty, so a replay lacking its .out file expects no
    // lines at all.
    text << in.rdbuf();
    return text.str();
}

class GoldenReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReplay, TraceMatchesTheExpectation) {
    const std::filesystem::path base = ReplayDirectory() / GetParam();
    const ScriptOutcome run = RunHeadless(ReadFile(base.string() + ".txt"));
    std::vector<std::string> expected;
    std::istringstream lines(ReadFile(base.string() + ".out"));
    for (std::string line; std::getline(lines, line);) {
        expected.push_back(line);
    }
    EXPECT_EQ(run.status, 0) << run.errors;
    // The lengths must match first, since the loop reads run.trace up to the expected length.
    ASSERT_EQ(run.trace.size(), expected.size()) << "trace length differs";
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(run.trace[k], expected[k]) << "line " << k + 1;
    }
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param) {
        // gtest takes only letters, digits and underscores here; replays a-b and a_b would both
        // become a_b and clash.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Replays, GoldenReplay, ::testing::ValuesIn(ReplayNames()), TestName);

}  // namespace
}  // namespace coilrun
