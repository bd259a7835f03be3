#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "dialogs/dialog_driver.h"
#include "session/replay_file.h"
#include "session/session.h"
#include "window.h"

namespace coilrun {

struct ScriptOptions {
    std::uint32_t seed = 0;
};

// Runs a script of the replay format with no window: performs the program's start-up, then
// every line, printing the trace to `out`. The high-score table and world files are kept in
// `records` ("COILRUN.HI" in its current folder). Returns the exit status: 0 at the script's
// end, 2 for a bad line (reported on `err` with its line number), or the code of a quit.
int RunScript(std::istream& in, std::ostream& out, std::ostream& err, RecordStore& records,
              const ScriptOptions& options);

// The headless platform: the trace is the picture, the script the player.
class ScriptRun : public Window {
  public:
    ScriptRun(std::istream& in, std::ostream& out, std::ostream& err, RecordStore& records,
              const ScriptOptions& options);

    // Start-up and every line; throws ScriptError for a bad line. Returns the quit code or 0.
    int Run();
    Session& GameSession() { return session_; }

    // Window
    void BeginRepaint() override;
    void DrawTile(int column, int row, TileCode code) override;
    void DrawStatusBar(const StatusBarValues& values) override;
    void DrawGrid() override {}
    void RequestRepaint() override;
    void PlayCue(Cue cue) override;
    int ShowMessage(const std::string& text, int style) override;
    void RunDialog(DialogProcedure& procedure) override;
    void ReportFileError(const std::string& text) override;
    void PostCommand(int commandId) override;
    void RearmMainClock(int periodMs) override;
    bool ShowHelp(HelpCommand command, int data) override;
    void Quit(int exitCode) override;
    void ControlsChanged() override {}

    void Trace(std::string_view line);
    bool StartingUp() const { return session_.StartingUp(); }
    // Runs lines while modal window `open` is open, until `closed` turns true; window lines
    // act on it. Throws ScriptError for a bad line, or when the script ends first (`what`
    // names the window in the message), or when the window opens too deep (ModalStack).
    void RunWhileOpen(OpenWindow open, const std::string& what, const bool& closed);

  private:
    void RunStep(const ScriptStep& step);

    ReplayReader reader_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptOptions options_;
    Session session_;
    bool traceDraw_ = false;
};

}  // namespace coilrun
