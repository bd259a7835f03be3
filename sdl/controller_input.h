#pragma once

#include <memory>
#include <vector>

namespace coilrun {

struct ControllerEvent {
    enum class Kind { ArrowKey, PauseButton };
    Kind kind;
    // For ArrowKey: the virtual key of the arrow, 37 left, 38 up, 39 right, 40 down.
    int virtualKey = 0;
};

// Game pads through SDL's controller database. Each pad's d-pad and left stick act as the
// arrow keys, with auto-repeat like a keyboard's; its Start button acts as the Pause button.
// Pads present at start and plugged in later are opened; unplugged ones are dropped. Pads are
// read whether or not the window has the focus: the window decides what to do with the
// events. When SDL's controller support cannot start, it reports nothing.
//
// SDL delivers controller changes through its event queue, which this class owns: Poll
// empties it. Everything runs on the calling thread, and nothing of SDL's wakes by itself:
// pads come and go, and move, only as far as Poll has looked.
class ControllerInput {
  public:
    ControllerInput();
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // What happened since the last call, in order. While a pad is open, call it every 16 ms
    // or so: the repeats come no finer than the calls. Without one, a call every few seconds
    // is enough to notice a pad plugged in.
    std::vector<ControllerEvent> Poll();

    // True while at least one pad is open.
    bool HasPads() const;

  private:
    struct Pads;
    std::unique_ptr<Pads> pads_;
};

}  // namespace coilrun
