/*
 * Tracks open windows and notes the first to nest too deep. That window is still registered and
 * nothing is thrown, so whoever runs the script must check TooDeep.
 */
#include "session/modal_stack.h"

#include <algorithm>

namespace coilrun {

void ModalStack::Close(OpenWindow window) {
    std::erase_if(open_, [&](const OpenWindow& o) {
        return o.dialog == window.dialog && o.messageBox == window.messageBox;
    });
}

ModalStack::Entry::Entry(ModalStack& stack, OpenWindow window, const std::string& what)
    : stack_(stack), window_(window) {
    // Tested before the push: with 64 open, the 65th is reported.
    if (stack_.Depth() >= kMaxOpenWindows && stack_.tooDeep_.empty()) {
        stack_.tooDeep_ =
            what + " opens inside " + std::to_string(kMaxOpenWindows) + " open windows: too deep";
        stack_.tooDeepLine_ = stack_.runningLine_;
    }
    stack_.open_.push_back(window);
}

}  // namespace coilrun
