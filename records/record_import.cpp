/*
 * Checks files offered for import and stores them as the score table or as a new world record.
 * Scores are validated in full before the store is touched, then replace the table and its file,
 * with the old state put back if the write fails. A world is checked by size alone and saved under
 * a free name, so an existing record's name is passed over. Each import returns either the name it
 * saved under or a problem to show.
 */
#include "record_import.h"

#include "board.h"
#include "readable_name.h"

#include <utility>

namespace coilrun {

namespace {

// The highest number tried in a copy's name, also quoted in the message when no name is free.
constexpr int kLastCopyNumber = 99;

bool Taken(RecordStore& records, const std::string& name) {
    // A folder of that name, or a record that cannot be read, is as good as taken.
    return !records.Read(name, 0).missing;
}

// A field's text: up to a NUL inside the field, with no control characters (C0, DEL, C1).
bool IsFieldText(std::span<const char> field) {
    for (const char c : field) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            return true;
        }
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) {
            return false;
        }
    }
    // A field filled to its end without a NUL is refused, though FieldText could read it.
    return false;
}

}  // namespace

std::string HighScoreImportProblem(const std::string& fileName,
                                   std::span<const std::uint8_t> bytes) {
    const std::string start = ReadableName(fileName) + " is not a Coilrun high-score file: ";
    const std::string end = ". The scores stay as they were.";
    // The size must match exactly, because TableFromImage would quietly pad a short image and
    // ignore extra bytes.
    if (bytes.size() != kHighScoreTableBytes) {
        return start + "it holds " + std::to_string(bytes.size()) + " bytes, a table " +
               std::to_string(kHighScoreTableBytes) + end;
    }
    const HighScoreTable table = TableFromImage(bytes);
    for (std::size_t k = 0; k < kHighScoreEntries; ++k) {
        const HighScoreEntry& entry = table.entries[k];
        // The list shows the best first: entry 9 is its first place.
        const std::string place = "place " + std::to_string(kHighScoreEntries - k);
        if (entry.score < 0) {
            return start + "its " + place + " has the score " + std::to_string(entry.score) + end;
        }
        // Entries run lowest first, so a score may equal the one before it but not fall below. If
        // entry 3 is under entry 2, the message names place 7.
        if (k > 0 && entry.score < table.entries[k - 1].score) {
            return start + "its scores do not stand best first (" + place + ")" + end;
        }
        if (!IsFieldText(entry.name) || !IsFieldText(entry.quote)) {
            return start + "the name or quote of its " + place + " is no text" + end;
        }
    }
    return "";
}

ImportResult ImportHighScores(HighScoreStore& scores, const std::string& fileName,
                              std::span<const std::uint8_t> bytes) {
    if (std::string problem = HighScoreImportProblem(fileName, bytes); !problem.empty()) {
        return {"", std::move(problem)};
    }
    const HighScoreTable before = scores.table;
    const bool wasInMemoryOnly = scores.inMemoryOnly;
    scores.table = TableFromImage(bytes);
    // Must be cleared before saving: SaveHighScores reports success without writing while the
    // store is memory only. A successful import thus also ends that state.
    scores.inMemoryOnly = false;
    if (const FileResult saved = SaveHighScores(scores)) {
        // The table and the flag go back together, so a failed import leaves the session's scores
        // and its memory-only state as they were.
        scores.table = before;
        scores.inMemoryOnly = wasInMemoryOnly;
        return {"", saved->Describe()};
    }
    return {scores.fileName, ""};
}

ImportResult ImportWorld(RecordStore& records, const std::string& fileName,
                         std::span<const std::uint8_t> bytes) {
    const std::string shown = ReadableName(fileName);
    if (bytes.size() != static_cast<std::size_t>(kBoardBytes)) {
        return {"", shown + " is not a Coilrun world: a world file holds " +
                        std::to_string(kBoardBytes) + " bytes, this one " +
                        std::to_string(bytes.size()) + "."};
    }
    // Both separators are cut at, so "saves\cave" and "saves/cave" give "cave". With no separator,
    // npos + 1 wraps to 0 and the whole name is kept.
    std::string base = fileName.substr(fileName.find_last_of("/\\") + 1);
    // A path ending in a separator leaves nothing, and the dot names stand for folders, so these
    // get a fixed name.
    if (base.empty() || base == "." || base == "..") {
        base = "imported-world";
    }
    const std::string name = FreeRecordName(records, base, kWorldNameLength);
    if (name.empty()) {
        return {"", "Every name for " + shown + " up to \"" + ReadableName(base) + " (" +
                        std::to_string(kLastCopyNumber) +
                        ")\" is taken already; nothing was written over."};
    }
    if (const FileResult saved = records.Write(name, bytes)) {
        return {"", saved->Describe()};
    }
    return {name, ""};
}

std::string FreeRecordName(RecordStore& records, const std::string& wanted, std::size_t length) {
    std::string name = Utf8Prefix(wanted, length);
    // The plain name is tried first, then " (2)" up to " (99)". The limit is tested only after a
    // name proved taken, so 99 itself is still tried.
    for (int copy = 2; Taken(records, name); ++copy) {
        if (copy > kLastCopyNumber) {
            return "";
        }
        const std::string number = " (" + std::to_string(copy) + ")";
        // The text is shortened to fit the number: with a length of 12, " (2)" takes 4 and leaves
        // 8 characters of the wanted name. The number is ASCII, so its bytes count as characters.
        name = Utf8Prefix(wanted, length - number.size()) + number;
    }
    return name;
}

}  // namespace coilrun
