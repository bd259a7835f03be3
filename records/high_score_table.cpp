/*
 * Keeps the score table in memory, converts it to and from its byte image, and merges it with what
 * the file holds at save time. Loading fills the store first; an inserted score or a clearing then
 * changes the table at once and is also noted as unsaved. Those notes are replayed onto the file's
 * content if it differs from the bytes last seen, and dropped once a save succeeds. SaveHighScores
 * goes round this merge and writes the table straight out.
 */
#include "high_score_table.h"

#include <algorithm>
#include <cstring>

namespace coilrun {

namespace {

constexpr std::size_t kNameOffset = 2;
constexpr std::size_t kQuoteOffset = kNameOffset + kHighScoreNameBytes;

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

// Writes `text` and one NUL at the start of the field, leaving the bytes behind as they are.
template <std::size_t N>
void StoreText(std::array<char, N>& field, const std::string& text, std::size_t maxLength) {
    // Without a NUL, find gives npos, the largest size, so the text's own length or the limit
    // decides. The limit must be below N to leave room for the NUL.
    const std::size_t length = std::min({text.find('\0'), text.size(), maxLength});
    std::copy_n(text.begin(), length, field.begin());
    field[length] = '\0';
}

// Moves the entries a score passes down one place and sets the score in the place it takes;
// returns that place. The score must be above the lowest entry.
std::size_t MakeRoom(HighScoreTable& table, std::int16_t score) {
    auto& entries = table.entries;
    std::size_t k = 0;
    // The strict comparison stops below an equal score, so the older one ranks higher. With 10,
    // 20, 30 at the bottom, 25 shifts 20 into slot 0 and takes slot 1; the 10 is gone.
    while (k + 1 < kHighScoreEntries && entries[k + 1].score < score) {
        entries[k] = entries[k + 1];
        ++k;
    }
    // The slot still carries the texts of an earlier entry here, so the caller must store the new
    // ones.
    entries[k].score = score;
    return k;
}

void StoreTexts(HighScoreEntry& entry, const HighScoreTexts& texts) {
    StoreText(entry.name, texts.name, kHighScoreNameLength);
    StoreText(entry.quote, texts.quote, kHighScoreQuoteLength);
}

// The table to save over what the file holds now: the one in memory while the file is as this
// game left it, else what another game left with this game's changes made to it.
HighScoreTable ToSave(const HighScoreStore& store, std::span<const std::uint8_t> held) {
    // A missing file compares as empty against an empty lastSeen, so a first save writes the table
    // in memory.
    if (std::equal(held.begin(), held.end(), store.lastSeen.begin(), store.lastSeen.end())) {
        return store.table;
    }
    // An unsaved clearing outranks what the file holds now, so the replay starts from an empty
    // table.
    HighScoreTable table = store.clearUnsaved ? HighScoreTable{} : TableFromImage(held);
    for (const OfferedScore& offered : store.unsaved) {
        // A score that ranked in memory may not rank here, as another game can have raised the
        // lowest entry. The test also keeps MakeRoom's precondition.
        if (offered.score > table.entries[0].score) {
            StoreTexts(table.entries[MakeRoom(table, offered.score)], offered.texts);
        }
    }
    return table;
}

FileResult SaveUnsaved(HighScoreStore& store) {
    if (store.inMemoryOnly) {
        store.clearUnsaved = false;
        store.unsaved.clear();
        return std::nullopt;
    }
    HighScoreImage image{};
    HighScoreTable saved;
    const FileResult failed = store.records.Update(
        store.fileName, kHighScoreTableBytes, [&](std::span<const std::uint8_t> held) {
            saved = ToSave(store, held);
            image = TableImage(saved);
            return std::vector<std::uint8_t>(image.begin(), image.end());
        });
    // The merged table and its image are adopted together and only after success. After a failure
    // the unsaved changes remain for the next attempt.
    if (!failed) {
        store.table = saved;
        store.lastSeen.assign(image.begin(), image.end());
        store.clearUnsaved = false;
        store.unsaved.clear();
    }
    return failed;
}

}  // namespace

std::string HighScoreEntry::NameText() const {
    return FieldText(name);
}
std::string HighScoreEntry::QuoteText() const {
    return FieldText(quote);
}

HighScoreImage TableImage(const HighScoreTable& table) {
    HighScoreImage image{};
    for (std::size_t i = 0; i < kHighScoreEntries; ++i) {
        const HighScoreEntry& entry = table.entries[i];
        std::uint8_t* bytes = image.data() + i * kHighScoreEntryBytes;
        // The unsigned copy makes the shift free of sign bits: 300 gives 0x2C, 0x01, and -1 gives
        // 0xFF, 0xFF.
        const auto score = static_cast<std::uint16_t>(entry.score);
        bytes[0] = static_cast<std::uint8_t>(score & 0xFF);
        bytes[1] = static_cast<std::uint8_t>(score >> 8);
        std::memcpy(bytes + kNameOffset, entry.name.data(), kHighScoreNameBytes);
        std::memcpy(bytes + kQuoteOffset, entry.quote.data(), kHighScoreQuoteBytes);
    }
    return image;
}

HighScoreTable TableFromImage(std::span<const std::uint8_t> bytes) {
    // The zeroed full-size image lets the loop below read ten whole entries however short the
    // input is.
    HighScoreImage image{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
    HighScoreTable table;
    for (std::size_t i = 0; i < kHighScoreEntries; ++i) {
        HighScoreEntry& entry = table.entries[i];
        const std::uint8_t* entryBytes = image.data() + i * kHighScoreEntryBytes;
        entry.score = static_cast<std::int16_t>(entryBytes[0] | (entryBytes[1] << 8));
        std::memcpy(entry.name.data(), entryBytes + kNameOffset, kHighScoreNameBytes);
        std::memcpy(entry.quote.data(), entryBytes + kQuoteOffset, kHighScoreQuoteBytes);
    }
    return table;
}

HighScoreStore HighScoresIn(RecordStore& records) {
    return HighScoreStore{HighScoreTable{}, records,
                          NameInFolder(records.Folder(), kHighScoreFileName)};
}

FileResult LoadHighScores(HighScoreStore& store) {
    store.table = HighScoreTable{};
    const ReadResult read = store.records.Read(store.fileName, kHighScoreTableBytes);
    // A missing record has its error set as well, so this test must come before the one for
    // errors.
    if (read.missing) {
        return SaveUnsaved(store);
    }
    if (read.error) {
        store.inMemoryOnly = true;
        FileError error = *read.error;
        error.reason +=
            ". This session's scores are kept in memory only; the file is left as it is.";
        return error;
    }
    store.table = TableFromImage(read.bytes);
    store.lastSeen = read.bytes;
    return std::nullopt;
}

FileResult SaveHighScores(const HighScoreStore& store) {
    if (store.inMemoryOnly) {
        return std::nullopt;
    }
    const HighScoreImage image = TableImage(store.table);
    return store.records.Write(store.fileName, image);
}

FileResult InsertHighScore(HighScoreStore& store, std::int16_t score,
                           const std::function<HighScoreTexts(std::int16_t)>& enterTexts) {
    if (score <= store.table.entries[0].score) {
        return std::nullopt;
    }
    // The score is already in the table while enterTexts runs, so a table drawn meanwhile shows it
    // in its place.
    const std::size_t k = MakeRoom(store.table, score);
    const HighScoreTexts texts = enterTexts(score);
    StoreTexts(store.table.entries[k], texts);
    store.unsaved.push_back(OfferedScore{score, texts});
    return SaveUnsaved(store);
}

FileResult ClearHighScores(HighScoreStore& store) {
    store.table = HighScoreTable{};
    // Scores offered before the clearing must not come back in a later replay, so the flag is set
    // and their list emptied together.
    store.clearUnsaved = true;
    store.unsaved.clear();
    return SaveUnsaved(store);
}

}  // namespace coilrun
