// Files brought in from outside: checked as the game reads them, and kept without writing
// over anything already kept.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board.h"
#include "memory_store.h"
#include "record_import.h"

namespace coilrun {
namespace {

// Size and value are set apart so that a test can get the size wrong while the content stays
// harmless.
std::vector<std::uint8_t> Filled(std::size_t size, std::uint8_t value) {
    return std::vector<std::uint8_t>(size, value);
}

// A buffer of exactly the size ImportWorld accepts. The fill value lets a test tell afterwards
// which import a kept record came from.
std::vector<std::uint8_t> World(std::uint8_t value) {
    return Filled(static_cast<std::size_t>(kBoardBytes), value);
}

// The best place is the last entry, so this sets place 1 and leaves the lower places at their
// defaults.
HighScoreTable TableWithTop(std::int16_t score) {
    HighScoreTable table;
    table.entries.back().score = score;
    return table;
}

// Goes through TableImage, so the bytes offered to the import can be compared directly with the
// bytes it saves.
std::vector<std::uint8_t> ImportImage(const HighScoreTable& table) {
    const HighScoreImage image = TableImage(table);
    return std::vector<std::uint8_t>(image.begin(), image.end());
}

// The table goes to the path the score store already holds, not to one built from the picked name:
// "kept/COILRUN.HI" ends up in "/COILRUN.HI".
TEST(ImportHighScores, ATableReplacesTheScoresAndTheirFile) {
    MemoryStore records;
    HighScoreStore scores = HighScoresIn(records);
    scores.inMemoryOnly = true;  // its file was unreadable: a table brought in is saved again
    const std::vector<std::uint8_t> image = ImportImage(TableWithTop(500));
    const ImportResult result = ImportHighScores(scores, "kept/COILRUN.HI", image);
    EXPECT_EQ(result.problem, "");
    EXPECT_EQ(result.record, "/COILRUN.HI");
    EXPECT_EQ(scores.table, TableWithTop(500));
    EXPECT_FALSE(scores.inMemoryOnly);
    EXPECT_EQ(records.Contents("/COILRUN.HI"), image);
}

TEST(ImportHighScores, AFileOfAnotherSizeOrAFailedSaveChangesNothing) {
    MemoryStore records;
    // The folder exists during the size checks, so a missing folder cannot be what keeps the file
    // from being written.
    records.MakeFolder("/scores");
    HighScoreStore scores{TableWithTop(70), records, "/scores/COILRUN.HI", false};
    // An empty file, a short one and one a single byte too long: the size must match exactly, so a
    // longer file is not cut down to a table.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, kHighScoreTableBytes + 1}) {
        const ImportResult result = ImportHighScores(scores, "big.HI", Filled(size, 1));
        EXPECT_EQ(result.problem, "big.HI is not a Coilrun high-score file: it holds " +
                                      std::to_string(size) +
                                      " bytes, a table 540. The scores stay as they were.");
        EXPECT_EQ(scores.table, TableWithTop(70));
    }
    EXPECT_EQ(records.Contents("/scores/COILRUN.HI"), std::nullopt);

    records.RemoveFolder("/scores");  // the save now has no folder to go into
    // Set by hand so that the failed import can be seen to leave the flag alone; a successful one
    // would clear it.
    scores.inMemoryOnly = true;
    const ImportResult failed =
        ImportHighScores(scores, "COILRUN.HI", ImportImage(TableWithTop(9)));
    EXPECT_NE(failed.problem.find("/scores/COILRUN.HI: "), std::string::npos) << failed.problem;
    EXPECT_EQ(failed.record, "");
    // The offered score of 9 must not show up here: the table in memory may change only once the
    // save has succeeded.
    EXPECT_EQ(scores.table, TableWithTop(70));
    EXPECT_TRUE(scores.inMemoryOnly);
}

TEST(ImportHighScores, ATableTheGameCouldNotHaveWrittenChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(HighScoreTable&)> spoil;
        const char* problem;  // empty for a table that is taken
    };
    // Places count down as the index goes up: place = 10 - index, so entries[0] is place 10 and
    // entries[9] is place 1. In the case out of order, entries[3] (place 7) gets 900 and beats
    // entries[4]; the message names the beaten one, place 10 - 4 = 6.
    const Case cases[] = {
        {"a table of the game's", [](HighScoreTable& t) { t.entries[8].score = 40; }, ""},
        {"bytes behind a NUL", [](HighScoreTable& t) { t.entries[9].quote[2] = '\x07'; }, ""},
        {"Latin-1 letters", [](HighScoreTable& t) { t.entries[9].name[0] = '\xE9'; }, ""},
        {"a negative score", [](HighScoreTable& t) { t.entries[0].score = -19574; },
         "its place 10 has the score -19574"},
        {"scores out of order", [](HighScoreTable& t) { t.entries[3].score = 900; },
         "its scores do not stand best first (place 6)"},
        {"a control character",
         [](HighScoreTable& t) {
             // The letter in front makes the control byte part of the text. Without it the byte
             // could lie behind a NUL, where the second case shows that it is accepted.
             t.entries[9].quote[0] = 'a';
             t.entries[9].quote[1] = '\x07';
         },
         "the name or quote of its place 1 is no text"},
        {"a C1 character", [](HighScoreTable& t) { t.entries[5].name[0] = '\x85'; },
         "the name or quote of its place 5 is no text"},
        {"a name with no end", [](HighScoreTable& t) { t.entries[9].name.fill('A'); },
         "the name or quote of its place 1 is no text"},
    };
    for (const Case& c : cases) {
        MemoryStore records;
        // Each case gets its own store, so a table taken by one case cannot be mistaken for the
        // result of the next.
        HighScoreStore scores{TableWithTop(70), records, "/COILRUN.HI", false};
        HighScoreTable table = TableWithTop(500);
        c.spoil(table);
        const ImportResult result = ImportHighScores(scores, "odd.HI", ImportImage(table));
        // An empty problem text marks a table that must be taken; the checks for a refusal below
        // are then skipped.
        if (*c.problem == '\0') {
            EXPECT_EQ(result.problem, "") << c.what;
            EXPECT_EQ(scores.table, table) << c.what;
            continue;
        }
        EXPECT_EQ(result.problem, std::string("odd.HI is not a Coilrun high-score file: ") +
                                      c.problem + ". The scores stay as they were.")
            << c.what;
        EXPECT_EQ(scores.table, TableWithTop(70)) << c.what;
        EXPECT_EQ(records.Contents("/COILRUN.HI"), std::nullopt) << c.what;
    }
}

