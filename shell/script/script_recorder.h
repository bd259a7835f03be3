#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "event_recorder.h"

namespace coilrun {

class Shell;

// Writes a session as a replay file after its version line: the seed, then every event the
// game received, each stamped with its time since the session began, and at the end the
// state the session ended in. The file runs headless to that same state.
class ScriptRecorder : public EventRecorder {
  public:
    // `clock` gives the milliseconds since the session began.
    ScriptRecorder(std::ostream& out, std::function<std::int64_t()> clock)
        : out_(out), clock_(std::move(clock)) {}

    void Begin(std::uint32_t seed);
    void Record(const ScriptEvent& event) override;
    void End(const Shell& shell);

  private:
    std::ostream& out_;
    std::function<std::int64_t()> clock_;
};

}  // namespace coilrun
