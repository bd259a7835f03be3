#include "audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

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

// Open and Close each come on a thread of their own, which SDL did not start and so would not
// free its per-thread data (the error text) for.
class SdlAudio final : public AudioBackend {
  public:
    std::uint32_t Open() override {
        const std::uint32_t device = OpenDevice();
        SDL_TLSCleanup();
        return device;
    }

    void Close(std::uint32_t device) override {
        SDL_CloseAudioDevice(device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_TLSCleanup();
    }

    bool Replace(std::uint32_t device, const std::vector<std::int16_t>& samples) override {
        SDL_ClearQueuedAudio(device);
        const auto bytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
        return SDL_QueueAudio(device, samples.data(), bytes) == 0;
    }

    bool Playing(std::uint32_t device) override { return SDL_GetQueuedAudioSize(device) > 0; }

  private:
    static std::uint32_t OpenDevice() {
        ChooseAudioDrivers();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return 0;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kCueSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = kDeviceBufferFrames;
        // No callback: samples are queued. SDL converts if the device wants another format.
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return 0;
        }
        SDL_PauseAudioDevice(device, 0);
        return device;
    }
};
}  // namespace

std::shared_ptr<AudioBackend> SdlAudioBackend() {
    return std::make_shared<SdlAudio>();
}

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

AudioOutput::AudioOutput(std::chrono::milliseconds firstRetry,
                         std::shared_ptr<AudioBackend> backend, std::chrono::milliseconds bound)
    : backend_(std::move(backend)), calls_(bound), firstRetry_(firstRetry), retryWait_(firstRetry) {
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
    // The call's thread may outlive this object, so it holds the backend too.
    device_ = calls_.Run([backend = backend_] { return backend->Open(); }).value_or(0);
    if (device_ != 0) {
        retryWait_ = firstRetry_;
        return;
    }
    nextTry_ = now + retryWait_;
    retryWait_ = std::min(retryWait_ * 2, std::max(kLongestRetry, firstRetry_));
}

void AudioOutput::TakeLateDevice() {
    if (const auto late = calls_.TakeLate(); late.has_value() && *late != 0) {
        device_ = *late;
        retryWait_ = firstRetry_;
    }
}

void AudioOutput::Rest() {
    TakeLateDevice();
    if (device_ != 0) {
        calls_.Run([backend = backend_, device = device_] {
            backend->Close(device);
            return 0u;
        });
        device_ = 0;
    }
}

void AudioOutput::Play(Cue cue) {
    const auto start = Clock::now();
    TakeLateDevice();
    if (device_ == 0 && start >= nextTry_) {
        Open(start);
    }
    if (device_ != 0) {
        if (!backend_->Replace(device_, samples_[static_cast<int>(cue)])) {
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
    while (device_ != 0 && backend_->Playing(device_) && Clock::now() < deadline) {
        std::this_thread::sleep_for(kDrainPoll);
    }
}

}  // namespace coilrun
