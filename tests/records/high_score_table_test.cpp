/*
 * Checks the ten-place score table from its stored bytes up to two games sharing one file. The
 * fixture ties a table in memory to COILRUN.HI in a temporary folder, and most tests load it,
 * insert or clear, then compare the table with the file. Entries stand in ascending order, so
 * index 9 is the best, index 0 is the one pushed out, and a score of 0 marks an empty place. The
 * later tests cover saves that fail, files that cannot be read, and changes made by another game
 * between load and save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "desktop_store.h"
#include "file_io.h"
#include "high_score_table.h"
#include "temp_directory.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

template <std::size_t N>
void Put(std::array<char, N>& field, const std::string& bytes) {
    // The field is cleared first, so the bytes behind a short text are NUL. A text of N bytes or
    // more fills the field with no NUL at its end, which the tests of full-width fields rely on.
    field.fill('\0');
    std::copy_n(bytes.begin(), std::min(bytes.size(), N), field.begin());
}

HighScoreEntry Entry(std::int16_t score, const std::string& name, const std::string& quote) {
    HighScoreEntry entry;
    entry.score = score;
    Put(entry.name, name);
    Put(entry.quote, quote);
    return entry;
}

// Scores 10, 20, ..., 100, each entry named after its score.
HighScoreTable TenToHundred() {
    HighScoreTable table;
    for (std::size_t i = 0; i < kHighScoreEntries; ++i) {
        // Index 0 gives 10 and index 9 gives 100, so the table is full and 10 is the score to
        // beat.
        const auto score = static_cast<std::int16_t>(10 * (i + 1));
        table.entries[i] =
            Entry(score, "name" + std::to_string(score), "q" + std::to_string(score));
    }
    return table;
}

std::vector<std::uint8_t> Image(const HighScoreTable& table) {
    const HighScoreImage image = TableImage(table);
    return std::vector<std::uint8_t>(image.begin(), image.end());
}

std::vector<std::uint8_t> Zeros() {
    return std::vector<std::uint8_t>(kHighScoreTableBytes, 0);
}

// An entry dialog that answers with `name` and no quote.
std::function<HighScoreTexts(std::int16_t)> Named(const std::string& name) {
    // Returns a function holding its own copy of the name, since it is called later, from inside
    // the insertion.
    return [name](std::int16_t) { return HighScoreTexts{name, ""}; };
}

// Entry 9 down to the first empty one, as "score name" words.
std::vector<std::string> Ranking(const HighScoreTable& table) {
    std::vector<std::string> rows;
    // Walks from the best score downwards and stops at the first 0, so a table with two scores
    // gives two rows and an empty one gives none.
    for (auto entry = table.entries.rbegin(); entry != table.entries.rend() && entry->score != 0;
         ++entry) {
        rows.push_back(std::to_string(entry->score) + " " + entry->NameText());
    }
    return rows;
}

class HighScoreTest : public ::testing::Test {
  protected:
    // A dialog that must not open.
    static HighScoreTexts NoDialog(std::int16_t score) {
        // Makes the test fail if an insertion asks for a name although the score did not qualify.
        // The empty texts only let the call return.
        ADD_FAILURE() << "entry dialog opened for " << score;
        return {};
    }

    // Asks the store for its path rather than building it from the folder, so the tests look at
    // the file the store really writes.
    fs::path File() const { return store_.fileName; }

    // The order of these three matters: members are built in the order of declaration, the records
    // need the folder's path, and the store is made from the records.
    TempDirectory dir_;
    DesktopStore records_{dir_.path()};
    HighScoreStore store_ = HighScoresIn(records_);
};

TEST_F(HighScoreTest, EntriesAreStoredFieldByFieldLittleEndian) {
    HighScoreTable table;
    table.entries[0] = Entry(-2, "Al", "Q");
    table.entries[9] = Entry(0x1234, "Zed", "last");
    const HighScoreImage image = TableImage(table);

    // -2 in 16 bits is FFFE, and the low byte comes first: FE, then FF.
    EXPECT_EQ(image[0], 0xFE);
    EXPECT_EQ(image[1], 0xFF);
    // Name and quote follow the score's two bytes: the name at offset 2, 21 bytes wide, the quote
    // at offset 23, 31 bytes wide, which makes 54 bytes an entry. The length 3 is given so that
    // the NUL is compared too.
    EXPECT_EQ(std::string(image.begin() + 2, image.begin() + 5), std::string("Al\0", 3));
    EXPECT_EQ(image[23], 'Q');
    // Entry 9 begins at byte 486. Its name is at 488 and its quote at 509.
    EXPECT_EQ(image[9 * 54], 0x34);
    EXPECT_EQ(image[9 * 54 + 1], 0x12);
    EXPECT_EQ(std::string(image.begin() + 9 * 54 + 2, image.begin() + 9 * 54 + 5), "Zed");
    EXPECT_EQ(std::string(image.begin() + 9 * 54 + 23, image.begin() + 9 * 54 + 27), "last");
    EXPECT_EQ(TableFromImage(image), table);

    // Every byte survives reading and writing, stale ones behind the NULs included.
    HighScoreImage arbitrary;
    for (std::size_t i = 0; i < arbitrary.size(); ++i) {
        // The values wrap at 256, for instance 11, 48 and 85 for the first three and 14 for the
        // eighth. The fields thus hold bytes that are no tidy text, and none may be lost or
        // normalised.
        arbitrary[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    EXPECT_EQ(TableImage(TableFromImage(arbitrary)), arbitrary);
}

TEST_F(HighScoreTest, QualifyingScoreTakesItsPlaceBelowAnEqualOne) {
    struct Case {
        std::int16_t score;
        std::size_t newIndex;
        std::vector<std::int16_t> scores;
    };
    // The 10 falls out and the scores under the new one move down a place. A 55 lands at index 4
    // between 50 and 60. A second 50 lands at index 3, under the older one at index 4, so whoever
    // reached a score first stays ahead.
    const Case cases[] = {
        {55, 4, {20, 30, 40, 50, 55, 60, 70, 80, 90, 100}},
        {50, 3, {20, 30, 40, 50, 50, 60, 70, 80, 90, 100}},
        {500, 9, {20, 30, 40, 50, 60, 70, 80, 90, 100, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        store_.table = TenToHundred();
        int dialogs = 0;
        const FileResult result = InsertHighScore(store_, c.score, [&](std::int16_t shown) {
            ++dialogs;
            EXPECT_EQ(shown, c.score);
            // The entry is already in its place when the dialog opens. Name and quote are filled
            // in from the answer afterwards.
            EXPECT_EQ(store_.table.entries[c.newIndex].score, c.score);
            return HighScoreTexts{"Newcomer", "Hello"};
        });
        ASSERT_EQ(result, std::nullopt);
        EXPECT_EQ(dialogs, 1);

        for (std::size_t i = 0; i < kHighScoreEntries; ++i) {
            const HighScoreEntry& entry = store_.table.entries[i];
            EXPECT_EQ(entry.score, c.scores[i]) << i;
            // Scores alone could not tell the two 50s apart. The names show which of them is the
            // newcomer and that the texts moved together with their scores.
            const std::string name =
                i == c.newIndex ? "Newcomer" : "name" + std::to_string(c.scores[i]);
            EXPECT_EQ(entry.NameText(), name) << i;
        }
        EXPECT_EQ(store_.table.entries[c.newIndex].QuoteText(), "Hello");
        EXPECT_EQ(ReadBytes(File()), Image(store_.table));
    }
}

TEST_F(HighScoreTest, ScoreNotAboveTheLowestChangesNothing) {
    struct Case {
        HighScoreTable table;
        std::int16_t score;
    };
    // A score equal to the lowest does not qualify, neither 10 against a full table nor 0 against
    // an empty one. No file may appear, since nothing changed that would need saving.
    for (const Case& c : {Case{TenToHundred(), 10}, Case{TenToHundred(), -5}, Case{{}, 0}}) {
        store_.table = c.table;
        EXPECT_EQ(InsertHighScore(store_, c.score, NoDialog), std::nullopt);
        EXPECT_EQ(store_.table, c.table);
        EXPECT_FALSE(fs::exists(File())) << c.score;
    }
}

TEST_F(HighScoreTest, LongTextsAreCutAndStaleBytesStayBehindTheNul) {
    store_.table = TenToHundred();
    store_.table.entries[9] = Entry(100, "Bartholomew", "a long quote of old");
    // The fields are 21 and 31 bytes wide, but entered texts are cut to 19 and 29 characters. The
    // 95 goes in under the 100, at index 8.
    const std::string name(25, 'n');
    const std::string quote(40, 'q');
    ASSERT_EQ(InsertHighScore(store_, 95,
                              [&](std::int16_t) {
                                  return HighScoreTexts{name, quote};
                              }),
              std::nullopt);
    const HighScoreEntry& cut = store_.table.entries[8];
    EXPECT_EQ(cut.NameText(), std::string(19, 'n'));
    EXPECT_EQ(cut.QuoteText(), std::string(29, 'q'));

    // The 200 takes index 9. The old best was copied down from there, but its bytes still stand in
    // the slot when the new texts are written over them.
    ASSERT_EQ(InsertHighScore(store_, 200,
                              [](std::int16_t) {
                                  return HighScoreTexts{"Al", std::string("Hi\0x", 4)};
                              }),
              std::nullopt);
    const HighScoreEntry& top = store_.table.entries[9];
    EXPECT_EQ(top.NameText(), "Al");
    EXPECT_EQ(top.QuoteText(), "Hi");
    // "Al" and its NUL replace "Bar" of "Bartholomew", and "tholomew" stays behind. In the quote,
    // "Hi" and NUL replace "a l" and "ong q" follows. The x behind the NUL of the answer is not
    // stored.
    EXPECT_EQ(std::string(top.name.data(), 11), std::string("Al\0tholomew", 11));
    EXPECT_EQ(std::string(top.quote.data(), 8), std::string("Hi\0ong q", 8));
    EXPECT_EQ(ReadBytes(File()), Image(store_.table));
}

TEST_F(HighScoreTest, FieldsEndAtTheirNulOrAtTheirWidth) {
    HighScoreTable stored;
    stored.entries[0] = Entry(7, std::string("Bob\0xyz", 7), std::string("Hi\0junk", 7));
    // These texts fill their fields with no NUL at the end. Reading the name must stop after 21
    // bytes instead of running on into the quote.
    stored.entries[1] = Entry(8, std::string(21, 'n'), std::string(31, 'q'));
    WriteBytes(File(), Image(stored));

    ASSERT_EQ(LoadHighScores(store_), std::nullopt);
    EXPECT_EQ(store_.table.entries[0].NameText(), "Bob");
    EXPECT_EQ(store_.table.entries[0].QuoteText(), "Hi");
    EXPECT_EQ(store_.table.entries[1].NameText(), std::string(21, 'n'));
    EXPECT_EQ(store_.table.entries[1].QuoteText(), std::string(31, 'q'));
}

TEST_F(HighScoreTest, ShortFileFillsTheStartAndLongFileItsFirstImage) {
    const std::vector<std::uint8_t> full = Image(TenToHundred());
    // An empty file, one entry of 54 bytes with 6 more of the next, a full image, and an image
    // with 60 bytes behind it.
    for (const std::size_t size : {0, 60, 540, 600}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes(full.begin(),
                                        full.begin() + std::min<std::size_t>(size, 540));
        // Past the image the file is filled with AB, so bytes wrongly taken from there would stand
        // out.
        bytes.resize(size, 0xAB);
        WriteBytes(File(), bytes);

        // Memory is filled before the load, so that places the short file does not reach must come
        // out as zeros and cannot pass with old scores in them.
        store_.table = TenToHundred();
        ASSERT_EQ(LoadHighScores(store_), std::nullopt);
        std::vector<std::uint8_t> expected = Zeros();
        std::copy_n(full.begin(), std::min<std::size_t>(size, 540), expected.begin());
        EXPECT_EQ(Image(store_.table), expected);
    }
}

TEST_F(HighScoreTest, MissingFileIsCreatedEmptyAndClearingWritesZeros) {
    store_.table = TenToHundred();
    ASSERT_EQ(LoadHighScores(store_), std::nullopt);
    EXPECT_EQ(store_.table, HighScoreTable{});
    EXPECT_EQ(ReadBytes(File()), Zeros());

    // Scores are saved first, so that the clearing has something in the file to wipe out.
    store_.table = TenToHundred();
    ASSERT_EQ(SaveHighScores(store_), std::nullopt);
    ASSERT_EQ(ClearHighScores(store_), std::nullopt);
    EXPECT_EQ(store_.table, HighScoreTable{});
    EXPECT_EQ(ReadBytes(File()), Zeros());
    EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"COILRUN.HI"});
}

TEST_F(HighScoreTest, FailedSaveIsReportedAndKeepsTheTableInMemory) {
    ASSERT_EQ(LoadHighScores(store_), std::nullopt);
    // The load has created the file. A folder of the same name takes its place, so that the save
    // fails although the load went well.
    fs::remove(File());
    fs::create_directory(File());

    const FileResult inserted = InsertHighScore(store_, 300, [](std::int16_t) {
        return HighScoreTexts{"Ann", "Yes"};
    });
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->path, File().string());
    EXPECT_EQ(inserted->reason, std::make_error_code(std::errc::is_a_directory).message());
    // The new entry is in the table in spite of the failed save, so the player still sees it.
    EXPECT_EQ(store_.table.entries[9].score, 300);
    EXPECT_EQ(store_.table.entries[9].NameText(), "Ann");
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_EQ(NamesIn(dir_.path()), std::vector<std::string>{"COILRUN.HI"});
}

TEST_F(HighScoreTest, UncreatableFileLeavesAnEmptyTableAndIsTriedAgain) {
    WriteBytes(dir_ / "plain", {1});
    // The records' folder is really an ordinary file, so the table can be neither read nor created
    // in it.
    DesktopStore underFile(dir_ / "plain");
    HighScoreStore scores = HighScoresIn(underFile);
    scores.table = TenToHundred();
    const FileResult created = LoadHighScores(scores);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->path, (dir_ / "plain" / "COILRUN.HI").string());
    EXPECT_EQ(scores.table, HighScoreTable{});
    // There is no table here whose scores could be lost, so the store does not fall back to memory
    // only. The next save tries the file again and, as the obstacle is still there, reports an
    // error again.
    EXPECT_FALSE(scores.inMemoryOnly);
    EXPECT_TRUE(SaveHighScores(scores)) << "nothing is lost by trying again";
}

TEST_F(HighScoreTest, UnreadableFileIsNeverWrittenOverAndScoresStayInMemory) {
    // Whatever stands there and cannot be read as a table: a folder, a device, a named pipe
    // (which must not hold up the start either).
    fs::create_directory(dir_ / "folder");
    WriteBytes(dir_ / "folder" / "keep", {5});
    ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    struct Case {
        fs::path standIn;
        std::string reason;
    };
    const Case cases[] = {
        {dir_ / "folder", std::make_error_code(std::errc::is_a_directory).message()},
        {"/dev/zero", "not a regular file (it is a device)"},
        {dir_ / "pipe", "not a regular file (it is a named pipe)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standIn);
        // Removes the link of the case before, not what it leads to. The first time there is
        // nothing to remove, which is no error.
        fs::remove(File());
        fs::create_symlink(c.standIn, File());
        // A new store for each case, because memory-only mode belongs to the store and would carry
        // over from the one before.
        HighScoreStore scores = HighScoresIn(records_);
        const FileResult loaded = LoadHighScores(scores);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->reason, c.reason +
                                      ". This session's scores are kept in memory only; the file "
                                      "is left as it is.");
        EXPECT_TRUE(scores.inMemoryOnly);

        EXPECT_EQ(InsertHighScore(scores, 42,
                                  [](std::int16_t) {
                                      return HighScoreTexts{"Me", ""};
                                  }),
                  std::nullopt)
            << "said once, at the start";
        EXPECT_EQ(scores.table.entries[9].score, 42);
        // Clearing keeps to the same rule as inserting: it succeeds in memory and leaves the file
        // alone, so the link still leads where it did.
        EXPECT_EQ(ClearHighScores(scores), std::nullopt);
        EXPECT_EQ(fs::read_symlink(File()), c.standIn);
    }
    EXPECT_EQ(ReadBytes(dir_ / "folder" / "keep"), std::vector<std::uint8_t>{5});
}

// Two games on one table, each having read it at its start: each save takes its score into
// what the other left, and a clearing stays cleared.
TEST_F(HighScoreTest, GamesSharingATableKeepEachOthersScoresAndClearings) {
    DesktopStore otherRecords(dir_.path());
    HighScoreStore other = HighScoresIn(otherRecords);
    ASSERT_EQ(LoadHighScores(store_), std::nullopt);
    ASSERT_EQ(LoadHighScores(other), std::nullopt);

    ASSERT_EQ(InsertHighScore(store_, 120, Named("Ann")), std::nullopt);
    ASSERT_EQ(InsertHighScore(other, 130, Named("Bob")), std::nullopt);
    // The second game read the table before the 120 was there. It knows that score now because its
    // own save read the file again and put the 130 in with it.
    EXPECT_EQ(Ranking(other.table), (std::vector<std::string>{"130 Bob", "120 Ann"}));
    EXPECT_EQ(ReadBytes(File()), Image(other.table));

    ASSERT_EQ(ClearHighScores(store_), std::nullopt);
    // The second game still holds 130 and 120 in memory. Its save must add only the new 90 to the
    // cleared file, since writing back its old scores would undo the clearing.
    ASSERT_EQ(InsertHighScore(other, 90, Named("Bob")), std::nullopt);
    EXPECT_EQ(Ranking(other.table), std::vector<std::string>{"90 Bob"});
    EXPECT_EQ(ReadBytes(File()), Image(other.table));
}

// A change whose save failed is made again with the next save: nothing of it is lost, and a
// clearing is not undone by the scores saved after it.
TEST_F(HighScoreTest, AChangeWhoseSaveFailedIsSavedWithTheNextOne) {
    ASSERT_EQ(LoadHighScores(store_), std::nullopt);
    ASSERT_EQ(InsertHighScore(store_, 50, Named("Old")), std::nullopt);
    fs::rename(File(), dir_ / "aside");
    fs::create_directory(File());
    // A result that is set means failure: the folder standing in the file's place stops both
    // saves. The file set aside still holds the 50 of "Old".
    EXPECT_TRUE(ClearHighScores(store_));
    EXPECT_TRUE(InsertHighScore(store_, 300, Named("Ann")));
    fs::remove(File());
    fs::rename(dir_ / "aside", File());

    // The third save makes up for both: the clearing removes the 50, then the 300 and the 200 go
    // in. Making up only for the 300 would bring "Old" back.
    ASSERT_EQ(InsertHighScore(store_, 200, Named("Bob")), std::nullopt);
    EXPECT_EQ(Ranking(store_.table), (std::vector<std::string>{"300 Ann", "200 Bob"}));
    EXPECT_EQ(ReadBytes(File()), Image(store_.table));
}

// Another game's save holds the folder: a save waits a moment, then says so and keeps the
// file; the score goes in with the next save.
TEST_F(HighScoreTest, ASaveWaitsBrieflyForAnotherGamesThenSaysSo) {
    // A limit of 50 milliseconds keeps the test short, since the whole wait has to run out before
    // the save is refused.
    DesktopStore impatient(dir_.path(), std::chrono::milliseconds(50));
    HighScoreStore scores = HighScoresIn(impatient);
    ASSERT_EQ(LoadHighScores(scores), std::nullopt);
    {
        // Stands for the other game's save and holds the folder until this block ends. With no
        // waiting time it must get the lock at once, which the next line makes sure of.
        const SaveLock othersSave(File(), std::chrono::milliseconds(0));
        ASSERT_EQ(othersSave.problem, std::nullopt);
        const FileResult refused = InsertHighScore(scores, 70, Named("Ann"));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->Describe(), File().string() +
                                           ": another game was saving in this folder and did "
                                           "not finish in time, so nothing was saved");
        // The refused save left the file as the load had created it, an empty table of zeros.
        EXPECT_EQ(ReadBytes(File()), Zeros());
    }
    ASSERT_EQ(InsertHighScore(scores, 80, Named("Bob")), std::nullopt);
    // The 70 was kept in memory as unsaved and went in together with the 80 once the lock was
    // gone.
    EXPECT_EQ(Ranking(TableFromImage(ReadBytes(File()))),
              (std::vector<std::string>{"80 Bob", "70 Ann"}));
}

TEST_F(HighScoreTest, ScoresStayInTheStartFolderWhenBrowsingMovesOn) {
    fs::create_directory(dir_ / "elsewhere");
    ASSERT_EQ(LoadHighScores(store_), std::nullopt);
    // Entering a folder moves where worlds are looked for, while the store keeps the file name it
    // was given at the start.
    ASSERT_EQ(records_.Enter("elsewhere"), std::nullopt);
    ASSERT_EQ(InsertHighScore(store_, 42,
                              [](std::int16_t) {
                                  return HighScoreTexts{"Me", ""};
                              }),
              std::nullopt);
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere" / "COILRUN.HI"));
    EXPECT_EQ(ReadBytes(dir_ / "COILRUN.HI"), Image(store_.table));
    EXPECT_EQ(store_.table.entries[9].score, 42);
}

}  // namespace
}  // namespace coilrun
