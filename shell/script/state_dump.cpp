/*
 * Builds the dump as one string, with the JSON punctuation written by hand. The scalar fields come
 * from the RecordFields table, and the sections after them are spelled out in a fixed order. The
 * shell is only read. Text goes through AppendJsonString, which expects UTF-8, so Latin-1 text is
 * converted first.
 */
#include "script/state_dump.h"

#include <cstdint>

#include "latin1.h"
#include "script/record_fields.h"
#include "shell.h"

namespace coilrun {

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Escapes quotes, backslashes and control bytes, which JSON does not allow bare in a string. Bytes
// from 0x80 up pass through unchanged, so the argument must already be valid UTF-8.
void AppendJsonString(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        // Unsigned, because where char is signed a UTF-8 byte such as 0xC3 would be negative and
        // be taken for a control byte below.
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// A set iterates in ascending order, so the ids 7 and 3 give [3,7] however they were inserted; an
// empty set gives [].
void AppendIdList(std::string& out, const std::set<int>& ids) {
    out += '[';
    bool first = true;
    for (int id : ids) {
        out += first ? "" : ",";
        out += std::to_string(id);
        first = false;
    }
    out += ']';
}

}  // namespace

std::string DumpState(const Shell& shell) {
    const GameRecord& record = shell.GameView().record;
    std::string out = "{";
    for (const RecordField& field : RecordFields()) {
        out += '"';
        out += field.name;
        // The comma can follow every field, the last included, because the player object comes
        // next.
        out += "\":" + std::to_string(field.get(record)) + ",";
    }
    out += "\"player\":{\"column\":" + std::to_string(record.player.column) +
           ",\"row\":" + std::to_string(record.player.row) +
           ",\"facing\":" + std::to_string(record.player.facing) + "},";
    out += "\"random\":" + std::to_string(shell.GameView().randomState) + ",";

    out += "\"board\":[";
    for (int row = 0; row < kBoardRows; ++row) {
        out += row == 0 ? "\"" : ",\"";
        for (int column = 0; column < kBoardColumns; ++column) {
            // Each cell takes exactly two digits, so column c starts at character 2 * c of its
            // row's string; a cell of 26 is written 1a. The unsigned byte keeps both indexes into
            // kHex within 0 to 15.
            const auto byte = static_cast<std::uint8_t>(record.board.at(column, row));
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
        out += '"';
    }
    out += "],";

    const SnakePack& snakes = record.snakes;
    out += "\"snakes\":[";
    for (int i = 0; i < kSnakeCount; ++i) {
        out += i == 0 ? "{" : ",{";
        out += "\"head\":" + std::to_string(snakes.head[i]) +
               ",\"tail\":" + std::to_string(snakes.tail[i]) +
               ",\"step\":" + std::to_string(snakes.step[i]) +
               ",\"allowance\":" + std::to_string(snakes.allowance[i]) +
               ",\"facing\":" + std::to_string(snakes.facing[i]) +
               ",\"dead\":" + std::to_string(snakes.dead[i]) + ",\"trail\":[";
        for (int slot = 0; slot < kTrailSlots; ++slot) {
            // The trail is indexed by slot first and snake second, while the output groups the
            // slots under their snake.
            const TrailCell& cell = snakes.trail[slot][i];
            out += slot == 0 ? "[" : ",[";
            out += std::to_string(cell.column) + "," + std::to_string(cell.row) + "]";
        }
        out += "]}";
    }
    out += "],";

    out += "\"highScores\":[";
    bool first = true;
    for (const HighScoreEntry& entry : shell.HighScores().table.entries) {
        out += first ? "{" : ",{";
        first = false;
        out += "\"score\":" + std::to_string(entry.score) + ",\"name\":";
        AppendJsonString(out, Latin1ToUtf8(entry.NameText()));
        out += ",\"quote\":";
        AppendJsonString(out, Latin1ToUtf8(entry.QuoteText()));
        out += '}';
    }
    out += "],";

    out += "\"menu\":{\"checked\":";
    AppendIdList(out, shell.Menu().Checked());
    out += ",\"greyed\":";
    AppendIdList(out, shell.Menu().Greyed());
    out += "},\"pauseCaption\":";
    AppendJsonString(out, shell.PauseCaption());
    out += ",\"cursor\":";
    AppendJsonString(out, shell.Cursor() == CursorKind::Paint ? "CU_PAINT" : "CU_COILRUN");
    out += '}';
    return out;
}

}  // namespace coilrun
