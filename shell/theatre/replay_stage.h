#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "dialogs/dialog_driver.h"
#include "script/script_reader.h"
#include "session/session.h"
#include "theatre/shell_snapshot.h"
#include "window.h"

namespace coilrun {

// The moments a timeline marks.
enum class MarkKind { Death, Kill, WorldCleared, GameOver, HighScore };

// A recorded session played with nothing to show: no picture, no sound, no trace. Its
// shell receives the steps exactly as the headless mode hands a script to its shell
// (dialogs and message boxes take the steps that follow while they are open, posted
// commands and one repaint follow each event), so the state after any number of steps is
// the state a straight run of those steps leaves.
class ReplayStage : private Window {
  public:
    // Performs the program's start-up on `records` (which the stage may write), as the
    // headless mode does. A replay of `version` that carries its records starts from the
    // ones its first steps carry instead, and those steps are taken at once.
    ReplayStage(std::span<const ScriptStep> steps, RecordStore& records, int version);

    const Shell& GameShell() const { return session_.shell; }
    Shell& GameShell() { return session_.shell; }

    // How many steps have run; Start() of them before the session's start-up.
    std::size_t Position() const { return position_; }
    std::size_t Start() const { return start_; }
    // Where the steps stop having effect: their end, or the step after which the session
    // quit or met a line it could not act on.
    std::size_t End() const { return end_; }
    // Why the steps stop having effect before their end: a line the game could not act on,
    // or a window opened too deep; nothing when they run to their end or to a quit.
    const std::optional<ScriptError>& Problem() const { return problem_; }
    // How many modal windows were open when the last run stopped. The state is exact
    // either way, but a stage stopped inside a window cannot run on: restore it first.
    int OpenWindows() const { return stoppedInside_; }

    // Runs steps until Position() is `position` (at most End()).
    void RunTo(std::size_t position);
    // Puts the stage back to `snapshot`, taken when `position` steps had run and no window
    // was open.
    void Restore(const ShellSnapshot& snapshot, std::size_t position);

    // Told after each step that left no window open, once its posted commands and repaint
    // have run.
    std::function<void()> onSettled;
    // Told before each step runs, with the windows open then.
    std::function<void(int openWindows)> onStep;
    // Told of each moment worth a mark, as it happens (before its step has finished).
    std::function<void(MarkKind)> onMark;

  private:
    struct StopHere {};

    void RunStep(const ScriptStep& step);
    void RunWhileOpen(OpenWindow open, const std::string& what, const bool& closed);
    void StopAt(std::size_t position);

    // Window: nothing is shown.
    void BeginRepaint() override {}
    void DrawTile(int, int, TileCode) override {}
    void DrawStatusBar(const StatusBarValues&) override {}
    void DrawGrid() override {}
    void RequestRepaint() override { session_.pump.RequestRepaint(); }
    void PlayCue(Cue) override {}
    int ShowMessage(const std::string& text, int style) override;
    void RunDialog(DialogProcedure& procedure) override;
    void ReportFileError(const std::string&) override {}
    void PostCommand(int commandId) override { session_.pump.Post(commandId); }
    void RearmMainClock(int) override {}
    bool ShowHelp(HelpCommand, int) override { return true; }
    void Quit(int exitCode) override;
    void ControlsChanged() override {}

    std::span<const ScriptStep> steps_;
    Session session_;
    std::size_t start_ = 0;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    std::size_t stop_ = 0;
    int stoppedInside_ = 0;
    std::optional<ScriptError> problem_;
};

}  // namespace coilrun
