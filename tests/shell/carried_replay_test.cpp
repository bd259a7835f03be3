// A replay of version 2 plays from the records it carries: it starts from the carried table,
// keeps the scores entered while it plays in memory and leaves its folder as it found it.
#include <gtest/gtest.h>

#include <filesystem>

#include "carried_line.h"
#include "high_score_table.h"
#include "script_harness.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

// The start of a recording made in /home/ada with ten scores, 100 to 1000, in its table.
std::string CarriedStart() {
    HighScoreTable ten;
    for (std::size_t k = 0; k < kHighScoreEntries; ++k) {
        ten.entries[k].score = static_cast<std::int16_t>(100 * (k + 1));
    }
    const HighScoreImage image = TableImage(ten);
    CarriedLine folder;
    folder.kind = CarriedKind::Folder;
    folder.name = "/home/ada";
    CarriedLine table;
    table.kind = CarriedKind::File;
    table.name = "/home/ada/COILRUN.HI";
    table.bytes.assign(image.begin(), image.end());
    return FormatCarriedLine(folder) + "\n" + FormatCarriedLine(table) + "\n";
}

// A game over with 2000 points, its name entered, the list dumped and New Game? refused.
constexpr const char* kGameOver =
    "seed 3\nset score 2000\nset lives 0\nset state 6\ntick\nanswer ok\ntext 850 Ada\n"
    "press 1\ndump\npress 1\nanswer no\n";

TEST(CarriedReplay, StartsFromTheCarriedTableAndKeepsNewScoresInMemory) {
    const ScriptOutcome played = RunHeadless("# coilrun replay 2\n" + CarriedStart() + kGameOver);
    ASSERT_EQ(played.status, 0) << played.errors;
    const std::string scores = played.DumpValue("highScores");
    EXPECT_EQ(scores.find("{\"score\":100,"), std::string::npos) << "the lowest gave way";
    EXPECT_NE(scores.find("{\"score\":200,"), std::string::npos) << scores;
    EXPECT_NE(scores.find("{\"score\":2000,\"name\":\"Ada\""), std::string::npos) << scores;
    EXPECT_TRUE(fs::is_empty(played.directory)) << "no COILRUN.HI, no other file";

    // A file of version 1 reads and writes the machine's table, as it always did.
    const ScriptOutcome old = RunHeadless(std::string("# coilrun replay 1\n") + kGameOver);
    ASSERT_EQ(old.status, 0) << old.errors;
    EXPECT_NE(old.DumpValue("highScores").find("{\"score\":0,"), std::string::npos);
    EXPECT_TRUE(fs::exists(old.directory / "COILRUN.HI"));
}

TEST(CarriedReplay, RecordsLinesAreUnknownWhereTheyWereBefore) {
    for (const char* header : {"# coilrun replay 1\n", ""}) {
        const ScriptOutcome outcome = RunHeadless(header + CarriedStart() + kGameOver);
        EXPECT_EQ(outcome.status, 2);
        const int line = *header == '\0' ? 1 : 2;
        EXPECT_EQ(outcome.errors, "line " + std::to_string(line) + ": unknown command 'records'\n");
    }
    // A bad records line of a version-2 file is named with its line, before start-up.
    const ScriptOutcome bad = RunHeadless("# coilrun replay 2\nrecords file /x A\ntick\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.errors, "line 2: records file takes NAME BASE64\n");
    EXPECT_TRUE(bad.trace.empty());
}

}  // namespace
}  // namespace coilrun
