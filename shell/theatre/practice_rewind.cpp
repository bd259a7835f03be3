/*
 * Hold parses the live session's recording into a timeline, Rewind turns the time held into a
 * position there and copies its snapshot into the live shell, and Release cuts the recording at
 * that position. The timeline exists only between Hold and Release; outside that, the other two do
 * nothing.
 */
#include "theatre/practice_rewind.h"

#include <algorithm>

#include "session/replay_file.h"

namespace coilrun {

bool PracticeRewind::Hold(std::int64_t nowMs) {
    if (timeline_ || live_.modals.Depth() > 0) {
        return false;
    }
    recorded_ = live_.EventsSoFar();
    ReplayFile file = ParseReplay(recorded_, ReplayUse::ReplayOnly);
    if (!file.problem.empty()) {
        return false;
    }
    timeline_ = std::make_unique<ReplayTimeline>(std::move(file.steps), unusedRecords_,
                                                 ReplayTimeline::kSnapshotTicks, file.version);
    heldAt_ = nowMs;
    position_ = timeline_->End();
    return true;
}

void PracticeRewind::Rewind(std::int64_t nowMs) {
    if (!timeline_) {
        return;
    }
    // A clock that reads earlier than at Hold counts as no time held. Held for 4000 ms, the game
    // goes back 3000 * 2 + 1000 * 8 = 14000 ms.
    const std::int64_t held = std::max<std::int64_t>(nowMs - heldAt_, 0);
    const std::int64_t back =
        held <= kSlowMs ? held * kSlowRate : kSlowMs * kSlowRate + (held - kSlowMs) * kFastRate;
    // Never back past the seed: the kept branch starts where the session did.
    const std::vector<ScriptStep>& steps = timeline_->Steps();
    std::size_t first = timeline_->Start();
    if (first < steps.size() && std::holds_alternative<script::Seed>(steps[first].event)) {
        ++first;
    }
    const std::size_t wanted = std::max(
        first, timeline_->OpenPlaceBefore(timeline_->PositionAtTime(timeline_->Length() - back)));
    // Called every frame, so the seek and redraw are skipped while the position stays the same.
    if (wanted == position_) {
        return;
    }
    position_ = wanted;
    RestoreSnapshot(TakeSnapshot(timeline_->Seek(position_)), live_.shell);
    // Commands still waiting were posted at the position just left and must not act on this one.
    live_.pump.Drop();
    live_.shell.Show();
}

std::int64_t PracticeRewind::Release() {
    if (!timeline_) {
        return 0;
    }
    // The recording's own lines up to the last step kept: its version line, what it carries
    // and its seed come first.
    const std::vector<ScriptStep>& steps = timeline_->Steps();
    const int lastLine = position_ > 0 ? steps[position_ - 1].number : 1;
    std::size_t end = 0;
    for (int line = 0; line < lastLine && end != std::string::npos; ++line) {
        end = recorded_.find('\n', end);
        end = end == std::string::npos ? end : end + 1;
    }
    live_.KeepRecording(recorded_.substr(0, end));
    // Read before the reset, which destroys the timeline and lets Hold begin again.
    const std::int64_t time = timeline_->TimeAt(position_);
    timeline_.reset();
    recorded_.clear();
    return time;
}

}  // namespace coilrun
