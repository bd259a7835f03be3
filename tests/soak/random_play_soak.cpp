// Plays the built-in worlds by random keys and ticks for as many calls into the rules as
// asked, checking the snake pack after every one; exits 1 at the first fault.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "random_play.h"

namespace {

// A game's length before the next world and layout take over: long enough for deaths,
// game overs and cleared worlds, short enough that every layout gets its turn.
constexpr int kCallsPerGame = 50000;

std::optional<long long> Number(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

int Usage() {
    std::fputs("usage: random_play_soak EVENTS [SEED]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        return Usage();
    }
    const std::optional<long long> events = Number(argv[1]);
    const std::optional<long long> seed = argc == 3 ? Number(argv[2]) : 1;
    if (!events || !seed) {
        return Usage();
    }
    static constexpr coilrun::Layout kLayouts[] = {
        coilrun::Layout::AsBuilt, coilrun::Layout::Scattered, coilrun::Layout::SealedEdges};
    const auto start = std::chrono::steady_clock::now();
    coilrun::RandomPlayTally tally;
    for (long long game = 0; tally.calls < *events; ++game) {
        const int world = static_cast<int>(game % 10);
        const bool custom = game / 10 % 2 == 1;
        const coilrun::Layout layout = kLayouts[game / 20 % 3];
        if (!custom && layout == coilrun::Layout::SealedEdges) {
            continue;  // the built-in worlds keep their own edges
        }
        coilrun::RandomPlay play(world, custom, layout, static_cast<unsigned>(*seed + game));
        const long long left = *events - tally.calls;
        const std::string fault =
            play.Run(static_cast<int>(left < kCallsPerGame ? left : kCallsPerGame), tally);
        if (!fault.empty()) {
            std::fprintf(stderr, "game %lld (seed %lld): %s\n", game, *seed + game, fault.c_str());
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%lld calls in %.1f s: %d kills, %d cuts, %d deaths, %d worlds cleared\n",
                tally.calls, seconds, tally.kills, tally.cuts, tally.deaths, tally.worldsCleared);
    return 0;
}
