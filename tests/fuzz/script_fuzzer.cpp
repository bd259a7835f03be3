// Feeds arbitrary text to the headless mode as a script. Whatever the text builds, the run
// must end, by its last line, a bad line or a quit, without crashing or hanging.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "script_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path directory = [] {
        const auto dir = std::filesystem::temp_directory_path() / "coilrun-fuzz";
        std::filesystem::create_directories(dir);
        return dir;
    }();
    coilrun::ScriptOptions options;
    options.highScoreDirectory = directory;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    coilrun::RunScript(in, out, err, options);
    return 0;
}
