// Feeds arbitrary bytes to the game as "COILRUN.HI". Reading must give the table the bytes
// say, a saved table must read back as it was, and the headless game must show the table,
// dump it and take a new score into it without crashing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "high_score_table.h"
#include "memory_store.h"
#include "script_run.h"

namespace {

// Shows the table and closes it; every table allows this whole script.
constexpr std::string_view kShowTable = "dump\ncmd 42\npress 1\ndump\n";
// Ends a game with the highest score there is. Whether it qualifies depends on the table, so
// the lines after the game-over box may well be refused.
constexpr std::string_view kEnterScore =
    "set score 32767\nset lives 0\nset state 6\ntick\nanswer ok\n"
    "text 850 N\xe9w\ntext 851 \"Quote\" \\ \x01\npress 1\npress 1\ndump\nanswer no\n";

// A run on records that hold `table` as "COILRUN.HI" and nothing else.
int RunHeadless(std::string_view script, std::span<const std::uint8_t> table) {
    coilrun::MemoryStore records;
    records.Write("COILRUN.HI", table);
    std::istringstream in{std::string(script)};
    std::ostringstream out, err;
    return coilrun::RunScript(in, out, err, records, coilrun::ScriptOptions{});
}

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void CheckTheReader(std::span<const std::uint8_t> bytes) {
    coilrun::MemoryStore records;
    records.Write("COILRUN.HI", bytes);
    coilrun::HighScoreStore store = coilrun::HighScoresIn(records);
    if (coilrun::LoadHighScores(store)) {
        // A file refused as a whole leaves the table empty.
        Check(store.table == coilrun::HighScoreTable{});
        return;
    }
    const coilrun::HighScoreImage image = coilrun::TableImage(store.table);
    const auto kept = static_cast<std::ptrdiff_t>(std::min(bytes.size(), image.size()));
    Check(std::equal(bytes.begin(), bytes.begin() + kept, image.begin()));
    Check(std::all_of(image.begin() + kept, image.end(), [](std::uint8_t b) { return b == 0; }));

    coilrun::InsertHighScore(store, 32767, [](std::int16_t) {
        return coilrun::HighScoreTexts{"a name that runs on past nineteen", std::string("q\0t", 3)};
    });
    coilrun::HighScoreStore reread = coilrun::HighScoresIn(records);
    Check(!coilrun::LoadHighScores(reread));
    Check(reread.table == store.table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckTheReader(bytes);
    Check(RunHeadless(kShowTable, bytes) == 0);
    RunHeadless(kEnterScore, bytes);
    return 0;
}
