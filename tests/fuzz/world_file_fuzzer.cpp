// Feeds arbitrary bytes to the game as a custom world file, loaded through the Load dialog
// and then played: the first 1363 bytes are the file, each byte after them one event of the
// game that follows. Loading must take the file's cells as they are (the ring made wall),
// the world text form must carry the loaded board there and back, and play on whatever the
// cells hold must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "board.h"
#include "memory_store.h"
#include "script_run.h"
#include "world_file.h"
#include "world_text.h"

namespace {

constexpr std::string_view kLoadAndPlay =
    "cmd 20\ncmd 22\nanswer no\nselect 12002 world\npress 1\ndump\ncmd 25\n";

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void CheckTheReader(coilrun::RecordStore& records, std::span<const std::uint8_t> file) {
    coilrun::Board board;
    Check(!coilrun::LoadCustomWorld(board, records, "world"));
    const coilrun::WorldImage image = board.Image();
    for (int column = 0; column < coilrun::kBoardColumns; ++column) {
        for (int row = 0; row < coilrun::kBoardRows; ++row) {
            const std::size_t k = coilrun::CellOffset(column, row);
            Check(image[k] == (coilrun::IsRingCell(column, row) ? coilrun::SingleWall : file[k]));
        }
    }
    const coilrun::WorldTextResult back = coilrun::WorldFromText(coilrun::WorldToText(image));
    Check(back.image && *back.image == image);
}

// One event of play for each byte: mostly ticks and keys, now and then a power tick.
std::string PlayFrom(std::span<const std::uint8_t> events) {
    static constexpr std::string_view kEvents[] = {"tick\n",      "tick\n",   "key left\n",
                                                   "key right\n", "key up\n", "key down\n",
                                                   "power\n",     "cmd 55\n"};
    std::string script;
    for (std::uint8_t event : events) {
        script += kEvents[event % std::size(kEvents)];
    }
    return script + "dump\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < coilrun::kBoardBytes) {
        return -1;
    }
    const std::span<const std::uint8_t> bytes(data, size);
    coilrun::MemoryStore records;
    records.Write("world", bytes.first(coilrun::kBoardBytes));
    CheckTheReader(records, bytes);

    std::istringstream in(std::string(kLoadAndPlay) +
                          PlayFrom(bytes.subspan(coilrun::kBoardBytes)));
    std::ostringstream out, err;
    coilrun::RunScript(in, out, err, records, coilrun::ScriptOptions{});
    return 0;
}
