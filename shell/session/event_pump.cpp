/*
 * Holds posted commands in a queue and a repaint as a single flag until the front end's loop calls
 * Settle. Stop is final: no method clears stopped_ again.
 */
#include "session/event_pump.h"

#include "shell.h"

namespace coilrun {

void EventPump::Post(int commandId) {
    Wake();
    posted_.push_back(commandId);
}

void EventPump::RequestRepaint() {
    Wake();
    repaintPending_ = true;
}

void EventPump::Wake() {
    if (!woken_ && !stopped_ && wake_) {
        woken_ = true;
        wake_();
    }
}

void EventPump::Settle() {
    // Cleared before anything runs, so work posted by a command below wakes the loop again.
    woken_ = false;
    while (!posted_.empty() && !stopped_) {
        const int command = posted_.front();
        // Taken off before it runs: a command may open a window whose loop calls Settle again,
        // which would otherwise run it twice.
        posted_.pop_front();
        if (trace_) {
            trace_("run " + std::to_string(command));
        }
        shell_.PostedCommand(command);
    }
    if (repaintPending_ && !stopped_) {
        repaintPending_ = false;
        if (trace_) {
            trace_("repaint");
        }
        shell_.Paint();
    }
}

void EventPump::Drop() {
    posted_.clear();
    repaintPending_ = false;
    woken_ = false;
}

void EventPump::Stop() {
    Drop();
    stopped_ = true;
}

}  // namespace coilrun
