/*
 * Checks the sound cues by their scripts and by the samples RenderCue makes from them.
 * MeasureNotes cuts a rendered cue at the note boundaries worked out from its script, and
 * MeasureHz finds the pitch of each piece from the samples alone. The measured values can then be
 * held against NotePitchHz, which has tests of its own. Other tests look at lengths, loudness and
 * the silent edges of notes.
 */
#include "cue_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace coilrun {
namespace {

constexpr Cue kAllCues[] = {Cue::Step, Cue::Death, Cue::Hit, Cue::Pickup};
// The cues that go through MeasureNotes, where std::get throws for any script call that is not a
// VoiceNote.
constexpr Cue kNoteCues[] = {Cue::Death, Cue::Hit, Cue::Pickup};

struct MeasuredNote {
    long first;  // sample index where the note starts
    long end;    // one past its last sample
    double hz;   // from its zero crossings
};

// The pitch from the rising zero crossings of the middle 80 % of [first, end), interpolated
// between samples: a pitch measurement of the PCM that knows nothing of the wave shape.
double MeasureHz(const std::vector<std::int16_t>& samples, long first, long end, int rate) {
    // A tenth is left out at either end, where the note swells and fades.
    const long margin = (end - first) / 10;
    std::vector<double> crossings;
    for (long i = first + margin; i + 1 < end - margin; ++i) {
        if (samples[i] < 0 && samples[i + 1] >= 0) {
            // The straight line between the two samples gives the crossing: -100 at i = 50 and 300
            // at 51 put it at 50 + 100 / 400 = 50.25. The condition above keeps the divisor
            // positive.
            crossings.push_back(i + double(-samples[i]) / (samples[i + 1] - samples[i]));
        }
    }
    // One crossing marks no full period, and the division below would be by zero.
    if (crossings.size() < 2) {
        return 0.0;
    }
    // n crossings enclose n - 1 periods. Five of them spread over 400 samples at 44100 Hz give 4 *
    // 44100 / 400 = 441 Hz.
    return (crossings.size() - 1) * rate / (crossings.back() - crossings.front());
}

// Splits the rendered cue at its notes' boundaries and measures each note.
std::vector<MeasuredNote> MeasureNotes(Cue cue, int rate) {
    const std::vector<std::int16_t> samples = RenderCue(cue, rate);
    std::vector<MeasuredNote> notes;
    // The position is kept in seconds and rounded afresh at each boundary, so rounding errors do
    // not add up. The three notes of Hit at 44100 Hz end at 2756.25, 5512.5 and 8268.75, rounded
    // to 2756, 5513 and 8269.
    double start = 0.0;
    for (const VoiceCall& call : ScriptOf(cue).calls) {
        const double end = start + NoteSeconds(std::get<VoiceNote>(call));
        const long first = std::lround(start * rate);
        const long last = std::lround(end * rate);
        notes.push_back({first, last, MeasureHz(samples, first, last, rate)});
        start = end;
    }
    return notes;
}

TEST(SoundCues, NoteLengthsFollowTheDefaultTempo) {
    struct Case {
        VoiceNote note;
        double seconds;
    };
    // A whole note lasts 2 s, and length divides it. Dots add a half, then a quarter: a dotted
    // quarter is 0.5 * 1.5 = 0.75 s, a half with two dots 1 * 1.75 = 1.75 s. The pitch value plays
    // no part.
    const Case cases[] = {
        {{8, 4, 1}, 0.75}, {{50, 48, 1}, 0.0625}, {{1, 4, 0}, 0.5},
        {{1, 1, 0}, 2.0},  {{1, 2, 2}, 1.75},     {{84, 48, 0}, 2.0 / 48},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NoteSeconds(c.note), c.seconds)
            << c.note.length << " with " << c.note.dots << " dots";
    }
}

TEST(SoundCues, DurationsAndRenderedLengthsAgree) {
    // Death: two dotted quarters, 2 x 750 ms; hit and pickup: three dotted 48ths, 3 x 62.5 ms.
    EXPECT_EQ(CueDurationMs(Cue::Death), 1500);
    // 187.5 ms rounded up. The sample counts below come from the exact 0.1875 s, not from this
    // figure.
    EXPECT_EQ(CueDurationMs(Cue::Hit), 188);
    EXPECT_EQ(CueDurationMs(Cue::Pickup), 188);
    for (int rate : {44100, 22050, 8000}) {
        EXPECT_EQ(RenderCue(Cue::Death, rate).size(), std::size_t(std::lround(1.5 * rate)));
        EXPECT_EQ(RenderCue(Cue::Hit, rate).size(), std::size_t(std::lround(0.1875 * rate)));
        EXPECT_EQ(RenderCue(Cue::Pickup, rate).size(), std::size_t(std::lround(0.1875 * rate)));
    }
}

TEST(SoundCues, OnlyTheStepGoesOnWithoutWaiting) {
    EXPECT_FALSE(CueWaits(Cue::Step));
    EXPECT_TRUE(CueWaits(Cue::Death));
    EXPECT_TRUE(CueWaits(Cue::Hit));
    EXPECT_TRUE(CueWaits(Cue::Pickup));
}

