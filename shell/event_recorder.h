#pragma once

#include "input_event.h"

namespace coilrun {

// Where the shell writes down each event as it arrives from the player, when a session is
// being recorded: the clocks' ticks, keys, clicks, commands, menu openings, and every press,
// text, selection and answer in dialogs and message boxes. Posted commands and the game's
// own calls are not events and are never recorded.
class EventRecorder {
  public:
    virtual ~EventRecorder() = default;
    // Called on the game's thread before the event takes effect (answers: once the box has
    // been answered). Must not call back into the shell.
    virtual void Record(const InputEvent& event) = 0;
};

}  // namespace coilrun
