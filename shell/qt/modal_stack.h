#pragma once

#include <vector>

#include "dialog_driver.h"

namespace coilrun {

// The modal windows the game has open, innermost last, so that a replay's window lines
// reach the one a player would be looking at.
class ModalStack {
  public:
    OpenWindow Innermost() const { return open_.empty() ? OpenWindow{} : open_.back(); }

    // Registers a window for the life of the guard: construct it before the window's loop
    // runs, let it go when the loop has returned.
    class Entry {
      public:
        Entry(ModalStack& stack, OpenWindow window) : stack_(stack) {
            stack_.open_.push_back(window);
        }
        ~Entry() { stack_.open_.pop_back(); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

      private:
        ModalStack& stack_;
    };

  private:
    std::vector<OpenWindow> open_;
};

}  // namespace coilrun
