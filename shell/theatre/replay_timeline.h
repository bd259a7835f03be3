#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "theatre/replay_stage.h"
#include "theatre/shell_snapshot.h"

namespace coilrun {

// A mark on a timeline: what happened, and how many steps had run when it did (the step
// that made it included).
struct TimelineMark {
    MarkKind kind;
    std::size_t position;
};

// A recorded session that can be put at any point, exactly and at once: one pass through
// the core at the start finds the marks and keeps a snapshot of the state now and then (at
// a moment with no window open, at least `snapshotTicks` main ticks after the last: 41 s of
// play at the default, a few hundred KB an hour, and any seek well under a millisecond); a seek
// restores the nearest snapshot at or before the point and runs the steps from there.
//
// Positions count steps: position n is the state once the first n steps have run.
class ReplayTimeline {
  public:
    static constexpr int kSnapshotTicks = 256;

    // `records` is the stage's own, seen as the session's start saw its records; a replay
    // of `version` that carries its records brings them in its first steps instead.
    ReplayTimeline(std::vector<ScriptStep> steps, RecordStore& records,
                   int snapshotTicks = kSnapshotTicks, int version = 1);

    const std::vector<ScriptStep>& Steps() const { return steps_; }
    // The first position: the steps before it carry the records the session starts from.
    std::size_t Start() const { return start_; }
    // The last position: past it the session had quit, or met a line it could not act on.
    std::size_t End() const { return end_; }
    const std::vector<TimelineMark>& Marks() const { return marks_; }
    // Why End() comes before the steps' end, when a step could not act there.
    const std::optional<ScriptError>& Problem() const { return problem_; }

    // The session's time at a position: the stamp of the last step run (0 at the start).
    std::int64_t TimeAt(std::size_t position) const;
    std::int64_t Length() const { return TimeAt(end_); }
    // The last position whose time is at most `ms`.
    std::size_t PositionAtTime(std::int64_t ms) const;
    // The position just after the next main tick after `position` (End() when none), and
    // just after the last main tick before it (0 when none).
    std::size_t NextTick(std::size_t position) const;
    std::size_t PreviousTick(std::size_t position) const;
    // How many modal windows are open at a position.
    int OpenWindowsAt(std::size_t position) const { return depth_[position]; }
    // The last position at or before `position` with no window open.
    std::size_t OpenPlaceBefore(std::size_t position) const;

    // The state at `position` (at most End()). Another seek may follow at once.
    const Shell& Seek(std::size_t position);

    // The snapshots kept and the bytes they take.
    std::size_t Snapshots() const { return snapshots_.size(); }
    std::size_t SnapshotBytes() const;

  private:
    struct Kept {
        std::size_t position;
        ShellSnapshot snapshot;
    };

    std::vector<ScriptStep> steps_;
    std::unique_ptr<ReplayStage> stage_;
    std::vector<Kept> snapshots_;
    std::vector<TimelineMark> marks_;
    // Per position: the windows open, and the number of main ticks run.
    std::vector<int> depth_;
    std::vector<std::size_t> ticks_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    std::optional<ScriptError> problem_;
};

}  // namespace coilrun
