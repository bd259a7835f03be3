#include "record_import.h"

#include "board.h"
#include "readable_name.h"

namespace coilrun {

namespace {

constexpr int kLastCopyNumber = 99;

bool Taken(RecordStore& records, const std::string& name) {
    // A folder of that name, or a record that cannot be read, is as good as taken.
    return !records.Read(name, 0).missing;
}

}  // namespace

ImportResult ImportHighScores(HighScoreStore& scores, const std::string& fileName,
                              std::span<const std::uint8_t> bytes) {
    if (bytes.size() != kHighScoreTableBytes) {
        return {"", ReadableName(fileName) + " is not a Coilrun high-score file: it holds " +
                        std::to_string(bytes.size()) + " bytes, a table " +
                        std::to_string(kHighScoreTableBytes) + ". The scores stay as they were."};
    }
    const HighScoreTable before = scores.table;
    const bool wasInMemoryOnly = scores.inMemoryOnly;
    scores.table = TableFromImage(bytes);
    scores.inMemoryOnly = false;
    if (const FileResult saved = SaveHighScores(scores)) {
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
    std::string base = fileName.substr(fileName.find_last_of("/\\") + 1);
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
    for (int copy = 2; Taken(records, name); ++copy) {
        if (copy > kLastCopyNumber) {
            return "";
        }
        const std::string number = " (" + std::to_string(copy) + ")";
        name = Utf8Prefix(wanted, length - number.size()) + number;
    }
    return name;
}

}  // namespace coilrun
