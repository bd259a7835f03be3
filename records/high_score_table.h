#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "file_result.h"
#include "high_score_texts.h"
#include "record_store.h"

namespace coilrun {

// The ten best final scores, lowest first, as they stand in memory and in "COILRUN.HI".
// The file is the 540 bytes of the table and nothing else: ten 54-byte entries, entry 0
// first, each laid out as
//
//   offset  width  field
//        0      2  score, signed 16-bit, little-endian
//        2     21  name, 8-bit (Latin-1) text ending at its NUL
//       23     31  quote, 8-bit (Latin-1) text ending at its NUL
//
// Only a text and its NUL are ever written into a field; the bytes behind the NUL keep what
// the slot held before and mean nothing.

inline constexpr const char* kHighScoreFileName = "COILRUN.HI";

constexpr std::size_t kHighScoreNameBytes = 21;
constexpr std::size_t kHighScoreQuoteBytes = 31;
constexpr std::size_t kHighScoreEntryBytes = 2 + kHighScoreNameBytes + kHighScoreQuoteBytes;
constexpr std::size_t kHighScoreEntries = 10;
constexpr std::size_t kHighScoreTableBytes = kHighScoreEntries * kHighScoreEntryBytes;
// The longest texts the entry dialog hands over; a field always keeps room for its NUL.
constexpr std::size_t kHighScoreNameLength = 19;
constexpr std::size_t kHighScoreQuoteLength = 29;

static_assert(kHighScoreEntryBytes == 54 && kHighScoreTableBytes == 540);

struct HighScoreEntry {
    std::int16_t score = 0;
    std::array<char, kHighScoreNameBytes> name{};
    std::array<char, kHighScoreQuoteBytes> quote{};

    // The field's bytes up to its first NUL, or all of them when it holds none.
    std::string NameText() const;
    std::string QuoteText() const;

    bool operator==(const HighScoreEntry&) const = default;
};

struct HighScoreTable {
    std::array<HighScoreEntry, kHighScoreEntries> entries{};

    bool operator==(const HighScoreTable&) const = default;
};

using HighScoreImage = std::array<std::uint8_t, kHighScoreTableBytes>;

HighScoreImage TableImage(const HighScoreTable& table);
// A short image fills the table from its start; the rest stays zero. Bytes past 540 are
// ignored.
HighScoreTable TableFromImage(std::span<const std::uint8_t> bytes);

// A final score with the texts entered for it.
struct OfferedScore {
    std::int16_t score = 0;
    HighScoreTexts texts;
};

// The table and the record it lives in. The name is absolute, fixed when the store is made,
// so browsing to another folder never moves the scores. A table whose file could not be read
// is kept in memory only: its file is never written over, so no scores are lost to it.
//
// Other games may share the file. A save therefore reads it again, under the records' lock:
// when it still holds what this game last read or wrote there, the table in memory is
// written as it is; when another game has changed it, this game's unsaved changes are made
// to what it holds now, and that is written and becomes the table. A change whose save
// failed stays unsaved until a save succeeds.
struct HighScoreStore {
    HighScoreTable table;
    RecordStore& records;
    std::string fileName;
    bool inMemoryOnly = false;
    // What the file held when this game last read or wrote it (nothing: missing).
    std::vector<std::uint8_t> lastSeen{};
    // What the file has yet to take: a clearing, then the scores offered since.
    bool clearUnsaved = false;
    std::vector<OfferedScore> unsaved{};
};

// A store with an empty table for "COILRUN.HI" in the records' current folder.
HighScoreStore HighScoresIn(RecordStore& records);

// Reads the table from its file. A missing file is created at once as an empty table (or, when
// another game made it meanwhile, what that one wrote). When that fails, or the file cannot be
// read, the table is empty and the error comes back; an unreadable file also turns the store to
// memory only, which the error says.
FileResult LoadHighScores(HighScoreStore& store);

// Replaces the file with the table (nothing at all when the store is memory only), whatever it
// holds. A failed save keeps the old file; the table in memory stays as it is either way.
FileResult SaveHighScores(const HighScoreStore& store);

// Offers a final score to the table. A score above the lowest entry takes its place among
// the entries (below an equal one), its score is set, then `enterTexts` is asked for the name
// and quote (cut to 19 and 29 bytes, or at an embedded NUL), and the score is saved into the
// table as the file holds it by then. Any other score changes nothing: no call, no write.
FileResult InsertHighScore(HighScoreStore& store, std::int16_t score,
                           const std::function<HighScoreTexts(std::int16_t)>& enterTexts);

// Empties the table and saves it: scores that other games save later come into the empty table.
FileResult ClearHighScores(HighScoreStore& store);

}  // namespace coilrun
