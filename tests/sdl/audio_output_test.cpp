/*
 * Checks when AudioOutput opens and closes its device and how long Play holds the caller. The
 * first tests choose an SDL driver through SDL_AUDIODRIVER, where a name that does not exist
 * stands for a machine without sound. The later ones pass in StuckServer, whose calls block until
 * the test lets them go, to show that a wait for the server is bounded. Play opens the device when
 * needed, Rest gives it up, and failed tries are spaced by a growing wait. The tests measure real
 * time, so their sleeps and limits depend on one another.
 */
#include "audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "cue_notes.h"

namespace coilrun {
namespace {

using Clock = std::chrono::steady_clock;

// How long Play takes, in milliseconds.
long long TimePlay(AudioOutput& output, Cue cue) {
    // The cast drops fractions, so 1499.9 ms counts as 1499 and fails a check for at least 1500.
    // Any time spent opening the device is included.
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
    // The first cue opens the device, so this Play has to come before HasDevice is asked.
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
        // A cue that waits must take its full length even when nothing is heard, or the game would
        // run faster without sound.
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
    // Constructing the object must not start SDL's audio.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    output.Play(Cue::Step);
    EXPECT_TRUE(output.HasDevice());
    output.Rest();
    EXPECT_FALSE(output.HasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Rest is not final: the next cue opens the device again.
    output.Play(Cue::Hit);
    EXPECT_TRUE(output.HasDevice());
}

TEST(AudioOutput, TriesAFailedDeviceAgainAfterAWaitThatDoubles) {
    using std::chrono::milliseconds;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioOutput output(milliseconds(300));
    output.Play(Cue::Step);  // fails; the next try after 300 ms
    // A working driver is put in place before each Play that should not try. A try made too early
    // would then succeed and show up in HasDevice.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    output.Play(Cue::Step);
    EXPECT_FALSE(output.HasDevice()) << "tried again at once";

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::this_thread::sleep_for(milliseconds(350));
    output.Play(Cue::Step);  // fails again; the next try after 600 ms
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // 350 ms is past the first wait of 300 ms but short of the doubled one of 600 ms.
    std::this_thread::sleep_for(milliseconds(350));
    output.Play(Cue::Step);
    EXPECT_FALSE(output.HasDevice()) << "the wait did not double";

    // 350 + 300 = 650 ms since the second failure, so the 600 ms are over and the device is tried.
    std::this_thread::sleep_for(milliseconds(300));
    output.Play(Cue::Step);
    EXPECT_TRUE(output.HasDevice());
}

// A sound server that may never answer: Open and Close block while `stuck`, polling rather
// than waiting on a condition variable, which the end of the process could not destroy under
// a waiter. Open gives device 7, or none unless `giveDevice`.
struct StuckServer final : AudioBackend {
    // The members are atomic because the test changes and reads them while a blocked call is still
    // running on another thread.
    std::atomic<bool> stuck{true};
    std::atomic<bool> giveDevice{true};
    // Close blocks only while both this and `stuck` are set, so a test can hold up an open and
    // leave closes quick.
    std::atomic<bool> closeSticks{false};
    // Counted on entry, before blocking, so a stuck open is already included; `returned` and
    // `closes` are counted after the block.
    std::atomic<int> opens{0};
    std::atomic<int> returned{0};
    std::atomic<int> closes{0};

    void Block() {
        while (stuck) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::uint32_t Open() override {
        ++opens;
        Block();
        ++returned;
        // Read after the block, so what counts is the value at the time of release, not at the
        // time of the call.
        return giveDevice ? 7 : 0;
    }
    void Close(std::uint32_t) override {
        if (closeSticks) {
            Block();
        }
        ++closes;
    }
    bool Replace(std::uint32_t, const std::vector<std::int16_t>&) override { return true; }
    // Nothing is ever reported as playing, so the length of a cue has to be kept by AudioOutput
    // itself.
    bool Playing(std::uint32_t) override { return false; }

    // Lets a stuck call return, and waits until it has.
    void Release(int opensReturned) {
        stuck = false;
        // opensReturned is the total since the server was made, not the number released by this
        // call.
        while (returned < opensReturned) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the result handed over
    }
};

using std::chrono::milliseconds;
// How long a cue may be held up by the server; passed to AudioOutput in the tests below.
constexpr milliseconds kBound{200};

TEST(AudioOutput, AStuckOpenHoldsACueOnlyForTheBoundAndKeepsThePace) {
    for (Cue cue : {Cue::Step, Cue::Death, Cue::Hit, Cue::Pickup}) {
        auto server = std::make_shared<StuckServer>();
        {
            // With 30 s between tries, no second open can fall within the test.
            AudioOutput output(milliseconds(30000), server, kBound);
            const long long ms = TimePlay(output, cue);
            EXPECT_GE(ms, kBound.count()) << "cue " << static_cast<int>(cue);
            if (CueWaits(cue)) {
                EXPECT_GE(ms, CueDurationMs(cue)) << "cue " << static_cast<int>(cue);
            }
            // The allowance is the bound, the cue's length and 1500 ms of slack for a busy
            // machine: for Hit, 200 + 188 + 1500 = 1888 ms.
            EXPECT_LT(ms, kBound.count() + CueDurationMs(cue) + 1500)
                << "cue " << static_cast<int>(cue);
            EXPECT_FALSE(output.HasDevice());
        }
        // The AudioOutput is already gone here and its open is still blocked; the shared pointer
        // keeps the server alive for both.
        server->Release(1);
    }
}

TEST(AudioOutput, TriesAgainAfterAStuckOpenHasEnded) {
    auto server = std::make_shared<StuckServer>();
    server->giveDevice = false;
    AudioOutput output(milliseconds(300), server, kBound);
    output.Play(Cue::Step);
    std::this_thread::sleep_for(milliseconds(350));
    // The 300 ms are over, so this Play is due to try, but it finds the first open still running.
    // It has to return without waiting the bound again, and it counts as a failed try, which
    // doubles the wait to 600 ms.
    EXPECT_LT(TimePlay(output, Cue::Step), kBound.count()) << "waited for the stuck open";
    EXPECT_EQ(server->opens, 1) << "a second open ran beside the stuck one";

    server->Release(1);  // ends without a device: the next try, once due, opens anew
    // Set only after Release, so the first open has already returned without a device.
    server->giveDevice = true;
    output.Play(Cue::Step);
    EXPECT_EQ(server->opens, 1) << "the try beside the stuck open was not a failed one";
    // Longer than the 600 ms wait, and longer than 1200 ms should it have doubled once more.
    std::this_thread::sleep_for(milliseconds(1300));
    output.Play(Cue::Step);
    EXPECT_EQ(server->opens, 2);
    EXPECT_TRUE(output.HasDevice());
}

TEST(AudioOutput, TakesTheDeviceAStuckOpenGivesAtLast) {
    auto server = std::make_shared<StuckServer>();
    AudioOutput output(milliseconds(30000), server, kBound);
    output.Play(Cue::Step);
    EXPECT_FALSE(output.HasDevice());
    server->Release(1);
    // The next try is 30 s away, so the device can only come from the first open; the count of 1
    // confirms it.
    output.Play(Cue::Step);
    EXPECT_TRUE(output.HasDevice());
    EXPECT_EQ(server->opens, 1);
    output.Rest();
    // Read straight after Rest, so Rest must let a close that does not block finish before it
    // returns.
    EXPECT_EQ(server->closes, 1);
}

TEST(AudioOutput, NeitherRestNorDestructionWaitsForAStuckServer) {
    auto server = std::make_shared<StuckServer>();
    auto output = std::make_unique<AudioOutput>(milliseconds(30000), server, kBound);
    output->Play(Cue::Step);
    auto start = Clock::now();
    output.reset();
    EXPECT_LT(Clock::now() - start, milliseconds(100)) << "destruction waited for the open";
    server->Release(1);

    server->closeSticks = true;
    // The server is stuck during construction and freed before Play, so a constructor that called
    // it would be caught.
    server->stuck = true;
    output = std::make_unique<AudioOutput>(milliseconds(30000), server, kBound);
    server->stuck = false;
    output->Play(Cue::Step);
    ASSERT_TRUE(output->HasDevice());
    server->stuck = true;
    start = Clock::now();
    output->Rest();
    // Unlike destruction, Rest may wait up to the bound for the close; the extra second is slack.
    EXPECT_LT(Clock::now() - start, kBound + milliseconds(1000)) << "Rest waited for the close";
    EXPECT_FALSE(output->HasDevice());
    start = Clock::now();
    output.reset();
    EXPECT_LT(Clock::now() - start, milliseconds(100)) << "destruction waited for the close";
    server->stuck = false;
    while (server->closes < 1) {
        std::this_thread::sleep_for(milliseconds(2));
    }
}

TEST(AudioOutputDeathTest, TheProcessEndsDespiteAnOpenThatNeverReturns) {
    // The threadsafe style runs the test program anew for the child instead of going on from a
    // bare fork, which matters when threads are in use.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AudioOutput output(milliseconds(30000), std::make_shared<StuckServer>(), kBound);
            output.Play(Cue::Death);
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}

TEST(AudioOutput, WithoutSoundHardwareTriesOnlyTheSoundServers) {
    // The names kept stay in the order given and are joined by commas; with none left the result
    // is empty.
    EXPECT_EQ(
        ServerAudioDrivers({"pulseaudio", "alsa", "sndio", "pipewire", "dsp", "disk", "dummy"}),
        "pulseaudio,pipewire");
    EXPECT_EQ(ServerAudioDrivers({"alsa", "dummy"}), "");
}

}  // namespace
}  // namespace coilrun