TEST(ImportWorld, AWorldIsKeptUnderItsOwnNameOrTheFirstFreeNumber) {
    MemoryStore records;
    records.MakeFolder("/worlds");
    ASSERT_EQ(records.Enter("worlds"), std::nullopt);
    records.MakeFolder("/worlds/castle");
    struct Case {
        const char* fileName;
        std::uint8_t fill;
        const char* kept;
    };
    // The order matters, because each import meets the records kept before it. The three walls.wld
    // files become plain, (2) and (3), with both slash and backslash ending a folder part. "../"
    // leaves no name at all and falls back to imported-world, so the empty name after it finds
    // that taken and gets (2).
    const Case cases[] = {
        {"walls.wld", 1, "walls.wld"},
        {"sub/dir/walls.wld", 2, "walls.wld (2)"},  // the folders are the picker's, not ours
        {"C:\\games\\walls.wld", 3, "walls.wld (3)"},
        {"castle", 4, "castle (2)"},  // a folder holds the name
        {"../", 5, "imported-world"},
        {"", 6, "imported-world (2)"},
    };
    for (const Case& c : cases) {
        const ImportResult result = ImportWorld(records, c.fileName, World(c.fill));
        EXPECT_EQ(result.problem, "") << c.fileName;
        EXPECT_EQ(result.record, c.kept) << c.fileName;
        // The import reports a bare name within the current folder, while Contents is asked by
        // absolute path.
        EXPECT_EQ(records.Contents(std::string("/worlds/") + c.kept), World(c.fill)) << c.kept;
    }
    EXPECT_EQ(records.Contents("/worlds/walls.wld"), World(1)) << "nothing was written over";
}

TEST(ImportWorld, AFileOfAnotherSizeIsNoWorldAndIsNotKept) {
    MemoryStore records;
    for (std::size_t size : {std::size_t{5}, static_cast<std::size_t>(kBoardBytes) - 1}) {
        const ImportResult result = ImportWorld(records, "notes.txt", Filled(size, 0));
        EXPECT_EQ(result.problem,
                  "notes.txt is not a Coilrun world: a world file holds 1363 "
                  "bytes, this one " +
                      std::to_string(size) + ".");
    }
    // The refused files must leave no record under any name, so the whole listing is checked and
    // not just notes.txt.
    EXPECT_TRUE(records.List().entries.empty());
}

TEST(FreeRecordName, NumbersStayWithinTheLengthAndRunOutAtNinetyNine) {
    MemoryStore records;
    const std::string longName(90, 'w');
    EXPECT_EQ(FreeRecordName(records, longName, 79), std::string(79, 'w'));
    records.Write(std::string(79, 'w'), World(0));
    // The number counts towards the limit: " (2)" takes 4 characters, so the name is cut to 79 - 4
    // = 75 before it is added.
    EXPECT_EQ(FreeRecordName(records, longName, 79), std::string(75, 'w') + " (2)");
    // Characters, not bytes: a letter of two bytes is never cut in half.
    EXPECT_EQ(FreeRecordName(records, "\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9");

    records.Write("full", World(0));
    // Together with the plain name this takes all 99 candidates: "full" and then (2) to (99).
    for (int copy = 2; copy <= 99; ++copy) {
        records.Write("full (" + std::to_string(copy) + ")", World(0));
    }
    // An empty result means that no name is free. ImportWorld must turn it into a problem and not
    // write under it.
    EXPECT_EQ(FreeRecordName(records, "full", 79), "");
    const ImportResult result = ImportWorld(records, "full", World(7));
    EXPECT_EQ(
        result.problem,
        "Every name for full up to \"full (99)\" is taken already; nothing was written over.");
    EXPECT_EQ(records.Contents("/full (99)"), World(0));
}

}  // namespace
}  // namespace coilrun
