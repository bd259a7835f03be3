#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace coilrun {

// Makes calls that may block for good (a sound server that never answers) on a thread of
// their own, one at a time, and waits only a bounded time for each. A call that overruns is
// left to run on; until it returns no further call is made, so the calls never overlap, and
// what it returns is kept for TakeLate. Its thread is detached: nothing waits for it, not even
// the end of the process.
class BoundedCalls {
  public:
    explicit BoundedCalls(std::chrono::milliseconds bound);
    BoundedCalls(const BoundedCalls&) = delete;
    BoundedCalls& operator=(const BoundedCalls&) = delete;

    // The result of `call`, or nothing if it overran the bound or if an earlier call that
    // overran has not been taken by TakeLate (then `call` is not made).
    std::optional<std::uint32_t> Run(std::function<std::uint32_t()> call);

    // What a call that overran returned once it did, given once; nothing while it still runs.
    std::optional<std::uint32_t> TakeLate();

  private:
    struct Call;

    std::chrono::milliseconds bound_;
    std::shared_ptr<Call> overrun_;
};

}  // namespace coilrun
