#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "script_line.h"
#include "shell.h"
#include "window.h"

namespace coilrun {

struct ScriptOptions {
    std::uint32_t seed = 0;
    // Where "COILRUN.HI" is read and written: the current directory at start-up.
    std::filesystem::path highScoreDirectory;
};

// Runs a script of the replay format with no window: performs the program's start-up, then
// every line, printing the trace to `out`. Returns the exit status: 0 at the script's end,
// 2 for a bad line (reported on `err` with its line number), or the code of a quit.
int RunScript(std::istream& in, std::ostream& out, std::ostream& err, const ScriptOptions& options);

struct ScriptError {
    int line;
    std::string message;
};

// The headless platform: the trace is the picture, the script the player.
class ScriptRun : public Window {
  public:
    ScriptRun(std::istream& in, std::ostream& out, std::ostream& err, const ScriptOptions& options);

    // Start-up and every line; throws ScriptError for a bad line. Returns the quit code or 0.
    int Run();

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
    // The next command line (blank and comment lines skipped), or nothing at the end.
    std::optional<ScriptLine> NextLine();
    [[noreturn]] void Fail(const ScriptLine& line, const std::string& message) const;
    [[noreturn]] void FailAtEnd(const std::string& what) const;

    // Lines allowed everywhere, also inside an open window: set-up lines, tick, power, dump.
    // Returns false when the line is none of these.
    bool RunCommonLine(const ScriptLine& line);

  private:
    friend class ScriptDialog;

    void RunEvent(const ScriptLine& line);
    void RunSetUp(const ScriptLine& line);
    void ReadBoard();
    void KeyEvent(const ScriptLine& line);
    // What the message loop does after each event: posted commands, then one repaint.
    void Settle();

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    ScriptOptions options_;
    Shell shell_;
    int lineNumber_ = 0;
    bool traceDraw_ = false;
    bool repaintPending_ = false;
    bool startingUp_ = false;
    std::deque<int> posted_;
};

}  // namespace coilrun
