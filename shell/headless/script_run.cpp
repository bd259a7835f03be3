/*
 * Runs the whole game from a text script, writing what a window would show as trace lines. Run
 * performs start-up and a first paint, then takes one line at a time: RunCommonLine handles those
 * allowed anywhere, RunEvent turns the others into shell calls, and Settle delivies what these
 * left behind. The shell calls back through the Window methods, which trace, queue a command or
 * mark a repaint. Bad lines and quitting leave by exceptions, so they also get out of nested
 * dialog loops.
 */
#include "script_run.h"

#include "command_ids.h"
#include "game_clock.h"
#include "script_numbers.h"
#include "state_dump.h"

namespace coilrun {

namespace {

// Thrown by Quit and caught in Run, which turns the code into the return value. RunScript does not
// catch it, so it must not escape Run.
struct QuitRequest {
    int code;
};

}  // namespace

int RunScript(std::istream& in, std::ostream& out, std::ostream& err,
              const ScriptOptions& options) {
    ScriptRun run(in, out, err, options);
    try {
        return run.Run();
    } catch (const ScriptError& error) {
        // Flushed first so that the trace up to the bad line is written before the error message.
        out.flush();
        err << "line " << error.line << ": " << error.message << "\n";
        return 2;
    }
}

// shell_ receives this object while it is still being built: the members declared after it,
// posted_ among them, do not exist yet, so the Shell constructor must not call back into the
// window.
ScriptRun::ScriptRun(std::istream& in, std::ostream& out, std::ostream& err,
                     const ScriptOptions& options)
    : in_(in), out_(out), err_(err), options_(options), shell_(*this) {}

int ScriptRun::Run() {
    try {
        startingUp_ = true;
        shell_.Create(options_.highScoreDirectory);
        startingUp_ = false;
        // Set after Create, so whatever start-up left in the random state is replaced by the
        // chosen seed.
        shell_.game.randomState = options_.seed;
        // Paints directly rather than through Settle. Commands posted or repaints requested during
        // start-up stay pending until the first script line settles them.
        shell_.Paint();
        while (std::optional<ScriptLine> line = NextLine()) {
            if (!RunCommonLine(*line)) {
                RunEvent(*line);
            }
            Settle();
        }
    } catch (const QuitRequest& quit) {
        out_.flush();
        return quit.code;
    }
    out_.flush();
    return 0;
}

std::optional<ScriptLine> ScriptRun::NextLine() {
    std::string raw;
    while (std::getline(in_, raw)) {
        // Counts skipped lines too, so error messages give the true position in the script.
        ++lineNumber_;
        if (std::optional<ScriptLine> line = ParseScriptLine(std::move(raw), lineNumber_)) {
            return line;
        }
    }
    return std::nullopt;
}

void ScriptRun::Fail(const ScriptLine& line, const std::string& message) const {
    throw ScriptError{line.number, message};
}

void ScriptRun::FailAtEnd(const std::string& what) const {
    throw ScriptError{lineNumber_ + 1, "the script ends while " + what + " is open"};
}

void ScriptRun::Trace(std::string_view line) {
    out_ << line << '\n';
}

bool ScriptRun::RunCommonLine(const ScriptLine& line) {
    const std::string_view command = line.words[0];
    if (command == "tick" || command == "power" || command == "dump") {
        if (line.words.size() != 1) {
            Fail(line, std::string(command) + " takes no arguments");
        }
        if (command == "tick") {
            shell_.MainTick();
        } else if (command == "power") {
            shell_.PowerTick();
        } else {
            Trace(DumpState(shell_));
        }
        // The dialog and message box loops do not settle by themselves, so a tick inside them has
        // to do it here. In the main loop the second Settle then usually finds nothing to do.
        Settle();
        return true;
    }
    static constexpr std::string_view kSetUp[] = {"seed",  "set",   "player", "put",
                                                  "board", "snake", "trail",  "trace"};
    for (std::string_view name : kSetUp) {
        if (command == name) {
            RunSetUp(line);
            return true;
        }
    }
    return false;
}

// Reached only from the main loop, with no dialog or message box waiting for input; that is why
// the words meant for those windows are errors here.
void ScriptRun::RunEvent(const ScriptLine& line) {
    const std::string_view command = line.words[0];
    const std::size_t argc = line.words.size() - 1;
    if (command == "key") {
        KeyEvent(line);
    } else if (command == "cmd") {
        if (argc < 1 || argc > 2) {
            Fail(line, "cmd takes a command id and an optional notification code");
        }
        const auto id = ParseNumber(line.words[1], 0, 65535);
        // A missing code counts as 0, while one that is present but invalid stays empty and is
        // rejected below.
        const auto code =
            argc == 2 ? ParseNumber(line.words[2], 0, 65535) : std::optional<std::int64_t>(0);
        if (!id || !code) {
            Fail(line, "cmd takes numbers 0..65535");
        }
        // A greyed menu item cannot be chosen, so its command never arrives.
        if (!shell_.menu.IsGreyed(static_cast<int>(*id))) {
            shell_.Command(static_cast<int>(*id), static_cast<int>(*code));
        }
    } else if (command == "menu") {
        if (argc != 1 || (line.words[1] != "open" && line.words[1] != "close")) {
            Fail(line, "menu takes open or close");
        }
        shell_.MenuSelect(line.words[1] == "close");
    } else if (command == "minimize") {
        if (argc != 0) {
            Fail(line, "minimize takes no arguments");
        }
        shell_.Minimized();
    } else if (command == "click") {
        if (argc != 2) {
            Fail(line, "click takes X Y");
        }
        const auto x = ParseNumber(line.words[1], 0, 65535);
        const auto y = ParseNumber(line.words[2], 0, 65535);
        if (!x || !y) {
            Fail(line, "click takes client pixels 0..65535");
        }
        shell_.Click(static_cast<int>(*x), static_cast<int>(*y));
    } else if (command == "answer" || command == "text" || command == "press" ||
               command == "escape" || command == "select" || command == "dblclick") {
        Fail(line, std::string(command) + " while no dialog or message box is open");
    } else {
        Fail(line, "unknown command '" + std::string(command) + "'");
    }
}

void ScriptRun::KeyEvent(const ScriptLine& line) {
    if (line.words.size() != 2) {
        Fail(line, "key takes one key");
    }
    const std::string_view key = line.words[1];
    int virtualKey = 0;
    if (key == "left") {
        virtualKey = kVirtualKeyLeft;
    } else if (key == "up") {
        virtualKey = kVirtualKeyUp;
    } else if (key == "right") {
        virtualKey = kVirtualKeyRight;
    } else if (key == "down") {
        virtualKey = kVirtualKeyDown;
    } else if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
        // A capital letter is its own key code, so "A" and "65" press the same key. A digit is
        // not: "5" falls through to the number branch and means code 5, not the key marked 5.
        virtualKey = key[0];
    } else if (auto code = ParseNumber(key, 0, 255)) {
        virtualKey = static_cast<int>(*code);
    } else {
        Fail(line, "key takes left, up, right, down, a letter A..Z or a virtual-key code 0..255");
    }
    shell_.KeyDown(virtualKey);
}

