#pragma once

#include <algorithm>
#include <vector>

#include "dialog_driver.h"

namespace coilrun {

// The modal windows the game has open, innermost last, so that a replay's window lines
// reach the one a player would be looking at.
class ModalStack {
  public:
    OpenWindow Innermost() const { return open_.empty() ? OpenWindow{} : open_.back(); }
    // How many are open, one inside another.
    int Depth() const { return static_cast<int>(open_.size()); }

    // A window has closed. Called as soon as it ends, before its loop has returned, so a
    // line due at the same moment no longer finds it open.
    void Close(OpenWindow window) {
        std::erase_if(open_, [&](const OpenWindow& o) {
            return o.dialog == window.dialog && o.messageBox == window.messageBox;
        });
    }

    // Registers a window for the life of the guard: construct it before the window's loop
    // runs; it closes the window here, if nothing has, once the loop has returned.
    class Entry {
      public:
        Entry(ModalStack& stack, OpenWindow window) : stack_(stack), window_(window) {
            stack_.open_.push_back(window);
        }
        ~Entry() { stack_.Close(window_); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

      private:
        ModalStack& stack_;
        OpenWindow window_;
    };

  private:
    std::vector<OpenWindow> open_;
};

}  // namespace coilrun
