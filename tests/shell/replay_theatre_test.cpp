#include "theatre/replay_theatre.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <sstream>

#include "dialogs/dialog_templates.h"
#include "dialogs/unseen_windows.h"
#include "memory_store.h"
#include "random_session.h"
#include "script/state_dump.h"
#include "script_run.h"
#include "session/replay_file.h"

namespace coilrun {
namespace {

// A front end for the theatre that shows nothing: its clock is the test's, its modal windows
// are nested loops as a window's are, and the watcher's keys come from a list of actions due
// at given times, run from whatever loop is running then.
class WatchingFront : public Window {
    // Before the session, which keeps them.
    MemoryStore records_;
    MemoryStore stageRecords_;

  public:
    explicit WatchingFront(std::vector<ScriptStep> steps) : session(*this, records_) {
        session.Start(0);
        session.shell.Paint();
        theatre = std::make_unique<ReplayTheatre>(session, std::move(steps), 1, stageRecords_);
        theatre->wakeIn = [this](std::int64_t ms) { wakeAt_ = now + ms; };
        theatre->closeInnermostWindow = [this] { closers_.back()(); };
    }

    // Runs the loop until every action has run and no window is open.
    void Run() { Loop(nullptr); }
    void At(std::int64_t ms, std::function<void()> action) {
        actions_.push_back({ms, std::move(action)});
    }

    Session session;
    std::unique_ptr<ReplayTheatre> theatre;
    std::int64_t now = 0;
    int deepest = 0;

  private:
    struct Action {
        std::int64_t at;
        std::function<void()> run;
    };

    void Loop(const bool* closed) {
        while (closed == nullptr || !*closed) {
            session.pump.Settle();
            if (closed != nullptr && *closed) {
                break;
            }
            const bool actionDue =
                !actions_.empty() && (wakeAt_ < 0 || actions_.front().at <= wakeAt_);
            if (actionDue) {
                now = std::max(now, actions_.front().at);
                const std::function<void()> run = std::move(actions_.front().run);
                actions_.pop_front();
                run();
            } else if (wakeAt_ >= 0) {
                now = std::max(now, wakeAt_);
                wakeAt_ = -1;
                theatre->Wake(now);
            } else if (closed == nullptr) {
                return;
            } else {
                ADD_FAILURE() << "a window stays open with nothing left to do";
                return;
            }
        }
    }

    void BeginRepaint() override {}
    void DrawTile(int, int, TileCode) override {}
    void DrawStatusBar(const StatusBarValues&) override {}
    void DrawGrid() override {}
    void RequestRepaint() override { session.pump.RequestRepaint(); }
    void PlayCue(Cue) override {}
    int ShowMessage(const std::string&, int style) override {
        UnseenMessageBox box(style);
        if (theatre && theatre->Unwinding()) {
            return kIdCancel;
        }
        const ModalStack::Entry entry(session.modals, OpenWindow{nullptr, &box}, "a message box");
        closers_.push_back(
            [&box, style] { box.Answer(MessageBoxHasButton(style, kIdNo) ? kIdNo : kIdOk); });
        deepest = std::max(deepest, session.modals.Depth());
        Loop(&box.answered);
        closers_.pop_back();
        return box.button;
    }
    void RunDialog(DialogProcedure& procedure) override {
        if (theatre && theatre->Unwinding()) {
            return;
        }
        const DialogTemplate& layout = *FindDialogTemplate(procedure.TemplateName());
        UnseenDialog dialog(layout, procedure, [this](const std::string& text, int style) {
            return ShowMessage(text, style);
        });
        const ModalStack::Entry entry(session.modals, OpenWindow{&dialog, nullptr}, "a dialog");
        procedure.InitDialog(dialog);
        if (session.StartingUp()) {
            procedure.Command(dialog, kIdOk, 0);
        }
        closers_.push_back([&dialog] { dialog.EndDialog(0); });
        deepest = std::max(deepest, session.modals.Depth());
        Loop(&dialog.ended);
        closers_.pop_back();
    }
    void ReportFileError(const std::string&) override {}
    void PostCommand(int commandId) override { session.pump.Post(commandId); }
    void RearmMainClock(int) override {}
    bool ShowHelp(HelpCommand, int) override { return true; }
    void Quit(int) override {}
    void ControlsChanged() override {}

