#include "audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "cue_notes.h"

namespace coilrun {
namespace {

using Clock = std::chrono::steady_clock;

// How long Play takes, in milliseconds.
long long TimePlay(AudioOutput& output, Cue cue) {
    const auto start = Clock::now();
    output.Play(cue);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Far beyond any cue: reaching it would mean a wait that does not end.
constexpr long long kHangMs = 6000;

TEST(AudioOutput, PlaysEveryCueOnADevice) {
    // SDL's dummy driver takes the samples at the real rate, like a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOutput output;
    ASSERT_TRUE(output.HasDevice());
    for (Cue cue : {Cue::Step, Cue::Death, Cue::Hit, Cue::Pickup, Cue::Step, Cue::Hit}) {
        const long long ms = TimePlay(output, cue);
        if (CueWaits(cue)) {
            EXPECT_GE(ms, CueDurationMs(cue)) << "cue " << static_cast<int>(cue);
        }
        EXPECT_LT(ms, kHangMs) << "cue " << static_cast<int>(cue);
    }
    EXPECT_TRUE(output.HasDevice());  // every cue was taken
}

TEST(AudioOutput, WithoutADeviceStaysSilentButKeepsThePace) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioOutput output;
    EXPECT_FALSE(output.HasDevice());
    for (Cue cue : {Cue::Step, Cue::Death, Cue::Hit, Cue::Pickup}) {
        const long long ms = TimePlay(output, cue);
        if (CueWaits(cue)) {
            EXPECT_GE(ms, CueDurationMs(cue)) << "cue " << static_cast<int>(cue);
        }
        EXPECT_LT(ms, kHangMs) << "cue " << static_cast<int>(cue);
    }
}

}  // namespace
}  // namespace coilrun
