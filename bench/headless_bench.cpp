// How fast the headless mode runs long scripts: a whole session of ticks, power ticks and
// arrow keys, the kind of file a recorded game becomes; and a game of a million main ticks
// with all ten snakes alive throughout.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>
#include <string>

#include "memory_store.h"
#include "script_run.h"

namespace {

// `lines` events after the game has started: a tick for most, a power tick every 12th
// (2000 ms / 160 ms), an arrow key every 3rd, cycling the four directions. The player has
// lives enough never to reach the game-over questions.
std::string LongScript(int lines) {
    static const char* const kKeys[] = {"key left", "key up", "key right", "key down"};
    std::string script = "seed 2024\ntick\nset lives 32000\n";
    for (int k = 0; k < lines; ++k) {
        if (k % 12 == 11) {
            script += "power\n";
        } else if (k % 3 == 2) {
            script += kKeys[(k / 3) % 4];
            script += '\n';
        } else {
            script += "tick\n";
        }
    }
    return script;
}

// Runs `script` in a store that writes nowhere; the trace, or nothing when the script failed
// (the benchmark is then marked with its error).
std::optional<std::string> RunOnce(benchmark::State& state, const std::string& script) {
    coilrun::MemoryStore records;
    std::istringstream in(script);
    std::ostringstream out, err;
    if (coilrun::RunScript(in, out, err, records, coilrun::ScriptOptions{}) != 0) {
        state.SkipWithError(err.str().c_str());
        return std::nullopt;
    }
    return out.str();
}

void BM_LongScript(benchmark::State& state) {
    const std::string script = LongScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::optional<std::string> trace = RunOnce(state, script);
        if (!trace) {
            break;
        }
        benchmark::DoNotOptimize(trace->size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LongScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// `ticks` main ticks, with a power tick after every 12th, once the ten snakes are out. The
// player stands walled in where world 1 puts it, so no snake reaches it and none dies.
std::string TenSnakeGame(int ticks) {
    std::string script = "seed 2024\ntick\ntick\n";
    for (const char* wall : {"22 14", "24 14", "23 13", "23 15"}) {
        script += "put " + std::string(wall) + " 21\n";
    }
    for (int k = 0; k < ticks; ++k) {
        script += k % 12 == 11 ? "tick\npower\n" : "tick\n";
    }
    return script + "dump\n";
}

void BM_TenSnakeGame(benchmark::State& state) {
    const std::string script = TenSnakeGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::optional<std::string> trace = RunOnce(state, script);
        if (!trace) {
            break;
        }
        if (trace->find("\"state\":1,") == std::string::npos ||
            trace->find("\"snakesLeft\":10,") == std::string::npos) {
            state.SkipWithError("the game did not end in play with ten snakes");
            break;
        }
    }
    state.counters["main ticks/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenSnakeGame)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
