/*
 * Each call runs on a detached thread that shares a reference-counted block with the caller. Run
 * waits on that block up to the bound; on a timeout it parks the block in overrun_, and Run
 * refuses further calls until TakeLate has collected the finished result.
 */
#include "bounded_calls.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace coilrun {

// Shared by the caller and the call's thread, which may outlive the caller.
struct BoundedCalls::Call {
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::uint32_t result = 0;
};

BoundedCalls::BoundedCalls(std::chrono::milliseconds bound) : bound_(bound) {}

std::optional<std::uint32_t> BoundedCalls::Run(std::function<std::uint32_t()> call) {
    if (overrun_ != nullptr) {
        return std::nullopt;
    }
    auto shared = std::make_shared<Call>();
    std::thread([shared, call = std::move(call)] {
        const std::uint32_t result = call();
        {
            const std::lock_guard lock(shared->mutex);
            shared->result = result;
            shared->done = true;
        }
        shared->returned.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // The predicate is tested before sleeping, so a call that finished before this wait began is
    // not missed.
    if (shared->returned.wait_for(lock, bound_, [&] { return shared->done; })) {
        return shared->result;
    }
    // The lock is still held, and overrun_ now keeps its mutex alive until the lock is released.
    overrun_ = std::move(shared);
    return std::nullopt;
}

std::optional<std::uint32_t> BoundedCalls::TakeLate() {
    if (overrun_ == nullptr) {
        return std::nullopt;
    }
    {
        // Scoped so the mutex is unlocked before reset() can destroy it.
        const std::lock_guard lock(overrun_->mutex);
        if (!overrun_->done) {
            return std::nullopt;
        }
    }
    const std::uint32_t result = overrun_->result;  // written before `done`, never after
    overrun_.reset();
    return result;
}

}  // namespace coilrun
