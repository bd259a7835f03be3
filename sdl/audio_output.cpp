#include "audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>

#include "cue_notes.h"

namespace coilrun {

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t>);

namespace {
constexpr auto kDrainLimit = std::chrono::milliseconds(500);
constexpr auto kDrainPoll = std::chrono::milliseconds(5);
// About 12 ms at 44.1 kHz: what a cleared queue can still play is that much at most.
constexpr Uint16 kDeviceBufferFrames = 512;

// On Linux ALSA, OSS and sndio all end at the cards under /dev/snd. Without any, sound can only
// come through a sound server, which SDL's drivers for the servers reach directly; ALSA would
// still read its whole configuration and look at every card before failing, many times the
// cost of the rest of a try. Asked at every try, so that a card plugged in later is found.
void ChooseAudioDrivers() {
#ifdef __linux__
    if (std::getenv("SDL_AUDIODRIVER") != nullptr) {
        return;  // the player's own choice
    }
    std::error_code error;
    if (std::filesystem::exists("/dev/snd", error)) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return;
    }
    std::vector<const char*> names;
    for (int k = 0; k < SDL_GetNumAudioDrivers(); ++k) {
        names.push_back(SDL_GetAudioDriver(k));
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, ServerAudioDrivers(names).c_str());
#endif
}
}  // namespace

std::string ServerAudioDrivers(const std::vector<const char*>& drivers) {
    // The hardware drivers, and the two SDL uses only when asked: "disk" writes a file.
    constexpr std::string_view kLeftOut[] = {"alsa", "dsp", "sndio", "disk", "dummy"};
    std::string list;
    for (const char* driver : drivers) {
        if (std::find(std::begin(kLeftOut), std::end(kLeftOut), driver) != std::end(kLeftOut)) {
            continue;
        }
        list += list.empty() ? "" : ",";
        list += driver;
    }
    return list;
}

AudioOutput::AudioOutput(std::chrono::milliseconds firstRetry)
    : firstRetry_(firstRetry), retryWait_(firstRetry) {
    // SDL would otherwise take over Ctrl+C and turn it into an event nobody reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (Cue cue : {Cue::Step, Cue::Death, Cue::Hit, Cue::Pickup}) {
        samples_[static_cast<int>(cue)] = RenderCue(cue, kCueSampleRate);
    }
}

AudioOutput::~AudioOutput() {
    Rest();
}

void AudioOutput::Open(Clock::time_point now) {
    ChooseAudioDrivers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = kCueSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = kDeviceBufferFrames;
        // No callback: samples are queued. SDL converts if the device wants another format.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device_ != 0) {
            SDL_PauseAudioDevice(device_, 0);
            retryWait_ = firstRetry_;
            return;
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    nextTry_ = now + retryWait_;
    retryWait_ = std::min(retryWait_ * 2, std::max(kLongestRetry, firstRetry_));
}

void AudioOutput::Rest() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = 0;
    }
}

void AudioOutput::Play(Cue cue) {
    const auto start = Clock::now();
    if (device_ == 0 && start >= nextTry_) {
        Open(start);
    }
    if (device_ != 0) {
        const std::vector<std::int16_t>& samples = samples_[static_cast<int>(cue)];
        SDL_ClearQueuedAudio(device_);
        const auto bytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
        if (SDL_QueueAudio(device_, samples.data(), bytes) != 0) {
            // Carry on silently, at the same pace, and try the device again later.
            Rest();
            nextTry_ = start + retryWait_;
        }
    }
    if (!CueWaits(cue)) {
        return;
    }
    const auto played = start + std::chrono::milliseconds(CueDurationMs(cue));
    std::this_thread::sleep_until(played);
    const auto deadline = played + kDrainLimit;
    while (device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(kDrainPoll);
    }
}

}  // namespace coilrun
