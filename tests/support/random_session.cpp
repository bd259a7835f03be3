/*
 * Plays a session without a screen and returns its recording as text. RandomPlayer is both the
 * window that the session calls and the player who sends it events: Play picks an event, hands it
 * to the shell and settles the pump, and message boxes and dialogs are answered from within those
 * calls. Choices come from one seeded generator and the time stamps from a counter, so the real
 * clock has no part in the result.
 */
#include "random_session.h"

#include <random>
#include <sstream>

#include "command_ids.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/unseen_windows.h"
#include "memory_store.h"
#include "script/script_event.h"
#include "session/session.h"
#include "window.h"

namespace coilrun {

namespace {

class RandomPlayer : public Window {
  public:
    RandomPlayer(std::uint32_t seed, std::ostream& out)
        : session_(*this, records_), shell_(session_.shell), choices_(seed) {
        // Started in the body, when choices_ and the other members exist, because the session may
        // call back into this window.
        session_.Start(seed);
        session_.Record(out, [this] { return now_; });
        shell_.Paint();
    }

    void Play(int events) {
        left_ = events;
        while (left_ > 0 && !quit_) {
            --left_;
            // Out of 100: 55 main ticks, 7 power ticks, 32 arrow keys, 2 pauses, 2 menu visits, 1
            // option switch and 1 minimizing.
            const int pick = Pick(100);
            if (pick < 55) {
                Tick();
            } else if (pick < 62) {
                shell_.PowerTick();
            } else if (pick < 94) {
                // Relies on the four arrow keys having consecutive codes, starting with left.
                shell_.KeyDown(kVirtualKeyLeft + Pick(4));
            } else if (pick < 96) {
                shell_.Command(kCmdPauseButton, kNotifyClicked);
            } else if (pick < 98) {
                shell_.MenuSelect(false);
                shell_.MenuSelect(true);
            } else if (pick < 99) {
                shell_.Command(Pick(2) == 0 ? kCmdTimeWarps : kCmdPowerRocks);
            } else {
                shell_.Minimized();
            }
            Settle();
        }
        session_.EndRecording();
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(choices_); }

    void Tick() {
        // Time moves before the tick, so what the tick records carries the new time. Power ticks
        // leave the time alone.
        now_ += kMainTickMs;
        shell_.MainTick();
    }

    // A while with a window open: the clocks run on, and their posted work with them.
    void Linger() {
        Settle();
        // Up to five ticks, which do not count against left_. Settling may open another box and so
        // nest a further Linger; quit_ ends them all.
        for (int k = Pick(6); k > 0 && !quit_; --k) {
            if (Pick(8) == 0) {
                shell_.PowerTick();
            } else {
                Tick();
            }
            Settle();
        }
    }

    void Settle() { session_.pump.Settle(); }

    void BeginRepaint() override {}
    void DrawTile(int, int, TileCode) override {}
    void DrawStatusBar(const StatusBarValues&) override {}
    void DrawGrid() override {}
    void RequestRepaint() override { session_.pump.RequestRepaint(); }
    void PlayCue(Cue) override {}
    int ShowMessage(const std::string&, int style) override {
        Linger();
        if (MessageBoxHasButton(style, kIdYes)) {
            return Pick(10) == 0 ? kIdNo : kIdYes;
        }
        return kIdOk;
    }
    void RunDialog(DialogProcedure& procedure) override {
        UnseenDialog dialog(
            *FindDialogTemplate(procedure.TemplateName()), procedure,
            [this](const std::string& text, int style) { return ShowMessage(text, style); });
        procedure.InitDialog(dialog);
        // Dialogs shown during start-up are answered at once, with no ticks and no typing.
        if (!session_.StartingUp()) {
            Linger();
            if (procedure.TemplateName() == "DL_EDITSCORE") {
                dialog.Type(850, "Player " + std::to_string(Pick(100)));
                dialog.Type(851, "Quote");
            }
        }
        procedure.Command(dialog, kIdOk, kNotifyClicked);
    }
    void ReportFileError(const std::string&) override {}
    void PostCommand(int commandId) override { session_.pump.Post(commandId); }
    void RearmMainClock(int) override {}
    bool ShowHelp(HelpCommand, int) override { return true; }
    void Quit(int) override {
        // Ends the loops in Play and Linger after the current step.
        quit_ = true;
        session_.pump.Stop();
    }
    void ControlsChanged() override {}

    // Order matters: session_ is built on records_, and shell_ refers into session_.
    MemoryStore records_;
    Session session_;
    Shell& shell_;
    std::mt19937 choices_;
    std::int64_t now_ = 0;
    bool quit_ = false;
    int left_ = 0;
};

}  // namespace

std::string RandomSession(std::uint32_t seed, int events) {
    std::ostringstream out;
    RandomPlayer player(seed, out);
    player.Play(events);
    return out.str();
}

}  // namespace coilrun
