#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "shell_services.h"

namespace coilrun {

// The sound cues on the default playback device, through SDL's audio queue. SDL plays the
// queue on its own thread, so a cue that waits may block the calling thread while it sounds.
//
// SDL's audio runs only while cues are asked for: it starts at the first cue and stops again
// on Rest, since SDL keeps its device thread (and, without a device, its hot-plug thread)
// waking many times a second for as long as its audio is up, paused or not.
//
// Without a device (no sound card, no sound server, a test's environment) the output stays
// silent, but the waiting cues still hold the caller for their length, so the game keeps the
// same pace with sound or without. A cue then tries the device again once `firstRetry` has
// passed since the failed attempt, and each further failure doubles the wait up to
// kLongestRetry: an attempt reads the whole sound configuration, as much work as seconds of
// play, too much to repeat every few seconds.
class AudioOutput {
  public:
    static constexpr std::chrono::milliseconds kFirstRetry{30000};
    static constexpr std::chrono::milliseconds kLongestRetry{300000};

    explicit AudioOutput(std::chrono::milliseconds firstRetry = kFirstRetry);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Plays `cue`, first dropping whatever an earlier cue still has queued: a new cue cuts
    // the last one off. Step returns at once. Death, Hit and Pickup return after the cue's
    // length once the device has taken all of it, and at most half a second later than
    // that if the device stalls.
    void Play(Cue cue);

    // No cue is coming soon: closes the device and SDL's audio, so that no thread of theirs
    // wakes. The next cue opens them again.
    void Rest();

    // True while a device is open.
    bool HasDevice() const { return device_ != 0; }

  private:
    using Clock = std::chrono::steady_clock;

    // Starts SDL's audio and opens the device, or leaves both shut and sets the next try.
    void Open(Clock::time_point now);

    std::uint32_t device_ = 0;
    Clock::time_point nextTry_ = Clock::time_point::min();
    std::chrono::milliseconds firstRetry_;
    std::chrono::milliseconds retryWait_;
    // Rendered once, in the order of Cue.
    std::array<std::vector<std::int16_t>, 4> samples_;
};

// Of SDL's audio drivers, in SDL's order, those for sound servers: what is worth trying on a
// Linux machine without sound hardware. As SDL_AUDIODRIVER takes them, separated by commas.
std::string ServerAudioDrivers(const std::vector<const char*>& drivers);

}  // namespace coilrun