TEST(SoundCues, NotesAreEqualTemperedSemitonesFromC2) {
    EXPECT_NEAR(NotePitchHz(1), 65.406, 0.001);
    // 34 is 33 semitones above value 1, which makes it the A of 440 Hz.
    EXPECT_DOUBLE_EQ(NotePitchHz(34), 440.0);
    EXPECT_NEAR(NotePitchHz(84), 7902.13, 0.01);
    // 84 is the highest value used, so the octave check stops at 72.
    for (int value = 1; value + 12 <= 84; ++value) {
        EXPECT_NEAR(NotePitchHz(value + 12) / NotePitchHz(value), 2.0, 1e-12) << value;
        EXPECT_NEAR(NotePitchHz(value + 1) / NotePitchHz(value), std::exp2(1.0 / 12), 1e-12);
    }
}

TEST(SoundCues, EachNoteSoundsAtItsPitch) {
    for (Cue cue : kNoteCues) {
        const std::vector<MeasuredNote> notes = MeasureNotes(cue, kCueSampleRate);
        const auto calls = ScriptOf(cue).calls;
        ASSERT_EQ(notes.size(), calls.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const double expected = NotePitchHz(std::get<VoiceNote>(calls[i]).value);
            // Half a percent is far less than a semitone, about 6 %, so a note one step off cannot
            // pass.
            EXPECT_NEAR(notes[i].hz, expected, expected * 0.005)
                << "cue " << static_cast<int>(cue) << " note " << i;
        }
    }
}

TEST(SoundCues, DeathFallsAMinorThirdHitDipsPickupRises) {
    const std::vector<MeasuredNote> death = MeasureNotes(Cue::Death, kCueSampleRate);
    ASSERT_EQ(death.size(), 2u);
    // A minor third is three semitones, a ratio of about 1.189.
    EXPECT_NEAR(death[0].hz / death[1].hz, std::exp2(3.0 / 12), 0.01);
    EXPECT_LT(death[0].hz, 110.0);  // low: in the second octave

    const std::vector<MeasuredNote> hit = MeasureNotes(Cue::Hit, kCueSampleRate);
    ASSERT_EQ(hit.size(), 3u);
    EXPECT_GT(hit[0].hz, hit[1].hz);
    EXPECT_LT(hit[1].hz, hit[2].hz);
    EXPECT_NEAR(hit[0].hz, hit[2].hz, 1.0);

    const std::vector<MeasuredNote> pickup = MeasureNotes(Cue::Pickup, kCueSampleRate);
    ASSERT_EQ(pickup.size(), 3u);
    EXPECT_LT(pickup[0].hz, pickup[1].hz);
    EXPECT_NEAR(pickup[1].hz, pickup[2].hz, 1.0);
    EXPECT_GT(pickup[0].hz, 10 * death[0].hz);  // high, far above the death cue
}

TEST(SoundCues, EveryNoteStartsAndEndsSilentSoNothingClicks) {
    for (Cue cue : kNoteCues) {
        const std::vector<std::int16_t> samples = RenderCue(cue, kCueSampleRate);
        for (const MeasuredNote& note : MeasureNotes(cue, kCueSampleRate)) {
            EXPECT_EQ(samples[note.first], 0) << "cue " << static_cast<int>(cue);
            EXPECT_EQ(samples[note.end - 1], 0) << "cue " << static_cast<int>(cue);
            // The ramps are short: a few milliseconds in, the note is at full strength.
            const auto body = samples.begin() + note.first + kCueSampleRate / 100;
            // The loudest sample of either sign between 10 and 30 ms into the note, which still
            // lies inside the shortest notes of 62.5 ms.
            const int peak = std::abs(*std::max_element(
                body, body + kCueSampleRate / 50,
                [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }));
            EXPECT_GT(peak, 4000) << "cue " << static_cast<int>(cue);
        }
    }
}

TEST(SoundCues, NothingClipsAndTheVolumeIsModest) {
    for (int rate : {44100, 22050}) {
        for (Cue cue : kAllCues) {
            const std::vector<std::int16_t> samples = RenderCue(cue, rate);
            ASSERT_FALSE(samples.empty());
            const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
            // 16384 is half of the 16-bit full scale.
            EXPECT_GT(*low, -16384) << "cue " << static_cast<int>(cue) << " at " << rate;
            EXPECT_LT(*high, 16384) << "cue " << static_cast<int>(cue) << " at " << rate;
            EXPECT_EQ(samples.front(), 0);
            EXPECT_EQ(samples.back(), 0);
        }
    }
}

TEST(SoundCues, TheStepIsAVeryShortQuietTick) {
    const std::vector<std::int16_t> tick = RenderCue(Cue::Step, kCueSampleRate);
    EXPECT_LE(tick.size(), std::size_t(kCueSampleRate / 100));  // at most 10 ms
    EXPECT_LE(CueDurationMs(Cue::Step), 10);
    const auto peakOf = [](const std::vector<std::int16_t>& samples) {
        int peak = 0;
        for (std::int16_t s : samples) {
            // Widened to int first, so that even -32768 has a positive counterpart.
            peak = std::max(peak, std::abs(int(s)));
        }
        return peak;
    };
    const int tickPeak = peakOf(tick);
    EXPECT_GT(tickPeak, 0);  // heard, not silence
    EXPECT_LT(tickPeak, peakOf(RenderCue(Cue::Hit, kCueSampleRate)) / 2);
}

}  // namespace
}  // namespace coilrun
