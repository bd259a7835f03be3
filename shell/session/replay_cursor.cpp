/*
 * Walks the steps in file order by comparing the next one's time with the caller's clock; the
 * steps are not sorted.
 */
#include "session/replay_cursor.h"

#include <algorithm>

namespace coilrun {

std::optional<std::int64_t> ReplayCursor::NextDue() const {
    if (Ended()) {
        return std::nullopt;
    }
    // A step without a time holds -1, which becomes 0 and so is due at once.
    return std::max<std::int64_t>(steps_[next_].timestamp, 0);
}

std::optional<std::int64_t> ReplayCursor::WaitFrom(std::int64_t nowMs) const {
    const std::optional<std::int64_t> due = NextDue();
    if (!due) {
        return std::nullopt;
    }
    return std::max<std::int64_t>(*due - nowMs, 0);
}

const ScriptStep* ReplayCursor::TakeDue(std::int64_t nowMs) {
    const std::optional<std::int64_t> due = NextDue();
    if (!due || *due > nowMs) {
        return nullptr;
    }
    return &steps_[next_++];
}

}  // namespace coilrun
