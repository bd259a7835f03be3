/*
 * Reduces d-pad buttons and stick positions to one held arrow. The stick's arrow is kept current
 * even while a button overrides it.
 */
#include "pad_direction.h"

#include <algorithm>

#include "game_clock.h"

namespace coilrun {

namespace {
constexpr int kArrowKeys[] = {kVirtualKeyLeft, kVirtualKeyUp, kVirtualKeyRight, kVirtualKeyDown};
}  // namespace

void PadDirection::SetButton(int virtualKey, bool down) {
    // Erasing first keeps each key in the list once and makes a repeated press the latest.
    std::erase(buttonsDown_, virtualKey);
    if (down) {
        buttonsDown_.push_back(virtualKey);
    }
}

void PadDirection::SetStickX(int x) {
    stickX_ = x;
    UpdateStick();
}

void PadDirection::SetStickY(int y) {
    stickY_ = y;
    UpdateStick();
}

int PadDirection::Held() const {
    return buttonsDown_.empty() ? stickKey_ : buttonsDown_.back();
}

int PadDirection::Push(int virtualKey) const {
    switch (virtualKey) {
        case kVirtualKeyLeft:
            return -stickX_;
        case kVirtualKeyRight:
            return stickX_;
        case kVirtualKeyUp:
            return -stickY_;
        default:
            return stickY_;
    }
}

void PadDirection::UpdateStick() {
    // The strict comparison leaves a tie with the earlier key of the array.
    int strongest = kArrowKeys[0];
    for (int key : kArrowKeys) {
        if (Push(key) > Push(strongest)) {
            strongest = key;
        }
    }
    if (stickKey_ != 0 && Push(stickKey_) >= kRelease) {
        // With right held at 20000, down takes over at 24000; with right at 11000 it needs 16000,
        // not 15000.
        if (strongest != stickKey_ &&
            Push(strongest) >= std::max(kEngage, Push(stickKey_) + kTakeOverMargin)) {
            stickKey_ = strongest;
        }
        return;
    }
    stickKey_ = Push(strongest) >= kEngage ? strongest : 0;
}

}  // namespace coilrun
