#include "script_run.h"

#include "command_ids.h"
#include "game_clock.h"
#include "script_apply.h"
#include "state_dump.h"

namespace coilrun {

namespace {

struct QuitRequest {
    int code;
};

}  // namespace

int RunScript(std::istream& in, std::ostream& out, std::ostream& err, RecordStore& records,
              const ScriptOptions& options) {
    ScriptRun run(in, out, err, records, options);
    try {
        return run.Run();
    } catch (const ScriptError& error) {
        out.flush();
        err << "line " << error.line << ": " << error.message << "\n";
        return 2;
    }
}

ScriptRun::ScriptRun(std::istream& in, std::ostream& out, std::ostream& err, RecordStore& records,
                     const ScriptOptions& options)
    : reader_(in), out_(out), err_(err), options_(options), shell_(*this, records) {
    // Untraced draws show nothing here, so the rules need not make them.
    shell_.SetDrawsTiles(traceDraw_);
}

int ScriptRun::Run() {
    try {
        startingUp_ = true;
        shell_.Create();
        startingUp_ = false;
        shell_.game.randomState = options_.seed;
        shell_.Paint();
        while (std::optional<ScriptStep> step = reader_.Next()) {
            RunStep(*step, OpenWindow{});
            Settle();
        }
    } catch (const QuitRequest& quit) {
        out_.flush();
        return quit.code;
    }
    out_.flush();
    return 0;
}

void ScriptRun::RunWhileOpen(OpenWindow open, const std::string& what, const bool& closed) {
    if (openWindows_ == kMaxOpenWindows) {
        throw ScriptError{
            reader_.LineNumber(),
            what + " opens inside " + std::to_string(kMaxOpenWindows) + " open windows: too deep"};
    }
    struct Nested {
        int& depth;
        explicit Nested(int& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(openWindows_);
    while (!closed) {
        std::optional<ScriptStep> step = reader_.Next();
        if (!step) {
            throw ScriptError{reader_.LineNumber() + 1,
                              "the script ends while " + what + " is open"};
        }
        RunStep(*step, open);
    }
}

void ScriptRun::RunStep(const ScriptStep& step, OpenWindow open) {
    const ScriptEvent& event = step.event;
    if (const auto* trace = std::get_if<script::TraceDraw>(&event)) {
        traceDraw_ = trace->on;
        shell_.SetDrawsTiles(traceDraw_);
        return;
    }
    if (std::holds_alternative<script::Dump>(event)) {
        Trace(DumpState(shell_));
    } else if (const std::string problem = ApplyScriptEvent(event, shell_, open);
               !problem.empty()) {
        throw ScriptError{step.number, problem};
    }
    // Inside a modal window its own loop runs on after the clocks' lines and dumps; the
    // posted commands and the repaint they leave are handled there too.
    if (std::holds_alternative<script::Tick>(event) ||
        std::holds_alternative<script::Power>(event) ||
        std::holds_alternative<script::Dump>(event)) {
        Settle();
    }
}

void ScriptRun::Trace(std::string_view line) {
    out_ << line << '\n';
}

void ScriptRun::Settle() {
    while (!posted_.empty()) {
        const int command = posted_.front();
        posted_.pop_front();
        shell_.PostedCommand(command);
    }
    if (repaintPending_) {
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
    static constexpr std::string_view kNames[] = {"cue step", "cue death", "cue hit", "cue pickup"};
    Trace(kNames[static_cast<int>(cue)]);
}

void ScriptRun::ReportFileError(const std::string& text) {
    // The trace stays the game's own; file trouble goes beside it.
    err_ << "coilrun: " << text << '\n';
}

void ScriptRun::PostCommand(int commandId) {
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

void ScriptRun::Quit(int exitCode) {
    Trace("quit " + std::to_string(exitCode));
    throw QuitRequest{exitCode};
}

}  // namespace coilrun
