#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "carried_records.h"
#include "event_recorder.h"

namespace coilrun {

class Shell;

// Writes a session as a replay file after its version line: the records read at start-up,
// the seed, then every event the game received, each stamped with its time since the session
// began, and at the end the state the session ended in. The file runs headless to that same
// state.
//
// What the records answered while an event was handled is carried before that event, so a
// playback has it in place when the event reads it: each event line is held back until the
// next event (or the end) shows that nothing more was read for it.
class ScriptRecorder : public EventRecorder {
  public:
    // `clock` gives the milliseconds since the session began; `carried`, when given, the
    // records' answers to carry.
    ScriptRecorder(std::ostream& out, std::function<std::int64_t()> clock,
                   RecordsCarrier* carried = nullptr)
        : out_(out), clock_(std::move(clock)), carried_(carried) {}

    void Begin(std::uint32_t seed);
    void Record(const InputEvent& event) override;
    void End(const Shell& shell);

    // The lines the file has yet to get, were the session to end now (its dump aside).
    std::string Unwritten() const;
    // Forgets them: a rewind has taken back the event held and what it read.
    void DropUnwritten();

  private:
    // The carried lines gathered so far, and the held event line, into the file.
    void WriteHeld();

    std::ostream& out_;
    std::function<std::int64_t()> clock_;
    RecordsCarrier* carried_;
    std::string held_;
    std::int64_t heldTime_ = 0;
};

}  // namespace coilrun
