/*
 * Runs the game from a text script with no window. Steps come from the reader and go to the
 * session, which calls back into the Window methods here, and these write trace lines. Modal
 * windows nest: RunWhileOpen reads on from the same reader inside the step that opened the window.
 * Errors and quits leave the nested loops as exceptions, a ScriptError for RunScript to report and
 * a QuitRequest for Run to turn into the exit code.
 */
#include "script_run.h"

#include "script/state_dump.h"

namespace coilrun {

namespace {

// Thrown by Quit and caught in Run. Being no ScriptError, it passes RunScript's handler by.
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
        // The trace goes out first, so it stands before the error when both streams share a
        // terminal.
        out.flush();
        err << "line " << error.line << ": " << error.message << "\n";
        return 2;
    }
}

ScriptRun::ScriptRun(std::istream& in, std::ostream& out, std::ostream& err, RecordStore& records,
                     const ScriptOptions& options)
    : reader_(in, ReplayUse::ScriptOrReplay),
      out_(out),
      err_(err),
      options_(options),
      session_(*this, records) {
    // Untraced draws show nothing here, so the rules need not make them.
    session_.shell.SetDrawsTiles(traceDraw_);
}

int ScriptRun::Run() {
    try {
        // A replay that carries its records has those of start-up in place before it starts.
        std::optional<ScriptStep> step;
        const int version = reader_.ReadVersion();
        const bool carried = version >= kCarriedRecordsVersion;
        if (carried) {
            session_.PlayReplay(version, {});
            // The step that ends this loop is no record, but it has been read already. It stays in
            // `step` and is the first one the main loop runs, which is why only the other branch
            // reads a step after start-up.
            while ((step = reader_.Next()) && CarriesRecords(*step)) {
                RunStep(*step);
            }
        }
        session_.Start(options_.seed);
        session_.shell.Paint();
        if (!carried) {
            step = reader_.Next();
        }
        for (; step; step = reader_.Next()) {
            RunStep(*step);
            // Commands and repaints the step left on the pump run before the next line is read.
            session_.pump.Settle();
        }
    } catch (const QuitRequest& quit) {
        out_.flush();
        return quit.code;
    }
    out_.flush();
    return 0;
}

// `closed` is a reference because a step run in here turns it true. If it is true on entry, as for
// the About box at start-up, no script line is used up, though the depth check still applies.
void ScriptRun::RunWhileOpen(OpenWindow open, const std::string& what, const bool& closed) {
    const ModalStack::Entry entry(session_.modals, open, what);
    if (!session_.modals.TooDeep().empty()) {
        throw ScriptError{session_.modals.TooDeepLine(), session_.modals.TooDeep()};
    }
    while (!closed) {
        // The window's loop runs what was left when it opened and after each line, as long
        // as the window stays open; what the line that closed it left runs in the loop
        // outside, once the call that opened the window has returned.
        session_.pump.Settle();
        std::optional<ScriptStep> step = reader_.Next();
        if (!step) {
            throw ScriptError{reader_.LineNumber() + 1,
                              "the script ends while " + what + " is open"};
        }
        RunStep(*step);
    }
}

// Draw tracing and dumps are handled here and never reach the session.
void ScriptRun::RunStep(const ScriptStep& step) {
    const ScriptEvent& event = step.event;
    if (const auto* trace = std::get_if<script::TraceDraw>(&event)) {
        traceDraw_ = trace->on;
        session_.shell.SetDrawsTiles(traceDraw_);
        return;
    }
    if (std::holds_alternative<script::Dump>(event)) {
        Trace(DumpState(session_.shell));
    } else if (std::optional<ScriptError> problem = session_.Feed(step)) {
        // Feed returns its problem as a value; throwing it gets out of however many windows are
        // open.
        throw *problem;
    }
}

void ScriptRun::Trace(std::string_view line) {
    out_ << line << '\n';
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

// Only the request is traced here; the painting is left to the pump.
void ScriptRun::RequestRepaint() {
    Trace("invalidate");
    session_.pump.RequestRepaint();
}

void ScriptRun::PlayCue(Cue cue) {
    // Indexed by the value of Cue, so the order must match the enum and a new cue needs its name
    // here.
    static constexpr std::string_view kNames[] = {"cue step", "cue death", "cue hit", "cue pickup"};
    Trace(kNames[static_cast<int>(cue)]);
}

void ScriptRun::ReportFileError(const std::string& text) {
    // The trace stays the game's own; file trouble goes beside it.
    err_ << "coilrun: " << text << '\n';
}

void ScriptRun::PostCommand(int commandId) {
    Trace("post " + std::to_string(commandId));
    session_.pump.Post(commandId);
}

// No clock is started; the period is only traced.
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
    // Control does not return to the caller, so nothing after a call to Quit runs.
    throw QuitRequest{exitCode};
}

}  // namespace coilrun
