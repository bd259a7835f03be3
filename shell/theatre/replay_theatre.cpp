/*
 * Plays a recorded session through the live one at a scaled pace and seeks within it. The front
 * end's timer drives playback: Wake takes the step that is due and feeds it, and Schedule asks for
 * the next wake-up. The replay's time comes from an anchor, a replay time paired with a clock
 * reading, renewed when the speed, the pause or the place changes. A seek restores a windowless
 * state and rushes the steps from there to the target, after closing open windows if it must.
 */
#include "theatre/replay_theatre.h"

#include <algorithm>
#include <limits>

#include "dialogs/dialog_driver.h"
#include "session/replay_file.h"

namespace coilrun {

namespace {

constexpr std::int64_t kJumpMs = 5000;

}  // namespace

// The timeline copies the steps before the cursor takes the vector itself. That relies on
// timeline_ being declared before cursor_ in the class; the other way round it would copy a
// moved-from vector.
ReplayTheatre::ReplayTheatre(Session& live, std::vector<ScriptStep> steps, int version,
                             RecordStore& stageRecords)
    : live_(live),
      version_(version),
      timeline_(steps, stageRecords, ReplayTimeline::kSnapshotTicks, version),
      cursor_(std::move(steps)) {
    cursor_.MoveTo(timeline_.Start());
}

void ReplayTheatre::Begin(std::int64_t nowMs) {
    paused_ = false;
    SeekTo(timeline_.Start(), nowMs);
}

// At 4x, 16 quarters, 250 ms of the front end's clock add 250 * 16 / 4 = 1000 ms to the anchor.
// Paused or rushing, the time stands still at the anchor.
std::int64_t ReplayTheatre::ReplayNow(std::int64_t nowMs) const {
    if (paused_ || rushTo_ > 0) {
        return anchorReplay_;
    }
    return anchorReplay_ + (nowMs - anchorNow_) * kTheatreSpeedQuarters[speed_] / 4;
}

void ReplayTheatre::Anchor(std::int64_t replayMs, std::int64_t nowMs) {
    anchorReplay_ = replayMs;
    anchorNow_ = nowMs;
}

void ReplayTheatre::Schedule(std::int64_t nowMs) {
    if (!wakeIn) {
        return;
    }
    if (unwinding_) {
        wakeIn(1);
    } else if (rushTo_ > 0 || (!paused_ && AtEnd())) {
        wakeIn(0);
    } else if (!paused_) {
        const std::int64_t wait = cursor_.WaitFrom(ReplayNow(nowMs)).value_or(0);
        const std::int64_t quarters = kTheatreSpeedQuarters[speed_];
        // Rounded up, so the timer does not fire before the step is due: 10 replay ms at 16x give
        // (10 * 4 + 63) / 64 = 1 ms, not 0.
        wakeIn((wait * 4 + quarters - 1) / quarters);
    }
}

void ReplayTheatre::Wake(std::int64_t nowMs) {
    if (unwinding_) {
        if (live_.modals.Depth() > 0) {
            closeInnermostWindow();
            wakeIn(1);
        } else {
            FinishUnwinding(nowMs);
        }
        return;
    }
    if (rushTo_ > 0) {
        // rushTo_ is the target plus one, so that 0 can mean no rush: a seek to position 12 sets
        // 13, and the rush ends once 12 steps have run. Anchoring again keeps the time the rush
        // took out of the replay time.
        if (cursor_.Position() + 1 >= rushTo_) {
            rushTo_ = 0;
            Anchor(timeline_.TimeAt(cursor_.Position()), nowMs);
            Changed();
            Schedule(nowMs);
            return;
        }
        const ScriptStep* step = cursor_.TakeDue(std::numeric_limits<std::int64_t>::max());
        // Due at once, also from inside a window this step opens.
        wakeIn(0);
        Feed(*step, nowMs);
        return;
    }
    if (paused_) {
        return;
    }
    if (AtEnd()) {
        // The last frame stays, paused; a step that could not act ends the watching there.
        paused_ = true;
        Anchor(timeline_.TimeAt(cursor_.Position()), nowMs);
        if (const std::optional<ScriptError>& problem = timeline_.Problem(); problem && stopped) {
            stopped("The replay stops at line " + std::to_string(problem->line) + ": " +
                    problem->message);
        } else {
            Changed();
        }
        return;
    }
    const ScriptStep* step = cursor_.TakeDue(ReplayNow(nowMs));
    // The next wake-up is armed before the step runs: a step that opens a window returns
    // only once it has closed, and the steps for that window run from inside it.
    Schedule(nowMs);
    if (step != nullptr) {
        Feed(*step, nowMs);
    }
}

void ReplayTheatre::Feed(const ScriptStep& step, std::int64_t nowMs) {
    if (const std::optional<ScriptError> problem = live_.Feed(step)) {
        // The cursor is already past the failed step; one back, the point shown and RecordedSoFar
        // leave it out.
        cursor_.MoveTo(cursor_.Position() - 1);
        paused_ = true;
        rushTo_ = 0;
        Anchor(timeline_.TimeAt(cursor_.Position()), nowMs);
        Changed();
        if (stopped) {
            stopped("The replay stops at line " + std::to_string(problem->line) + ": " +
                    problem->message);
        }
        return;
    }
    // A step that opened a window gets here only after the window has closed. While others are
    // still open the seek has to wait; at depth 0 it can run.
    if (unwinding_ && live_.modals.Depth() == 0) {
        FinishUnwinding(nowMs);
    } else if (!unwinding_) {
        Changed();
    }
}

// unwinding_ is cleared before SeekTo, which would otherwise only store the target again and keep
// waiting.
void ReplayTheatre::FinishUnwinding(std::int64_t nowMs) {
    unwinding_ = false;
    // What the closed windows' code left behind belongs to no straight run.
    live_.pump.Drop();
    SeekTo(pendingSeek_, nowMs);
}

void ReplayTheatre::SeekTo(std::size_t position, std::int64_t nowMs) {
    position = std::clamp(position, timeline_.Start(), timeline_.End());
    const std::size_t here = cursor_.Position();
    const std::size_t openPlace = timeline_.OpenPlaceBefore(position);
    if (live_.modals.Depth() > 0 || unwinding_) {
        // With windows open from position 8 to 20 and the replay at 10, a seek to 15 finds open
        // place 7 and simply runs on. A seek to 25, or back to 9, has to close them first.
        if (!unwinding_ && position >= here && openPlace <= here) {
            // On inside the windows open now: their steps run from here.
            if (position > here) {
                rushTo_ = position + 1;
            }
            Schedule(nowMs);
            return;
        }
        // The windows open now close first, and their loops return; the seek follows.
        unwinding_ = true;
        pendingSeek_ = position;
        Schedule(nowMs);
        return;
    }
    // A snapshot holds no windows, so the session goes to the open place and the steps from there
    // to the target open them again. The anchor carries the target's time already, which ReplayNow
    // returns during the rush.
    RestoreSnapshot(TakeSnapshot(timeline_.Seek(openPlace)), live_.shell);
    cursor_.MoveTo(openPlace);
    live_.pump.Drop();
    live_.shell.Show();
    rushTo_ = openPlace < position ? position + 1 : 0;
    Anchor(timeline_.TimeAt(position), nowMs);
    Changed();
    Schedule(nowMs);
}

void ReplayTheatre::SeekAlong(double at, std::int64_t nowMs) {
    const double clamped = std::clamp(at, 0.0, 1.0);
    SeekTo(timeline_.PositionAtTime(
               static_cast<std::int64_t>(clamped * static_cast<double>(timeline_.Length()))),
           nowMs);
}

void ReplayTheatre::Press(TheatreKey key, std::int64_t nowMs) {
    // The time is read before paused_ is set; afterwards ReplayNow would return the old anchor and
    // the replay would jump back to it.
    const auto pause = [&] {
        if (!paused_) {
            Anchor(ReplayNow(nowMs), nowMs);
            paused_ = true;
        }
    };
    switch (key) {
        case TheatreKey::PlayPause:
            if (paused_ && AtEnd()) {
                paused_ = false;
                SeekTo(timeline_.Start(), nowMs);
            } else if (paused_) {
                paused_ = false;
                // Only the anchor's clock reading is renewed, so the pause does not count as
                // played time.
                Anchor(anchorReplay_, nowMs);
            } else {
                pause();
            }
            break;
        case TheatreKey::ToStart:
            SeekTo(timeline_.Start(), nowMs);
            break;
        case TheatreKey::ToEnd:
            SeekTo(timeline_.End(), nowMs);
            break;
        case TheatreKey::Back:
            SeekTo(timeline_.PositionAtTime(ReplayNow(nowMs) - kJumpMs), nowMs);
            break;
        case TheatreKey::Forward:
            SeekTo(timeline_.PositionAtTime(ReplayNow(nowMs) + kJumpMs), nowMs);
            break;
        case TheatreKey::TickBack:
            pause();
            SeekTo(timeline_.PreviousTick(cursor_.Position()), nowMs);
            break;
        case TheatreKey::TickOn:
            pause();
            SeekTo(timeline_.NextTick(cursor_.Position()), nowMs);
            break;
        case TheatreKey::Slower:
        case TheatreKey::Faster: {
            // Read at the old speed, before speed_ changes. Otherwise 10 s played since the anchor
            // at 1x would turn into 20 s on a switch to 2x.
            const std::int64_t replayNow = ReplayNow(nowMs);
            const int last = static_cast<int>(std::size(kTheatreSpeedQuarters)) - 1;
            speed_ = std::clamp(speed_ + (key == TheatreKey::Faster ? 1 : -1), 0, last);
            Anchor(replayNow, nowMs);
            break;
        }
        case TheatreKey::StopWatching:
            if (stopWatching) {
                stopWatching();
            }
            return;
        case TheatreKey::PlayFromHere:
            // Only from a moment with no window open, where a practice rewind can come back.
            if (playFromHere && live_.modals.Depth() == 0 && !unwinding_ && rushTo_ == 0) {
                pause();
                playFromHere(RecordedSoFar(), timeline_.TimeAt(cursor_.Position()));
            }
            return;
    }
    Changed();
    Schedule(nowMs);
}

TheatreStrip ReplayTheatre::Strip(std::int64_t nowMs) const {
    TheatreStrip strip;
    strip.lengthMs = timeline_.Length();
    const std::int64_t shown = timeline_.TimeAt(cursor_.Position());
    strip.positionMs = paused_ || rushTo_ > 0 || unwinding_
                           ? shown
                           : std::clamp(ReplayNow(nowMs), shown, strip.lengthMs);
    // At least 1, so a replay of length 0 does not divide by zero. A mark at 15000 ms of 60000
    // lands at 0.25.
    const double length = static_cast<double>(std::max<std::int64_t>(strip.lengthMs, 1));
    strip.at = static_cast<double>(strip.positionMs) / length;
    strip.paused = paused_;
    // Must keep the order and number of kTheatreSpeedQuarters: speed_ indexes both.
    static constexpr const char* kSpeeds[] = {"¼×", "½×", "1×", "2×", "4×", "8×", "16×"};
    strip.speed = kSpeeds[speed_];
    for (const TimelineMark& mark : timeline_.Marks()) {
        strip.marks.push_back(
            {static_cast<double>(timeline_.TimeAt(mark.position)) / length, mark.kind});
    }
    return strip;
}

// Begins at step 0, not at Start(), so the steps that carry the records are included. A step
// stamped 1500 is written as "@1500 " and its event; one with a negative timestamp gets the event
// alone.
std::string ReplayTheatre::RecordedSoFar() const {
    std::string recorded = ReplayHeaderLine(std::max(version_, kOldestReplayVersion)) + "\n";
    const std::vector<ScriptStep>& steps = timeline_.Steps();
    for (std::size_t k = 0; k < cursor_.Position(); ++k) {
        if (steps[k].timestamp >= 0) {
            recorded += '@' + std::to_string(steps[k].timestamp) + ' ';
        }
        recorded += FormatScriptEvent(steps[k].event) + '\n';
    }
    return recorded;
}

void ReplayTheatre::Changed() {
    if (changed) {
        changed();
    }
}

}  // namespace coilrun
