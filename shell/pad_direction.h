#pragma once

#include <vector>

namespace coilrun {

// Which arrow one game pad holds, as a virtual key (37..40) or 0. The d-pad wins while any
// of its buttons is down, the one pressed last when two are; otherwise the left stick.
class PadDirection {
  public:
    // Stick thresholds on the axis scale -32768..32767. A direction engages past kEngage and
    // lets go only below kRelease, so a stick resting near the edge does not chatter; another
    // direction takes over only once it leads the held one by kTakeOverMargin, so a diagonal
    // does not flip back and forth.
    static constexpr int kEngage = 16000;
    static constexpr int kRelease = 10000;
    static constexpr int kTakeOverMargin = 4000;

    void SetButton(int virtualKey, bool down);
    // x grows to the right, y downwards, as SDL reports them.
    void SetStickX(int x);
    void SetStickY(int y);

    int Held() const;

  private:
    void UpdateStick();
    int Push(int virtualKey) const;

    std::vector<int> buttonsDown_;  // in the order they were pressed
    int stickX_ = 0;
    int stickY_ = 0;
    int stickKey_ = 0;
};

}  // namespace coilrun
