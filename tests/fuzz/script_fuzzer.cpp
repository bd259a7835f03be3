// Feeds arbitrary text to the headless mode as a script. Whatever the text builds, the run
// must end, by its last line, a bad line or a quit, without crashing or hanging. The folder
// holds a world, a short file and a subdirectory, so that the Load and Save dialogs have
// something to browse, load and overwrite.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "built_in_worlds.h"
#include "fuzz_folder.h"
#include "script_run.h"

namespace {

void Furnish(const coilrun::FuzzFolder& folder) {
    const coilrun::WorldImage& world = coilrun::BuiltInWorld(3);
    folder.Write("world", world);
    folder.Write("short", std::span(world).first(100));
    std::filesystem::create_directory(folder.path() / "sub");
    folder.Write("sub/inner", world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static coilrun::FuzzFolder folder("script-fuzz");
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (coilrun::ReachesOutside(text)) {
        return -1;
    }
    coilrun::ScriptOptions options;
    options.highScoreDirectory = folder.Reset();
    Furnish(folder);
    std::istringstream in(text);
    std::ostringstream out, err;
    coilrun::RunScript(in, out, err, options);
    return 0;
}
