#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog_driver.h"

namespace coilrun {

// The most modal windows a script or replay may have open, one inside another. Each one is a
// loop nested on the stack, and the game itself nests only a few (a game over, the score
// entry, the list, New Game?), while a tick inside each game-over box can end another game:
// past this depth a script or replay is refused rather than left to run out of stack.
constexpr int kMaxOpenWindows = 64;

// The modal windows the game has open, innermost last, so that a replay's window lines
// reach the one a player would be looking at. Every front end keeps its windows here, so
// one rule decides how deep they may nest.
class ModalStack {
  public:
    OpenWindow Innermost() const { return open_.empty() ? OpenWindow{} : open_.back(); }
    // How many are open, one inside another.
    int Depth() const { return static_cast<int>(open_.size()); }

    // A window has closed. Called as soon as it ends, before its loop has returned, so a
    // line due at the same moment no longer finds it open.
    void Close(OpenWindow window);

    // What is wrong with the windows opened so far: the first that opened inside
    // kMaxOpenWindows others, named as `what` was when it opened; empty while none did.
    // A script or replay stops at it; it stays until Forgive.
    const std::string& TooDeep() const { return tooDeep_; }
    // The line of the script or replay that was running when that window opened.
    int TooDeepLine() const { return tooDeepLine_; }
    // The line of the script or replay that runs now, which a window opened too deep names.
    void SetRunningLine(int line) { runningLine_ = line; }
    // The player takes over from a stopped replay: the windows may nest as the game nests them.
    void Forgive() {
        tooDeep_.clear();
        tooDeepLine_ = 0;
    }

    // Registers a window for the life of the guard: construct it before the window's loop
    // runs; it closes the window here, if nothing has, once the loop has returned. `what`
    // names the window ("a message box", "the dialog DL_ABOUT") should it open too deep.
    class Entry {
      public:
        Entry(ModalStack& stack, OpenWindow window, const std::string& what);
        ~Entry() { stack_.Close(window_); }
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

      private:
        ModalStack& stack_;
        OpenWindow window_;
    };

  private:
    std::vector<OpenWindow> open_;
    std::string tooDeep_;
    int tooDeepLine_ = 0;
    int runningLine_ = 0;
};

}  // namespace coilrun
