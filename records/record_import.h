#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "high_score_table.h"
#include "record_store.h"

namespace coilrun {

// Records brought in from outside the game (a file the player picks or drops), checked as
// the game would read them before anything kept is touched.

// The longest world name the Save dialog takes, in characters.
constexpr std::size_t kWorldNameLength = 79;

// What bringing a file in came to: the record it now lives in, or why nothing changed, in
// words for the player.
struct ImportResult {
    std::string record;
    std::string problem;  // empty when the file was taken
};

// Why the bytes of `fileName` are no high-score table the game could have written, or
// empty: a table is 540 bytes, its scores are not negative and stand lowest first, and each
// name and quote is text (no control characters) ending at a NUL inside its field.
std::string HighScoreImportProblem(const std::string& fileName,
                                   std::span<const std::uint8_t> bytes);

// Makes the 540 bytes of `fileName` the table and saves it over the table's file. A file
// that is no table (HighScoreImportProblem) changes nothing; a failed save puts the table back as
// it was. A table kept in memory only (its file was unreadable) is saved again from here on.
ImportResult ImportHighScores(HighScoreStore& scores, const std::string& fileName,
                              std::span<const std::uint8_t> bytes);

// Keeps a 1363-byte world file among the worlds of the records' current folder, under the
// file's own name without its folders, as the Save dialog would take it. A name already
// taken, by a world or by anything else, gets the first free number: "walls (2)". A file of
// any other size is no world and is not kept.
ImportResult ImportWorld(RecordStore& records, const std::string& fileName,
                         std::span<const std::uint8_t> bytes);

// `wanted` when no record of the current folder has that name, else the first free of
// "wanted (2)" .. "wanted (99)", each cut to `length` characters with its number kept;
// empty when all of them are taken.
std::string FreeRecordName(RecordStore& records, const std::string& wanted, std::size_t length);

}  // namespace coilrun
