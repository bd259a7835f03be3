#pragma once

#include <deque>
#include <functional>
#include <string>

namespace coilrun {

class Shell;

// What every front end's message loop does after each event, at the top level and inside
// every modal window alike: each posted command in the order posted (each may post more),
// then one repaint if any was asked for. A repaint asked for before a posted command
// therefore never runs before it.
//
// The front end's Window hands its PostCommand and RequestRepaint here, and calls Settle
// from its loop once the event that asked has returned. `wake`, when set, is called when
// work arrives and no wake-up is outstanding since the last Settle began, so that a loop
// that sleeps (or one nested inside a modal window) knows to call Settle once more.
class EventPump {
  public:
    explicit EventPump(Shell& shell) : shell_(shell) {}

    void SetWake(std::function<void()> wake) { wake_ = std::move(wake); }
    // Told "run N" as posted command N runs and "repaint" as the repaint does: the order a
    // front end's loop kept, to compare one front end with another.
    void SetTrace(std::function<void(const std::string&)> trace) { trace_ = std::move(trace); }

    void Post(int commandId);
    // Several requests before the repaint make one repaint.
    void RequestRepaint();
    bool Pending() const { return !posted_.empty() || repaintPending_; }

    // Runs what is pending: the posted commands, then the repaint. Nothing once stopped.
    void Settle();
    // What is pending is dropped, and the pump runs on.
    void Drop();
    // The program ends: what is pending is dropped and nothing more runs.
    void Stop();

  private:
    void Wake();

    Shell& shell_;
    std::function<void()> wake_;
    std::function<void(const std::string&)> trace_;
    std::deque<int> posted_;
    bool repaintPending_ = false;
    bool woken_ = false;
    bool stopped_ = false;
};

}  // namespace coilrun
