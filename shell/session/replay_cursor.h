#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "script/script_reader.h"

namespace coilrun {

// Where a replay shown at its recorded pace stands: which step is due at a time since the
// session began, and how long to wait for the next. A step without a time is due at once.
class ReplayCursor {
  public:
    explicit ReplayCursor(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

    bool Ended() const { return next_ >= steps_.size(); }
    // When the next step is due, in milliseconds since the session began; nothing at the end.
    std::optional<std::int64_t> NextDue() const;
    // How long from `nowMs` until the next step is due (0 when it is); nothing at the end.
    std::optional<std::int64_t> WaitFrom(std::int64_t nowMs) const;
    // The next step, moved past, when it is due at `nowMs`; null when none is due yet.
    // Take it before running it: a step that opens a modal window returns only once the
    // window has closed, and the steps for that window are taken from inside it.
    const ScriptStep* TakeDue(std::int64_t nowMs);
    // The replay stops here: nothing more is due.
    void Stop() { next_ = steps_.size(); }
    // The next step is the one after the first `position` (a seek has put the game there).
    void MoveTo(std::size_t position) { next_ = std::min(position, steps_.size()); }

    std::size_t Position() const { return next_; }
    const std::vector<ScriptStep>& Steps() const { return steps_; }

  private:
    std::vector<ScriptStep> steps_;
    std::size_t next_ = 0;
};

}  // namespace coilrun
