// Feeds arbitrary text to the headless mode as a script. Whatever the text builds, the run
// must end, by its last line, a bad line or a quit, without crashing or hanging. The records
// live in memory and are written nowhere; they hold a world, a short file and a folder, so
// that the Load and Save dialogs have something to browse, load and overwrite.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "built_in_worlds.h"
#include "memory_store.h"
#include "script_run.h"

namespace {

void Furnish(coilrun::MemoryStore& records) {
    const coilrun::WorldImage& world = coilrun::BuiltInWorld(3);
    records.Write("world", world);
    records.Write("short", std::span(world).first(100));
    records.MakeFolder("sub");
    records.Write("sub/inner", world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    coilrun::MemoryStore records;
    Furnish(records);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    coilrun::RunScript(in, out, err, records, coilrun::ScriptOptions{});
    return 0;
}