void ScriptRun::Settle() {
    while (!posted_.empty()) {
        const int command = posted_.front();
        // Removed before it runs, because the command may open a dialog whose tick lines call
        // Settle again; left in the queue, it would run twice. Commands posted meanwhile join the
        // end and are run by the same loop.
        posted_.pop_front();
        shell_.Command(command);
    }
    if (repaintPending_) {
        // Cleared before painting, so a request made during the paint survives for the next
        // Settle. Several requests before this point give a single paint.
        repaintPending_ = false;
        shell_.Paint();
    }
}

void ScriptRun::BeginRepaint() {
    Trace("paint");
}

void ScriptRun::DrawTile(int column, int row, TileCode code) {
    if (traceDraw_) {
        Trace("draw " + std::to_string(column) + " " + std::to_string(row) + " " +
              std::to_string(static_cast<int>(code)));
    }
}

void ScriptRun::DrawStatusBar(const StatusBarValues& values) {
    Trace("status " + std::to_string(values.lives) + " " + std::to_string(values.score) + " " +
          std::to_string(values.world) + " " + std::to_string(values.snakes));
}

void ScriptRun::RequestRepaint() {
    Trace("invalidate");
    repaintPending_ = true;
}

void ScriptRun::PlayCue(Cue cue) {
    // Indexed by the enum's value, so the order must follow that of Cue.
    static constexpr std::string_view kNames[] = {"cue step", "cue death", "cue hit", "cue pickup"};
    Trace(kNames[static_cast<int>(cue)]);
}

void ScriptRun::ReportFileError(const std::string& text) {
    // The trace stays the game's own; file trouble goes beside it.
    err_ << "coilrun: " << text << '\n';
}

void ScriptRun::PostCommand(int commandId) {
    // Traced when posted, but run later by Settle, once the current shell call has returned.
    Trace("post " + std::to_string(commandId));
    posted_.push_back(commandId);
}

void ScriptRun::RearmMainClock(int periodMs) {
    Trace("timer main " + std::to_string(periodMs));
}

bool ScriptRun::ShowHelp(HelpCommand command, int data) {
    static constexpr std::string_view kNames[] = {"index", "helponhelp", "context"};
    Trace("help " + std::string(kNames[static_cast<int>(command)]) + " " + std::to_string(data));
    return true;
}

// Does not return to the shell: the throw unwinds through its calls and any open dialog back to
// Run.
void ScriptRun::Quit(int exitCode) {
    Trace("quit " + std::to_string(exitCode));
    throw QuitRequest{exitCode};
}

}  // namespace coilrun
