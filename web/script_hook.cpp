// A test hook: runs a script of the replay format through the same headless runner as
// `coilrun --headless`, inside the page's WebAssembly, so the page's build of the rules can be
// checked against the desktop's traces.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "json_text.h"
#include "script_run.h"

namespace {

// Each run gets an empty directory of its own, as the desktop's replay tests do.
std::filesystem::path FreshRunDirectory() {
    static int runs = 0;
    const std::filesystem::path dir = "/script-runs/" + std::to_string(++runs);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE char* coilrun_run_script(const char* script, unsigned seed) {
    std::istringstream in{std::string(script)};
    std::ostringstream out;
    std::ostringstream err;
    coilrun::ScriptOptions options;
    options.seed = seed;
    options.highScoreDirectory = FreshRunDirectory();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(options.highScoreDirectory);
    const int status = coilrun::RunScript(in, out, err, options);
    std::filesystem::current_path(before);
    const std::string result = "{\"status\":" + std::to_string(status) +
                               ",\"out\":" + coilrun::JsonString(out.str()) +
                               ",\"err\":" + coilrun::JsonString(err.str()) + "}";
    char* copy = static_cast<char*>(std::malloc(result.size() + 1));
    std::memcpy(copy, result.c_str(), result.size() + 1);
    return copy;
}
