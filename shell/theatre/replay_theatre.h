#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "session/replay_cursor.h"
#include "session/session.h"
#include "theatre/replay_timeline.h"

namespace coilrun {

// What the watcher asks of the theatre; each front end maps its own keys and buttons here.
enum class TheatreKey {
    PlayPause,     // Space
    ToStart,       // Home
    ToEnd,         // End
    Back,          // Left: 5 s back
    Forward,       // Right: 5 s on
    TickBack,      // comma: one main tick back, pausing
    TickOn,        // period: one main tick on, pausing
    Slower,        // minus or [
    Faster,        // plus or ]
    StopWatching,  // Escape
    PlayFromHere   // P: a practice game from the point shown
};

// The speeds a replay runs at, in quarters: 1/4x to 16x.
inline constexpr int kTheatreSpeedQuarters[] = {1, 2, 4, 8, 16, 32, 64};

// A mark as the strip shows it: where along the timeline (0..1) and what.
struct StripMark {
    double at;
    MarkKind kind;
};

// What the strip below the game shows.
struct TheatreStrip {
    std::int64_t positionMs = 0;
    std::int64_t lengthMs = 0;
    double at = 0;  // the position along the timeline, 0..1
    bool paused = false;
    std::string speed;  // "1x", "1/4x", ...
    std::vector<StripMark> marks;
};

// A recorded session watched in the window the player plays in: the game's own board,
// menus and dialogs show it as it was, and the watcher pauses, seeks, steps and changes the
// speed. The theatre feeds the live session the recorded steps at their pace (scaled by the
// speed); a seek puts the live session where a straight run would be, from the timeline's
// snapshots, and when that point lies inside a dialog or message box, runs the steps from
// the moment the outermost one opened, unseen by the ear and at once, so the windows show
// as they were.
//
// The front end arms one timer at the theatre's request and calls Wake when it fires (from
// whatever loop runs, a modal window's included), and routes the watcher's keys to Press.
class ReplayTheatre {
  public:
    // `live` is the session the window shows, at its start-up state (having taken the records
    // a replay of `version` carries in its first steps); `stageRecords` the records the
    // timeline's unseen run reads, as the session's start found them.
    ReplayTheatre(Session& live, std::vector<ScriptStep> steps, int version,
                  RecordStore& stageRecords);

    // Arms the front end's timer for `ms` from now (0: as soon as the loop runs).
    std::function<void(std::int64_t ms)> wakeIn;
    // Closes the innermost modal window now, whatever it is; its loop returns later.
    std::function<void()> closeInnermostWindow;
    // The picture, the controls or the strip changed: the front end reads them again.
    std::function<void()> changed;
    // The watcher asked to stop watching.
    std::function<void()> stopWatching;
    // The watcher asked to play on from here, in practice: `recorded` is the replay up to
    // the point shown, as a recording of the session so far, at session time `timeMs`.
    std::function<void(const std::string& recorded, std::int64_t timeMs)> playFromHere;
    // A step met a window it could not act on (the records this machine holds differ from
    // the recording's): the theatre has paused there, and this says why.
    std::function<void(const std::string& message)> stopped;

    // Plays from the start. `nowMs` is the front end's clock, here and below.
    void Begin(std::int64_t nowMs);
    void Wake(std::int64_t nowMs);
    void Press(TheatreKey key, std::int64_t nowMs);
    // A click or drag on the timeline, `at` 0..1 along it.
    void SeekAlong(double at, std::int64_t nowMs);
    // Puts the session after the first `position` steps.
    void SeekTo(std::size_t position, std::int64_t nowMs);

    // While true the front end shows no window: each one it is asked for returns at once
    // (a message box with its Cancel, No or OK), and the ones open are being closed.
    bool Unwinding() const { return unwinding_; }
    // Whether sound may play: not while a seek runs steps.
    bool Quiet() const { return unwinding_ || rushTo_ > 0; }
    bool Paused() const { return paused_; }
    bool AtEnd() const { return cursor_.Position() >= timeline_.End(); }
    std::size_t Position() const { return cursor_.Position(); }
    const ReplayTimeline& Timeline() const { return timeline_; }
    TheatreStrip Strip(std::int64_t nowMs) const;
    // The replay up to the point shown, as a recording of a session that went so far.
    std::string RecordedSoFar() const;

  private:
    std::int64_t ReplayNow(std::int64_t nowMs) const;
    // The replay's clock reads `replayMs` at `nowMs` from here on.
    void Anchor(std::int64_t replayMs, std::int64_t nowMs);
    void Schedule(std::int64_t nowMs);
    void Feed(const ScriptStep& step, std::int64_t nowMs);
    void FinishUnwinding(std::int64_t nowMs);
    void Changed();

    Session& live_;
    int version_;
    ReplayTimeline timeline_;
    ReplayCursor cursor_;
    bool paused_ = false;
    int speed_ = 2;  // into kTheatreSpeedQuarters: 1x
    std::int64_t anchorReplay_ = 0;
    std::int64_t anchorNow_ = 0;
    bool unwinding_ = false;
    std::size_t pendingSeek_ = 0;
    // While a seek runs steps through the live session: the position it runs to, plus one.
    std::size_t rushTo_ = 0;
};

}  // namespace coilrun
