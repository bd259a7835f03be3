#include "replay_stage.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "command_ids.h"
#include "dialog_driver.h"
#include "dialog_host.h"
#include "dialog_templates.h"
#include "latin1.h"
#include "script_apply.h"

namespace coilrun {

namespace {

struct QuitRequest {};

// An open dialog whose controls are kept in memory only.
class StageDialog : public DialogHost, public DialogDriver {
  public:
    StageDialog(const DialogTemplate& layout, DialogProcedure& procedure,
                std::function<int(const std::string&, int)> showMessage)
        : layout_(layout), procedure_(procedure), showMessage_(std::move(showMessage)) {}

    bool ended = false;

    // DialogHost
    void SetItemText(int id, const std::string& text) override { texts_[id] = text; }
    std::string ItemText(int id, int maxLength) override {
        return Utf8Prefix(texts_[id], static_cast<std::size_t>(maxLength));
    }
    void SetFocus(int) override {}
    void ClearList(int id) override {
        lists_[id].clear();
        selection_.erase(id);
    }
    void AddListEntry(int id, const std::string& entry) override { lists_[id].push_back(entry); }
    std::optional<std::string> SelectedListEntry(int id) override {
        const auto found = selection_.find(id);
        return found == selection_.end() ? std::nullopt : std::optional(found->second);
    }
    int ShowMessage(const std::string& text, int style) override {
        return showMessage_(text, style);
    }
    void EndDialog(int) override { ended = true; }

    // DialogDriver
    const DialogTemplate& Layout() const override { return layout_; }
    bool HasListEntry(int id, const std::string& entry) const override {
        const auto found = lists_.find(id);
        return found != lists_.end() &&
               std::ranges::find(found->second, entry) != found->second.end();
    }
    bool HasSelection(int id) const override { return selection_.contains(id); }
    void Type(int id, const std::string& text) override { texts_[id] = text; }
    void Select(int id, const std::string& entry) override { selection_[id] = entry; }
    void Send(int id, int notification) override { procedure_.Command(*this, id, notification); }

  private:
    const DialogTemplate& layout_;
    DialogProcedure& procedure_;
    std::function<int(const std::string&, int)> showMessage_;
    std::map<int, std::string> texts_;
    std::map<int, std::vector<std::string>> lists_;
    std::map<int, std::string> selection_;
};

class StageMessageBox : public MessageBoxDriver {
  public:
    explicit StageMessageBox(int style) : style_(style) {}

    int Style() const override { return style_; }
    void Answer(int pressed) override {
        button = pressed;
        answered = true;
    }

    int button = kIdOk;
    bool answered = false;

  private:
    int style_;
};

bool IsClockOrDump(const ScriptEvent& event) {
    return std::holds_alternative<script::Tick>(event) ||
           std::holds_alternative<script::Power>(event) ||
           std::holds_alternative<script::Dump>(event);
}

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

ReplayStage::ReplayStage(std::span<const ScriptStep> steps, RecordStore& records)
    : steps_(steps), shell_(*this, records), end_(steps.size()) {
    shell_.SetDrawsTiles(false);
    startingUp_ = true;
    shell_.Create();
    startingUp_ = false;
    shell_.game.randomState = 0;
    shell_.Paint();
}

void ReplayStage::RunTo(std::size_t position) {
    stop_ = std::min(position, end_);
    stoppedInside_ = 0;
    try {
        while (position_ < stop_) {
            if (onStep) {
                onStep(0);
            }
            RunStep(steps_[position_++], OpenWindow{});
            Settle();
            if (onSettled) {
                onSettled();
            }
        }
    } catch (const StopHere&) {
    } catch (const QuitRequest&) {
        StopAt(position_);
    }
    posted_.clear();
    repaintPending_ = false;
    openWindows_ = 0;
}

void ReplayStage::StopAt(std::size_t position) {
    end_ = std::min(end_, position);
    stop_ = std::min(stop_, end_);
}

void ReplayStage::Restore(const ShellSnapshot& snapshot, std::size_t position) {
    RestoreSnapshot(snapshot, shell_);
    position_ = position;
    stoppedInside_ = 0;
}

void ReplayStage::RunStep(const ScriptStep& step, OpenWindow open) {
    const ScriptEvent& event = step.event;
    if (std::holds_alternative<script::TraceDraw>(event) ||
        std::holds_alternative<script::Dump>(event)) {
        if (IsClockOrDump(event)) {
            Settle();
        }
        return;
    }
    const GameRecord before = shell_.game.record;
    if (!ApplyScriptEvent(event, shell_, open).empty()) {
        // A line the game cannot take: the session ends before it, as a replay stops there.
        StopAt(--position_);
        throw StopHere{};
    }
    const GameRecord& after = shell_.game.record;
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
    if (IsClockOrDump(event)) {
        Settle();
    }
}

void ReplayStage::RunWhileOpen(OpenWindow open, const bool& closed) {
    struct Nested {
        int& depth;
        explicit Nested(int& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(openWindows_);
    if (openWindows_ > kMaxOpenWindows) {
        StopAt(position_ - 1);
        throw StopHere{};
    }
    while (!closed) {
        if (position_ >= stop_) {
            // Stopped with this window open: its state stands, its loop cannot go on.
            if (position_ >= end_) {
                StopAt(position_);
            }
            stoppedInside_ = openWindows_;
            throw StopHere{};
        }
        if (onStep) {
            onStep(openWindows_);
        }
        RunStep(steps_[position_++], open);
    }
}

void ReplayStage::Settle() {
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

int ReplayStage::ShowMessage(const std::string& text, int style) {
    if (onMark && text.starts_with("Game Over")) {
        onMark(MarkKind::GameOver);
    }
    StageMessageBox box(style);
    RunWhileOpen(OpenWindow{nullptr, &box}, box.answered);
    return box.button;
}

void ReplayStage::RunDialog(DialogProcedure& procedure) {
    const DialogTemplate* layout = FindDialogTemplate(procedure.TemplateName());
    if (onMark && procedure.TemplateName() == "DL_EDITSCORE") {
        onMark(MarkKind::HighScore);
    }
    StageDialog dialog(*layout, procedure, [this](const std::string& text, int style) {
        return ShowMessage(text, style);
    });
    procedure.InitDialog(dialog);
    if (startingUp_) {
        // The start-up About box closes by itself.
        procedure.Command(dialog, kIdOk, 0);
    }
    RunWhileOpen(OpenWindow{&dialog, nullptr}, dialog.ended);
}

void ReplayStage::Quit(int) {
    throw QuitRequest{};
}

}  // namespace coilrun
