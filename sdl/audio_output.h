#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bounded_calls.h"
#include "shell_services.h"

namespace coilrun {

// The sound device as AudioOutput drives it: SDL's, or a stand-in in a test. Open and Close
// may block for good, so they are made on a thread of their own; the rest come from the
// caller's thread and return at once.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts the audio and opens the default device, playing; 0 and the audio shut again if
    // there is none.
    virtual std::uint32_t Open() = 0;
    // Closes the device and shuts the audio.
    virtual void Close(std::uint32_t device) = 0;
    // Drops what is queued and queues `samples`; false if the device takes no more.
    virtual bool Replace(std::uint32_t device, const std::vector<std::int16_t>& samples) = 0;
    // Whether the device still has queued samples to play.
    virtual bool Playing(std::uint32_t device) = 0;
};

std::shared_ptr<AudioBackend> SdlAudioBackend();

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
//
// Opening or closing the device holds the caller `bound` at most: a sound server that never
// answers (PipeWire without its session manager) would otherwise freeze the game. An open
// that overruns is a failed attempt; while it is still stuck, later attempts fail at once,
// and should it end with a device after all, the next cue takes that.
class AudioOutput {
  public:
    static constexpr std::chrono::milliseconds kFirstRetry{30000};
    static constexpr std::chrono::milliseconds kLongestRetry{300000};
    static constexpr std::chrono::milliseconds kDeviceBound{2000};

    explicit AudioOutput(std::chrono::milliseconds firstRetry = kFirstRetry,
                         std::shared_ptr<AudioBackend> backend = SdlAudioBackend(),
                         std::chrono::milliseconds bound = kDeviceBound);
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

    // Opens the device, or leaves it shut and sets the next try.
    void Open(Clock::time_point now);
    // Takes the device that an open which overran has given after all.
    void TakeLateDevice();

    std::shared_ptr<AudioBackend> backend_;
    BoundedCalls calls_;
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
