#include "high_score_table.h"

#include <algorithm>
#include <cstring>

namespace coilrun {

namespace {

constexpr std::size_t kNameOffset = 2;
constexpr std::size_t kQuoteOffset = kNameOffset + kHighScoreNameBytes;
constexpr const char* kHighScoreFileName = "COILRUN.HI";

template <std::size_t N>
std::string FieldText(const std::array<char, N>& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return std::string(field.begin(), end);
}

// Writes `text` and one NUL at the start of the field, leaving the bytes behind as they are.
template <std::size_t N>
void StoreText(std::array<char, N>& field, const std::string& text, std::size_t maxLength) {
    const std::size_t length = std::min({text.find('\0'), text.size(), maxLength});
    std::copy_n(text.begin(), length, field.begin());
    field[length] = '\0';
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
        const auto score = static_cast<std::uint16_t>(entry.score);
        bytes[0] = static_cast<std::uint8_t>(score & 0xFF);
        bytes[1] = static_cast<std::uint8_t>(score >> 8);
        std::memcpy(bytes + kNameOffset, entry.name.data(), kHighScoreNameBytes);
        std::memcpy(bytes + kQuoteOffset, entry.quote.data(), kHighScoreQuoteBytes);
    }
    return image;
}

HighScoreTable TableFromImage(std::span<const std::uint8_t> bytes) {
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
    if (read.missing) {
        return SaveHighScores(store);
    }
    if (read.error) {
        store.inMemoryOnly = true;
        FileError error = *read.error;
        error.reason +=
            ". This session's scores are kept in memory only; the file is left as it is.";
        return error;
    }
    store.table = TableFromImage(read.bytes);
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
    auto& entries = store.table.entries;
    if (score <= entries[0].score) {
        return std::nullopt;
    }
    std::size_t k = 0;
    while (k + 1 < kHighScoreEntries && entries[k + 1].score < score) {
        entries[k] = entries[k + 1];
        ++k;
    }
    entries[k].score = score;
    const HighScoreTexts texts = enterTexts(score);
    StoreText(entries[k].name, texts.name, kHighScoreNameLength);
    StoreText(entries[k].quote, texts.quote, kHighScoreQuoteLength);
    return SaveHighScores(store);
}

FileResult ClearHighScores(HighScoreStore& store) {
    store.table = HighScoreTable{};
    return SaveHighScores(store);
}

}  // namespace coilrun
