#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "shell_services.h"

namespace coilrun {

// The sound cues on the default playback device, through SDL's audio queue. SDL plays the
// queue on its own thread, so a cue that waits may block the calling thread while it sounds.
//
// Without a device (no sound card, no sound server, a test's environment) the output stays
// silent, but the waiting cues still hold the caller for their length, so the game keeps the
// same pace with sound or without.
class AudioOutput {
  public:
    // Opens the default playback device once, for the whole run.
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Plays `cue`, first dropping whatever an earlier cue still has queued: a new cue cuts
    // the last one off. Step returns at once. Death, Hit and Pickup return after the cue's
    // length once the device has taken all of it, and at most half a second later than
    // that if the device stalls.
    void Play(Cue cue);

    // False when no device could be opened, or the device stopped taking sound.
    bool HasDevice() const { return device_ != 0; }

  private:
    bool started_ = false;
    std::uint32_t device_ = 0;
    // Rendered once, in the order of Cue.
    std::array<std::vector<std::int16_t>, 4> samples_;
};

}  // namespace coilrun
