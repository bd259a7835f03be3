#include "audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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
    output.Play(Cue::Step);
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
    for (Cue cue : {Cue::Step, Cue::Death, Cue::Hit, Cue::Pickup}) {
        const long long ms = TimePlay(output, cue);
        if (CueWaits(cue)) {
            EXPECT_GE(ms, CueDurationMs(cue)) << "cue " << static_cast<int>(cue);
        }
        EXPECT_LT(ms, kHangMs) << "cue " << static_cast<int>(cue);
        EXPECT_FALSE(output.HasDevice());
        // Shut down, so that no hot-plug thread of SDL's keeps waking.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
}

TEST(AudioOutput, OpensAtTheFirstCueAndClosesOnRest) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioOutput output;
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    output.Play(Cue::Step);
    EXPECT_TRUE(output.HasDevice());
    output.Rest();
    EXPECT_FALSE(output.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    output.Play(Cue::Hit);
    EXPECT_TRUE(output.HasDevice());
}

TEST(AudioOutput, TriesAFailedDeviceAgainAfterAWaitThatDoubles) {
    using std::chrono::milliseconds;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioOutput output(milliseconds(300));
    output.Play(Cue::Step);  // fails; the next try after 300 ms
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    output.Play(Cue::Step);
    EXPECT_FALSE(output.HasDevice()) << "tried again at once";

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::this_thread::sleep_for(milliseconds(350));
    output.Play(Cue::Step);  // fails again; the next try after 600 ms
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::this_thread::sleep_for(milliseconds(350));
    output.Play(Cue::Step);
    EXPECT_FALSE(output.HasDevice()) << "the wait did not double";

    std::this_thread::sleep_for(milliseconds(300));
    output.Play(Cue::Step);
    EXPECT_TRUE(output.HasDevice());
}

TEST(AudioOutput, WithoutSoundHardwareTriesOnlyTheSoundServers) {
    EXPECT_EQ(
        ServerAudioDrivers({"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"}),
        "pulseaudio,pipewire");
    EXPECT_EQ(ServerAudioDrivers({"alsa", "dummy"}), "");
}

}  // namespace
}  // namespace coilrun
