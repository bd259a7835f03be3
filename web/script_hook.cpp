// A test hook: runs a script of the replay format through the same headless runner as
// `coilrun --headless`, inside the page's WebAssembly, so the page's build of the rules can be
// checked against the desktop's traces.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "json_text.h"
#include "memory_store.h"
#include "script_run.h"

extern "C" EMSCRIPTEN_KEEPALIVE char* coilrun_run_script(const char* script, unsigned seed) {
    std::istringstream in{std::string(script)};
    std::ostringstream out;
    std::ostringstream err;
    // Each run starts with empty records of its own, as the desktop's replay tests do.
    coilrun::MemoryStore records;
    coilrun::ScriptOptions options;
    options.seed = seed;
    const int status = coilrun::RunScript(in, out, err, records, options);
    const std::string result = "{\"status\":" + std::to_string(status) +
                               ",\"out\":" + coilrun::JsonString(out.str()) +
                               ",\"err\":" + coilrun::JsonString(err.str()) + "}";
    char* copy = static_cast<char*>(std::malloc(result.size() + 1));
    std::memcpy(copy, result.c_str(), result.size() + 1);
    return copy;
}
