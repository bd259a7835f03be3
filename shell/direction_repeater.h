#pragma once

#include <cstdint>

namespace coilrun {

// Keyboard-like auto-repeat for a held direction: the press at once, the first repeat
// kRepeatDelayMs later, then one every kRepeatIntervalMs while it stays held.
class DirectionRepeater {
  public:
    static constexpr std::int64_t kRepeatDelayMs = 400;
    static constexpr std::int64_t kRepeatIntervalMs = 60;

    // `held` is the virtual key of the arrow held at `nowMs`, or 0 for none; times never go
    // back. Returns the key to press now, or 0. A new direction presses at once and starts
    // the delay again. At most one press per call, so after a stall (a waiting sound cue)
    // the missed repeats are dropped rather than delivered in a burst.
    int Update(int held, std::int64_t nowMs);

  private:
    int held_ = 0;
    std::int64_t nextMs_ = 0;
};

}  // namespace coilrun