    std::int64_t wakeAt_ = -1;
    std::deque<Action> actions_;
    std::vector<std::function<void()>> closers_;
};

// A session with game overs, watched: seeks into a game-over box, out of it backwards, to the
// end and to the start, each leaving the live game where a straight run is, with as many
// windows open as there were.
TEST(ReplayTheatre, SeeksIntoAndOutOfTheBoxesOfAGameOver) {
    const std::vector<ScriptStep> steps =
        ParseReplay(RandomSession(1, 3000), ReplayUse::ReplayOnly).steps;
    MemoryStore records;
    ReplayTimeline reference(steps, records);
    const auto over =
        std::find_if(reference.Marks().begin(), reference.Marks().end(),
                     [](const TimelineMark& m) { return m.kind == MarkKind::GameOver; });
    ASSERT_NE(over, reference.Marks().end());
    std::size_t inside = over->position + 2;
    while (reference.OpenWindowsAt(inside) == 0) {
        ++inside;
    }
    const std::string insideState = DumpState(reference.Seek(inside));
    const int insideWindows = reference.OpenWindowsAt(inside);
    const std::string endState = DumpState(reference.Seek(reference.End()));
    const std::string startState = DumpState(reference.Seek(0));

    WatchingFront front(steps);
    const auto expectAt = [&](const std::string& state, int windows, const char* what) {
        EXPECT_EQ(DumpState(front.session.shell), state) << what;
        EXPECT_EQ(front.session.modals.Depth(), windows) << what;
    };
    front.theatre->Begin(0);
    // Paused, so that only the seeks move the game; each is given time to close windows.
    front.At(3000, [&] { front.theatre->Press(TheatreKey::PlayPause, front.now); });
    front.At(3100, [&] { front.theatre->SeekTo(inside, front.now); });
    front.At(3300, [&] { expectAt(insideState, insideWindows, "inside the boxes"); });
    front.At(3400, [&] { front.theatre->Press(TheatreKey::ToStart, front.now); });
    front.At(3600, [&] { expectAt(startState, 0, "back at the start"); });
    front.At(3700, [&] { front.theatre->Press(TheatreKey::ToEnd, front.now); });
    front.At(3900, [&] {
        expectAt(endState, reference.OpenWindowsAt(reference.End()), "at the end");
        EXPECT_TRUE(front.theatre->AtEnd());
    });
    front.At(4000, [&] { front.theatre->SeekTo(inside, front.now); });
    front.At(4200, [&] { expectAt(insideState, insideWindows, "inside again, from the end"); });
    front.At(4300, [&] { front.theatre->Press(TheatreKey::ToStart, front.now); });
    front.Run();
    EXPECT_EQ(DumpState(front.session.shell), startState);
    EXPECT_GE(front.deepest, insideWindows);
}

// "Play from here" hands over the replay up to the point shown as a recording, which runs
// headless to the state shown.
TEST(ReplayTheatre, PlayFromHereHandsOverTheReplaySoFar) {
    const std::vector<ScriptStep> steps =
        ParseReplay(RandomSession(5, 600), ReplayUse::ReplayOnly).steps;
    WatchingFront front(steps);
    std::string recorded;
    front.theatre->playFromHere = [&](const std::string& text, std::int64_t) { recorded = text; };
    front.theatre->Begin(0);
    std::string shown;
    front.At(4000, [&] {
        front.theatre->Press(TheatreKey::PlayFromHere, front.now);
        shown = DumpState(front.session.shell);
    });
    front.Run();
    ASSERT_FALSE(recorded.empty());
    MemoryStore records;
    std::istringstream in(recorded + "dump\n");
    std::ostringstream out, err;
    ASSERT_EQ(RunScript(in, out, err, records, ScriptOptions{}), 0) << err.str();
    EXPECT_NE(out.str().find(shown), std::string::npos);
}

// Played at 4x, the replay reaches a point four times as early.
TEST(ReplayTheatre, TheSpeedScalesThePace) {
    const std::vector<ScriptStep> steps =
        ParseReplay(RandomSession(7, 400), ReplayUse::ReplayOnly).steps;
    WatchingFront front(steps);
    front.theatre->Begin(0);
    front.At(0, [&] {
        front.theatre->Press(TheatreKey::Faster, 0);
        front.theatre->Press(TheatreKey::Faster, 0);
    });
    front.At(2500, [&] {
        EXPECT_EQ(front.theatre->Strip(front.now).speed, "4×");
        const std::int64_t shown = front.theatre->Timeline().TimeAt(front.theatre->Position());
        EXPECT_GE(shown, 9000);
        EXPECT_LE(shown, 10000);
        front.theatre->Press(TheatreKey::ToStart, front.now);
        front.theatre->Press(TheatreKey::PlayPause, front.now);
    });
    front.Run();
    EXPECT_TRUE(front.theatre->Paused());
}

}  // namespace
}  // namespace coilrun
