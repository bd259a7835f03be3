/*
 * Turns polled held-key states into single presses, with a delayed repeat.
 */
#include "direction_repeater.h"

namespace coilrun {

int DirectionRepeater::Update(int held, std::int64_t nowMs) {
    if (held != held_) {
        held_ = held;
        nextMs_ = nowMs + kRepeatDelayMs;
        return held;
    }
    if (held_ == 0 || nowMs < nextMs_) {
        return 0;
    }
    // Counting from the due time, not from nowMs, keeps slightly late polls from slowing the rate.
    nextMs_ += kRepeatIntervalMs;
    if (nextMs_ <= nowMs) {
        nextMs_ = nowMs + kRepeatIntervalMs;
    }
    return held_;
}

}  // namespace coilrun
