#include "cue_notes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace coilrun {

namespace {

constexpr VoiceCall kStepCalls[] = {VoiceTone{2000, 1000}};
constexpr VoiceCall kDeathCalls[] = {VoiceNote{8, 4, 1}, VoiceNote{5, 4, 1}};
constexpr VoiceCall kHitCalls[] = {VoiceNote{50, 48, 1}, VoiceNote{40, 48, 1},
                                   VoiceNote{50, 48, 1}};
constexpr VoiceCall kPickupCalls[] = {VoiceNote{50, 48, 1}, VoiceNote{60, 48, 1},
                                      VoiceNote{60, 48, 1}};

// In the order of Cue.
const CueScript kScripts[] = {
    {kStepCalls, false},
    {kDeathCalls, true},
    {kHitCalls, true},
    {kPickupCalls, true},
};

constexpr int kNoteA4 = 34;
constexpr double kHzA4 = 440.0;

// About -15 dBFS peak: a square wave is loud for its peak, and the cues come often.
constexpr double kNotePeak = 6000.0;
// tanh(edge * sine) is a square with rounded edges. Its harmonics fall off fast (the 13th is
// 46 dB down), so what folds back past 22 kHz from even the highest cue note is inaudible.
constexpr double kEdge = 4.0;
constexpr double kAttackSeconds = 0.003;
constexpr double kReleaseSeconds = 0.008;

// The cut-off step: a few milliseconds of a high pip under a bell-shaped window.
constexpr double kTickSeconds = 0.004;
constexpr double kTickHz = 2000.0;
constexpr double kTickPeak = 1500.0;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounded ramp from 0 at x <= 0 to 1 at x >= 1.
double Rise(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

std::int16_t ToSample(double value) {
    return static_cast<std::int16_t>(std::lround(value));
}

// A waiting cue queues notes only; a tone in one would have no length to play.
double NotesSeconds(const CueScript& script) {
    double seconds = 0.0;
    for (const VoiceCall& call : script.calls) {
        seconds += NoteSeconds(std::get<VoiceNote>(call));
    }
    return seconds;
}

void AppendNote(std::vector<std::int16_t>& samples, double hz, long count, int sampleRate) {
    const double attack = std::min(kAttackSeconds * sampleRate, count / 2.0);
    const double release = std::min(kReleaseSeconds * sampleRate, count / 2.0);
    const double edgeScale = 1.0 / std::tanh(kEdge);
    for (long i = 0; i < count; ++i) {
        const double envelope = Rise(i / attack) * Rise((count - 1 - i) / release);
        const double wave = std::tanh(kEdge * std::sin(kTwoPi * hz * i / sampleRate)) * edgeScale;
        samples.push_back(ToSample(kNotePeak * envelope * wave));
    }
}

std::vector<std::int16_t> RenderNotes(const CueScript& script, int sampleRate) {
    std::vector<std::int16_t> samples;
    double start = 0.0;
    for (const VoiceCall& call : script.calls) {
        const VoiceNote& note = std::get<VoiceNote>(call);
        const double end = start + NoteSeconds(note);
        // Boundaries from the running time, so rounding never adds up over the notes.
        const long count = std::lround(end * sampleRate) - std::lround(start * sampleRate);
        AppendNote(samples, NotePitchHz(note.value), count, sampleRate);
        start = end;
    }
    return samples;
}

std::vector<std::int16_t> RenderTick(int sampleRate) {
    const long count = std::lround(kTickSeconds * sampleRate);
    std::vector<std::int16_t> samples;
    for (long i = 0; i < count; ++i) {
        const double window = std::sin(std::numbers::pi * i / (count - 1));
        const double wave = std::sin(kTwoPi * kTickHz * i / sampleRate);
        samples.push_back(ToSample(kTickPeak * window * window * wave));
    }
    return samples;
}

}  // namespace

const CueScript& ScriptOf(Cue cue) {
    return kScripts[static_cast<int>(cue)];
}

double NotePitchHz(int value) {
    return kHzA4 * std::exp2((value - kNoteA4) / 12.0);
}

double NoteSeconds(const VoiceNote& note) {
    const double wholeSeconds = 4 * 60.0 / kQuarterNotesPerMinute;
    return wholeSeconds / note.length * (2.0 - std::exp2(-note.dots));
}

bool CueWaits(Cue cue) {
    return ScriptOf(cue).waits;
}

int CueDurationMs(Cue cue) {
    const CueScript& script = ScriptOf(cue);
    const double seconds = script.waits ? NotesSeconds(script) : kTickSeconds;
    // The small allowance keeps 1.5 s from becoming 1501 ms through rounding.
    return static_cast<int>(std::ceil(seconds * 1000.0 - 1e-9));
}

std::vector<std::int16_t> RenderCue(Cue cue, int sampleRate) {
    const CueScript& script = ScriptOf(cue);
    return script.waits ? RenderNotes(script, sampleRate) : RenderTick(sampleRate);
}

}  // namespace coilrun
