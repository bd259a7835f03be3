// Feeds arbitrary text to the world compiler (`--world-binary`). A text it takes must give a
// world file whose text form (`--world-text`) compiles to the same file; a text it refuses
// must leave no file behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz_folder.h"
#include "world_text.h"
#include "world_tools.h"

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static coilrun::FuzzFolder folder("world-text-fuzz");
    const std::filesystem::path& path = folder.Reset();
    folder.Write("source.txt", std::span(data, size));
    const std::string source = (path / "source.txt").string();
    const std::string world = (path / "world").string();
    std::ostringstream err;

    const coilrun::WorldTextResult parsed =
        coilrun::WorldFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    const int compiled = coilrun::WriteWorldBinary(source, world, err);
    Check((compiled == 0) == parsed.image.has_value());
    if (compiled != 0) {
        Check(!std::filesystem::exists(world));
        return 0;
    }
    std::ostringstream text;
    Check(coilrun::PrintWorldText(world, text, err) == 0);
    Check(text.str() == coilrun::WorldToText(*parsed.image));
    const coilrun::WorldTextResult again = coilrun::WorldFromText(text.str());
    Check(again.image && *again.image == *parsed.image);
    return 0;
}
