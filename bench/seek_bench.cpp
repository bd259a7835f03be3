// Seeking in an hour of recorded play: how long a jump to any point takes, and what the
// snapshots that make it quick cost in memory, for a few snapshot intervals (in main ticks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "memory_store.h"
#include "random_session.h"
#include "session/replay_file.h"
#include "theatre/replay_timeline.h"

namespace {

constexpr std::int64_t kHourMs = 3600 * 1000;

// An hour of random play, recorded: 22,500 main ticks with keys, power ticks and game overs.
const std::vector<coilrun::ScriptStep>& HourOfPlay() {
    static const std::vector<coilrun::ScriptStep> steps = [] {
        return coilrun::ParseReplay(coilrun::RandomSession(2024, 41000),
                                    coilrun::ReplayUse::ReplayOnly)
            .steps;
    }();
    return steps;
}

void BM_BuildTimeline(benchmark::State& state) {
    for (auto _ : state) {
        coilrun::MemoryStore records;
        coilrun::ReplayTimeline timeline(HourOfPlay(), records, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(timeline.End());
    }
}
BENCHMARK(BM_BuildTimeline)->Arg(256)->Unit(benchmark::kMillisecond);

// Jumps to random points, forward and back; reports the mean (the benchmark's time), the
// slowest jump, and the snapshots' bytes per hour of play.
void BM_SeekAnywhere(benchmark::State& state) {
    coilrun::MemoryStore records;
    coilrun::ReplayTimeline timeline(HourOfPlay(), records, static_cast<int>(state.range(0)));
    std::mt19937 choices(7);
    std::uniform_int_distribution<std::size_t> anywhere(0, timeline.End());
    double slowest = 0;
    for (auto _ : state) {
        const std::size_t position = anywhere(choices);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(&timeline.Seek(position));
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - start)
                                        .count());
    }
    const double hours = static_cast<double>(timeline.Length()) / kHourMs;
    state.counters["slowest_ms"] = slowest;
    state.counters["snapshots"] = static_cast<double>(timeline.Snapshots());
    state.counters["KB_per_hour"] = static_cast<double>(timeline.SnapshotBytes()) / 1024 / hours;
    state.counters["length_min"] = static_cast<double>(timeline.Length()) / 60000;
}
BENCHMARK(BM_SeekAnywhere)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
