#include "theatre/replay_stage.h"

#include <algorithm>
#include <optional>

#include "command_ids.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/unseen_windows.h"

namespace coilrun {

namespace {

struct QuitRequest {};

// Snakes killed by a step: in a built-in world each kill counts snakesLeft down, in custom
// play up; a new game or world sets it outright.
int Kills(const GameRecord& before, const GameRecord& after) {
    if (after.state == NewGame || after.state == PlacingSnakes) {
        return 0;
    }
    const int change = after.snakesLeft - before.snakesLeft;
    return std::max(0, after.customPlay != 0 ? change : -change);
}

}  // namespace

ReplayStage::ReplayStage(std::span<const ScriptStep> steps, RecordStore& records, int version)
    : steps_(steps), session_(*this, records), end_(steps.size()) {
    session_.shell.SetDrawsTiles(false);
    start_ = position_ = session_.PlayReplay(version, steps);
    session_.Start(0);
    session_.shell.Paint();
}

void ReplayStage::RunTo(std::size_t position) {
    stop_ = std::min(position, end_);
    stoppedInside_ = 0;
    try {
        while (position_ < stop_) {
            if (onStep) {
                onStep(0);
            }
            RunStep(steps_[position_++]);
            session_.pump.Settle();
            if (onSettled) {
                onSettled();
            }
        }
    } catch (const StopHere&) {
    } catch (const QuitRequest&) {
        StopAt(position_);
    }
    // What was left for a loop that will not run again is dropped: a restore follows.
    session_.pump.Drop();
}

void ReplayStage::StopAt(std::size_t position) {
    end_ = std::min(end_, position);
    stop_ = std::min(stop_, end_);
}

void ReplayStage::Restore(const ShellSnapshot& snapshot, std::size_t position) {
    RestoreSnapshot(snapshot, session_.shell);
    position_ = position;
    stoppedInside_ = 0;
}

void ReplayStage::RunStep(const ScriptStep& step) {
    const ScriptEvent& event = step.event;
    if (std::holds_alternative<script::TraceDraw>(event) ||
        std::holds_alternative<script::Dump>(event)) {
        return;
    }
    const GameRecord before = session_.shell.GameView().record;
    if (std::optional<ScriptError> problem = session_.Feed(step)) {
        // A line the game cannot take: the session ends before it, as a replay stops there.
        problem_ = std::move(problem);
        StopAt(--position_);
        throw StopHere{};
    }
    const GameRecord& after = session_.shell.GameView().record;
    if (onMark) {
        if (after.state == Dying && before.state != Dying) {
            onMark(MarkKind::Death);
        }
        for (int k = Kills(before, after); k > 0; --k) {
            onMark(MarkKind::Kill);
        }
        if (after.state == WorldCleared && before.state != WorldCleared) {
            onMark(MarkKind::WorldCleared);
        }
    }
}

void ReplayStage::RunWhileOpen(OpenWindow open, const std::string& what, const bool& closed) {
    const ModalStack::Entry entry(session_.modals, open, what);
    if (!session_.modals.TooDeep().empty()) {
        problem_ = ScriptError{session_.modals.TooDeepLine(), session_.modals.TooDeep()};
        StopAt(--position_);
        throw StopHere{};
    }
    while (!closed) {
        // The window's loop runs what was left when it opened and after each step, as long
        // as it stays open.
        session_.pump.Settle();
        if (position_ >= stop_) {
            // Stopped with this window open: its state stands, its loop cannot go on.
            if (position_ >= end_) {
                StopAt(position_);
            }
            stoppedInside_ = session_.modals.Depth();
            throw StopHere{};
        }
        if (onStep) {
            onStep(session_.modals.Depth());
        }
        RunStep(steps_[position_++]);
    }
}

int ReplayStage::ShowMessage(const std::string& text, int style) {
    if (onMark && text.starts_with("Game Over")) {
        onMark(MarkKind::GameOver);
    }
    UnseenMessageBox box(style);
    RunWhileOpen(OpenWindow{nullptr, &box}, "a message box", box.answered);
    return box.button;
}

void ReplayStage::RunDialog(DialogProcedure& procedure) {
    const DialogTemplate* layout = FindDialogTemplate(procedure.TemplateName());
    if (onMark && procedure.TemplateName() == "DL_EDITSCORE") {
        onMark(MarkKind::HighScore);
    }
    UnseenDialog dialog(*layout, procedure, [this](const std::string& text, int style) {
        return ShowMessage(text, style);
    });
    procedure.InitDialog(dialog);
    if (session_.StartingUp()) {
        // The start-up About box closes by itself.
        procedure.Command(dialog, kIdOk, 0);
    }
    RunWhileOpen(OpenWindow{&dialog, nullptr}, "the dialog " + std::string(layout->name),
                 dialog.ended);
}

void ReplayStage::Quit(int) {
    throw QuitRequest{};
}

}  // namespace coilrun
