#pragma once

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "shell_services.h"

namespace coilrun {

// The four cues were written for a sound driver that queues notes and tones on a voice. Each
// cue is kept here as the calls it makes on voice 1, and our own synthesizer turns those calls
// into 16-bit mono PCM for whatever plays it.

// A note: `value` 1..84 on seven octaves of semitones; `length` is the reciprocal of its
// duration (1 whole, 4 quarter, 48 forty-eighth); each dot adds half of what was last added.
struct VoiceNote {
    std::int16_t value;
    std::int16_t length;
    std::int16_t dots;
};

// A tone: `frequency` in 16.16 fixed-point hertz; `duration` in the driver's own count.
struct VoiceTone {
    std::int32_t frequency;
    std::int16_t duration;
};

using VoiceCall = std::variant<VoiceNote, VoiceTone>;

struct CueScript {
    // Queued in this order, then started.
    std::span<const VoiceCall> calls;
    // True: the cue holds up the game until the queue has played out. False: the device is
    // closed as soon as it has started, which throws away what is queued.
    bool waits;
};

const CueScript& ScriptOf(Cue cue);

// The rate the front end plays at; RenderCue takes any rate.
constexpr int kCueSampleRate = 44100;
// Quarter notes per minute; the cues set none and get the driver's default.
constexpr int kQuarterNotesPerMinute = 120;

// Equal temperament with note 1 = C2 (65.41 Hz), so note 34 is A4 = 440 Hz and note 84 is
// B8. The death cue (8, 5: G2, E2) is low; hit and pickup (40, 50, 60: D#5, C#6, B6) are high.
double NotePitchHz(int value);

// How long a note lasts at the default tempo.
double NoteSeconds(const VoiceNote& note);

bool CueWaits(Cue cue);

// How long the rendered cue sounds, rounded up to a whole millisecond: the sum of its notes
// for a waiting cue, the length of the tick for one that is cut off.
int CueDurationMs(Cue cue);

// The cue as mono samples at `sampleRate`. Each note is a soft-edged square wave with short
// rounded attack and release ramps, so it starts and ends at zero; the peak is under a fifth
// of full scale. A cue that is cut off at once sounds as the device starting and stopping:
// one very short, quiet tick (4 ms).
std::vector<std::int16_t> RenderCue(Cue cue, int sampleRate);

}  // namespace coilrun
