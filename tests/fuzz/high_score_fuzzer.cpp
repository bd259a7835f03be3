// Feeds arbitrary bytes to the game as "COILRUN.HI". Reading must give the table the bytes
// say, a saved table must read back as it was, and the headless game must show the table,
// dump it and take a new score into it without crashing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz_folder.h"
#include "high_score_table.h"
#include "script_run.h"

namespace {

// Shows the table and closes it; every table allows this whole script.
constexpr std::string_view kShowTable = "dump\ncmd 42\npress 1\ndump\n";
// Ends a game with the highest score there is. Whether it qualifies depends on the table, so
// the lines after the game-over box may well be refused.
constexpr std::string_view kEnterScore =
    "set score 32767\nset lives 0\nset state 6\ntick\nanswer ok\n"
    "text 850 N\xe9w\ntext 851 \"Quote\" \\ \x01\npress 1\npress 1\ndump\nanswer no\n";

int RunHeadless(std::string_view script, const std::filesystem::path& folder) {
    coilrun::ScriptOptions options;
    options.highScoreDirectory = folder;
    std::istringstream in{std::string(script)};
    std::ostringstream out, err;
    return coilrun::RunScript(in, out, err, options);
}

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void CheckTheReader(const std::filesystem::path& folder, std::span<const std::uint8_t> bytes) {
    coilrun::HighScoreStore store = coilrun::HighScoresInDirectory(folder);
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
    coilrun::HighScoreStore reread = coilrun::HighScoresInDirectory(folder);
    Check(!coilrun::LoadHighScores(reread));
    Check(reread.table == store.table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static coilrun::FuzzFolder folder("high-score-fuzz");
    const std::filesystem::path& path = folder.Reset();
    const std::span<const std::uint8_t> bytes(data, size);
    folder.Write("COILRUN.HI", bytes);

    CheckTheReader(path, bytes);
    folder.Write("COILRUN.HI", bytes);
    Check(RunHeadless(kShowTable, path) == 0);
    folder.Write("COILRUN.HI", bytes);
    RunHeadless(kEnterScore, path);
    return 0;
}
