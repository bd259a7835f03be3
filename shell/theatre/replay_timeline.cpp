/*
 * Indexes a recorded session by running it once on a hidden stage, then answers questions about
 * time, ticks and open windows from the arrays that run filled. Seek reuses the same stage, so the
 * shell it returns changes with the next seek.
 */
#include "theatre/replay_timeline.h"

#include <algorithm>

namespace coilrun {

// The stage keeps a span over steps_, so steps_ must be declared before stage_ and must not change
// while the stage lives.
ReplayTimeline::ReplayTimeline(std::vector<ScriptStep> steps, RecordStore& records,
                               int snapshotTicks, int version)
    : steps_(std::move(steps)), stage_(std::make_unique<ReplayStage>(steps_, records, version)) {
    start_ = stage_->Start();
    ticks_.reserve(steps_.size() + 1);
    ticks_.push_back(0);
    for (const ScriptStep& step : steps_) {
        // Steps tick, key, tick give 0, 1, 1, 2: entry n counts the ticks among the first n steps.
        ticks_.push_back(ticks_.back() +
                         (std::holds_alternative<script::Tick>(step.event) ? 1 : 0));
    }
    depth_.reserve(steps_.size() + 1);
    depth_.resize(start_, 0);
    ReplayStage& stage = *stage_;
    // This first snapshot means snapshots_ is never empty, which onSettled and Seek rely on.
    snapshots_.push_back({start_, TakeSnapshot(stage.GameShell())});
    stage.onStep = [this](int openWindows) { depth_.push_back(openWindows); };
    stage.onMark = [this](MarkKind kind) {
        // The step making the mark is running: it counts.
        marks_.push_back({kind, stage_->Position()});
    };
    stage.onSettled = [this, snapshotTicks] {
        const std::size_t position = stage_->Position();
        if (ticks_[position] - ticks_[snapshots_.back().position] >=
            static_cast<std::size_t>(snapshotTicks)) {
            snapshots_.push_back({position, TakeSnapshot(stage_->GameShell())});
        }
    };
    stage.RunTo(steps_.size());
    end_ = stage.End();
    problem_ = stage.Problem();
    depth_.resize(end_ + 1);
    // onStep reports the depth before a step, so no call has filled in the end position.
    depth_[end_] = stage.OpenWindows();
    // Later seeks run steps again and would add to the lists a second time.
    stage.onStep = nullptr;
    stage.onMark = nullptr;
    stage.onSettled = nullptr;
    snapshots_.shrink_to_fit();
    std::erase_if(marks_, [this](const TimelineMark& mark) { return mark.position > end_; });
}

std::int64_t ReplayTimeline::TimeAt(std::size_t position) const {
    for (std::size_t k = std::min(position, end_); k > 0; --k) {
        if (steps_[k - 1].timestamp >= 0) {
            return steps_[k - 1].timestamp;
        }
    }
    return 0;
}

std::size_t ReplayTimeline::PositionAtTime(std::int64_t ms) const {
    // Stamps never go back in a recording; a step without one keeps the time before it.
    std::size_t position = start_;
    // With stamps 0, 40, 40, 80 and 40 asked for, this gives position 3: both steps at 40 have
    // run.
    while (position < end_ && steps_[position].timestamp <= ms) {
        ++position;
    }
    return position;
}

std::size_t ReplayTimeline::NextTick(std::size_t position) const {
    const auto after =
        std::upper_bound(ticks_.begin() + static_cast<std::ptrdiff_t>(position),
                         ticks_.begin() + static_cast<std::ptrdiff_t>(end_) + 1, ticks_[position]);
    return after == ticks_.begin() + static_cast<std::ptrdiff_t>(end_) + 1
               ? end_
               : static_cast<std::size_t>(after - ticks_.begin());
}

std::size_t ReplayTimeline::PreviousTick(std::size_t position) const {
    position = std::clamp(position, start_, end_);
    // Just after tick t is the first position where t ticks have run.
    const std::size_t ticks = ticks_[position];
    const auto firstWith = [this](std::size_t t) {
        return static_cast<std::size_t>(std::lower_bound(ticks_.begin(), ticks_.end(), t) -
                                        ticks_.begin());
    };
    const std::size_t justAfter = firstWith(ticks);
    // With ticks_ 0, 1, 1, 2, position 2 goes back to 1, and position 1, already just after its
    // tick, goes to 0. The test for zero also keeps ticks - 1 from wrapping round.
    if (justAfter < position || ticks == 0) {
        return std::max(justAfter, start_);
    }
    return std::max(firstWith(ticks - 1), start_);
}

std::size_t ReplayTimeline::OpenPlaceBefore(std::size_t position) const {
    position = std::clamp(position, start_, end_);
    while (position > start_ && depth_[position] != 0) {
        --position;
    }
    return position;
}

const Shell& ReplayTimeline::Seek(std::size_t position) {
    position = std::clamp(position, start_, end_);
    ReplayStage& stage = *stage_;
    // The list is in order of position and begins at start_, so after the clamp there is an entry
    // to step back to. With snapshots at 0 and 900, a seek to 1500 runs on from a stage at 1000
    // but restores 900 for one at 200.
    const auto nearest =
        std::upper_bound(snapshots_.begin(), snapshots_.end(), position,
                         [](std::size_t p, const Kept& kept) { return p < kept.position; }) -
        1;
    // Running on from where the stage stands is as good when no nearer snapshot lies between.
    const bool runOn = stage.OpenWindows() == 0 && stage.Position() <= position &&
                       stage.Position() >= nearest->position;
    if (!runOn) {
        stage.Restore(nearest->snapshot, nearest->position);
    }
    stage.RunTo(position);
    return stage.GameShell();
}

std::size_t ReplayTimeline::SnapshotBytes() const {
    std::size_t bytes = snapshots_.capacity() * sizeof(Kept);
    for (const Kept& kept : snapshots_) {
        // Bytes() includes the snapshot object itself, which sizeof(Kept) has already counted.
        bytes += kept.snapshot.Bytes() - sizeof(ShellSnapshot);
    }
    return bytes;
}

}  // namespace coilrun
