#include "web_window.h"

#include <algorithm>

#include "command_ids.h"
#include "cue_notes.h"
#include "game_clock.h"
#include "help_pages.h"
#include "page_descriptions.h"
#include "random_source.h"
#include "record_import.h"
#include "screen_layout.h"
#include "script_apply.h"
#include "state_dump.h"
#include "web_dialog.h"

namespace coilrun {

namespace {

// The longest the loop sleeps with nothing due; an event wakes it at once anyway.
constexpr double kIdleWaitMs = 1000;
// The browser's timers may wake the loop a little early; a clock that is due within this
// much counts as due, rather than costing another wake-up.
constexpr double kDueSlackMs = 1;

constexpr int kPadStartBit = 1 << 4;
constexpr std::array<int, 4> kPadArrowKeys{37, 38, 39, 40};

// A waiting message box: the player's answer, or a replay's, ends it.
class WebMessageBox : public ModalWindow, public MessageBoxDriver {
  public:
    explicit WebMessageBox(int style) : style_(style) {}

    void Handle(const page::Event& event) override {
        if (event.type == page::EventType::MessageAnswer) {
            Answer(event.a);
        }
    }
    OpenWindow Driver() override { return OpenWindow{nullptr, this}; }

    int Style() const override { return style_; }
    void Answer(int button) override {
        answer = button;
        ended = true;
    }

    int answer = kIdCancel;

  private:
    int style_;
};

}  // namespace

WebWindow::WebWindow() : shell_(*this, records_) {}

int WebWindow::Run(std::int64_t secondsSinceEpoch) {
    page::SetLayout(LayoutJson());
    page::BuildMenu(MenuJson());
    ControlsChanged();
    records_.RestoreFromPage();
    shell_.Create();
    SeedRandom(shell_.game, secondsSinceEpoch);
    sessionStart_ = page::Now();
    const std::optional<std::string> replay = page::PendingReplay();
    if (!replay || !StartReplay(*replay)) {
        recorder_ = std::make_unique<ScriptRecorder>(
            session_, [this] { return static_cast<std::int64_t>(SessionMs()); });
        recorder_->Begin(shell_.game.randomState);
        shell_.recorder = recorder_.get();
        mainPeriodMs_ = kMainTickMs;
        nextMainTick_ = sessionStart_ + kMainTickMs;
        nextPowerTick_ = sessionStart_ + kPowerTickMs;
        clocksRunning_ = true;
    }
    shell_.Paint();
    while (!quitCode_) {
        Turn();
    }
    page::Quit(*quitCode_);
    return *quitCode_;
}

bool WebWindow::StartReplay(const std::string& text) {
    std::istringstream in(text);
    ScriptReader reader(in);
    Replay replay;
    try {
        while (std::optional<ScriptStep> step = reader.Next()) {
            replay.steps.push_back(std::move(*step));
        }
    } catch (const ScriptError& error) {
        ReportFileError("That file is not a Coilrun replay: line " + std::to_string(error.line) +
                        ": " + error.message + ". A new game starts instead.");
        return false;
    }
    if (replay.steps.empty()) {
        ReportFileError("That replay holds no events. A new game starts instead.");
        return false;
    }
    replay_ = std::move(replay);
    page::ReplayState(true);
    return true;
}

double WebWindow::SessionMs() const {
    return page::Now() - sessionStart_;
}

void WebWindow::RunModal(ModalWindow& modal) {
    modals_.push_back(&modal);
    while (!modal.ended && !quitCode_) {
        Turn();
    }
    modals_.pop_back();
}

void WebWindow::Turn() {
    bool acted = true;
    if (const std::optional<page::Event> event = page::NextEvent()) {
        Dispatch(*event);
    } else if (!RunDueReplayStep() && !FireDueClocks()) {
        acted = false;
    }
    if (modals_.empty() && (acted || repaintPending_ || !posted_.empty())) {
        Settle();
        return;
    }
    if (acted) {
        return;
    }
    double wait = kIdleWaitMs;
    if (clocksRunning_) {
        const double now = page::Now();
        wait = std::min({wait, nextMainTick_ - now, nextPowerTick_ - now});
    }
    if (replay_ && replay_->next < replay_->steps.size()) {
        wait = std::min(wait,
                        static_cast<double>(replay_->steps[replay_->next].timestamp) - SessionMs());
    }
    page::Wait(std::max(wait, 0.0));
}

bool WebWindow::RunDueReplayStep() {
    if (!replay_ || replay_->next >= replay_->steps.size()) {
        return false;
    }
    const ScriptStep& step = replay_->steps[replay_->next];
    if (static_cast<double>(step.timestamp) > SessionMs()) {
        return false;
    }
    ++replay_->next;
    // A step that opens a modal window returns once it has closed; the steps for that
    // window run from inside its loop.
    const OpenWindow open = modals_.empty() ? OpenWindow{} : modals_.back()->Driver();
    const std::string problem = ApplyScriptEvent(step.event, shell_, open);
    if (!problem.empty()) {
        replay_->next = replay_->steps.size();
        ReportFileError("The replay stops at line " + std::to_string(step.number) + ": " + problem);
    }
    if (replay_->next >= replay_->steps.size()) {
        page::ReplayState(false);
    }
    return true;
}

void WebWindow::Dispatch(const page::Event& event) {
    using page::EventType;
    if (event.type == EventType::SaveReplay) {
        SaveReplay();
        return;
    }
    if (event.type == EventType::ScriptLine) {
        const std::string line = page::FedLine();
        page::FedLineDone(FeedLine(line));
        return;
    }
    if (replay_) {
        return;  // a replay brings every event itself; the player only watches
    }
    if (!modals_.empty()) {
        // Files brought in wait for no dialog: the page offers them only while none is open.
        // The owner takes no input while a modal window is open.
        if (event.type == EventType::DialogCommand || event.type == EventType::MessageAnswer) {
            modals_.back()->Handle(event);
        }
        return;
    }
    switch (event.type) {
        case EventType::Key:
            shell_.KeyDown(event.a);
            break;
        case EventType::Command:
            shell_.Command(event.a, event.b);
            break;
        case EventType::Menu:
            shell_.MenuSelect(event.a != 0);
            break;
        case EventType::Click:
            shell_.Click(event.a, event.b);
            break;
        case EventType::Minimize:
            shell_.Minimized();
            break;
        case EventType::Pad:
            PadEvent(event);
            break;
        case EventType::ImportScores:
            ImportScores();
            break;
        case EventType::ImportWorld:
            ImportWorld();
            break;
        default:
            break;
    }
}

void WebWindow::PadEvent(const page::Event& event) {
    Pad& pad = pads_[event.a];
    for (std::size_t k = 0; k < kPadArrowKeys.size(); ++k) {
        pad.direction.SetButton(kPadArrowKeys[k], (event.b & (1 << k)) != 0);
    }
    pad.direction.SetStickX(static_cast<std::int16_t>(event.c & 0xFFFF));
    pad.direction.SetStickY(static_cast<std::int16_t>((event.c >> 16) & 0xFFFF));
    const bool startDown = (event.b & kPadStartBit) != 0;
    if (startDown && !pad.startDown) {
        shell_.Command(kCmdPauseButton, kNotifyClicked);
    }
    pad.startDown = startDown;
    if (const int key =
            pad.repeater.Update(pad.direction.Held(), static_cast<std::int64_t>(page::Now()))) {
        shell_.KeyDown(key);
    }
}

std::string WebWindow::FeedLine(const std::string& text) {
    ScriptLine line;
    if (!ParseScriptLine(text, 1, line)) {
        return "";
    }
    const ParsedEvent parsed = ParseScriptEvent(line);
    if (!parsed.event || parsed.wantsBoardRows) {
        return parsed.event ? "board rows cannot be fed one line at a time" : parsed.problem;
    }
    const OpenWindow open = modals_.empty() ? OpenWindow{} : modals_.back()->Driver();
    return ApplyScriptEvent(*parsed.event, shell_, open);
}

void WebWindow::SaveReplay() {
    if (!recorder_) {
        ReportFileError("A replay that is being watched is not recorded again.");
        return;
    }
    // The session so far, closed as a recording ends, while the recording goes on.
    page::Download("coilrun-replay.txt", session_.str() + "# end " + DumpState(shell_) + "\n");
}

void WebWindow::ImportScores() {
    const std::optional<page::StoredRecord> file = page::ImportedFile();
    if (!file) {
        return;
    }
    const ImportResult result = ImportHighScores(shell_.highScores, file->name, file->bytes);
    if (!result.problem.empty()) {
        ReportFileError(result.problem);
        return;
    }
    page::ReportProblem("The high scores of " + file->name + " are now this page's.");
}

void WebWindow::ImportWorld() {
    const std::optional<page::StoredRecord> file = page::ImportedFile();
    if (!file) {
        return;
    }
    const ImportResult result = coilrun::ImportWorld(records_, file->name, file->bytes);
    if (!result.problem.empty()) {
        ReportFileError(result.problem);
        return;
    }
    page::ReportProblem(result.record + " is among your worlds: Load... in paint mode opens it.");
}

void WebWindow::Settle() {
    while (!posted_.empty() && !quitCode_) {
        const int command = posted_.front();
        posted_.pop_front();
        shell_.PostedCommand(command);
    }
    if (repaintPending_) {
        repaintPending_ = false;
        shell_.Paint();
    }
}

bool WebWindow::FireDueClocks() {
    if (!clocksRunning_) {
        return false;
    }
    // Ticks that fell due meanwhile (behind a waiting cue, say) merge into one, as the
    // platform's timers do: the clock fires once now and goes on a whole period later.
    const double now = page::Now() + kDueSlackMs;
    const auto due = [now](double& next, int periodMs) {
        if (now < next) {
            return false;
        }
        next += periodMs;
        if (next <= now) {
            next = now + periodMs;
        }
        return true;
    };
    if (due(nextMainTick_, mainPeriodMs_)) {
        shell_.MainTick();
        return true;
    }
    if (due(nextPowerTick_, kPowerTickMs)) {
        shell_.PowerTick();
        return true;
    }
    return false;
}

void WebWindow::BeginRepaint() {
    page::BeginRepaint();
}

void WebWindow::DrawTile(int column, int row, TileCode code) {
    // The ring lies under the frame and the status bar and is never drawn.
    if (IsInteriorCell(column, row)) {
        const ScreenRect cell = CellRect(column, row);
        page::DrawTile(cell.x, cell.y, code);
    }
}

void WebWindow::DrawStatusBar(const StatusBarValues& values) {
    page::DrawStatusBar(values.lives, values.score, values.world, values.snakes);
}

void WebWindow::DrawGrid() {
    page::DrawGrid();
}

void WebWindow::RequestRepaint() {
    repaintPending_ = true;
}

void WebWindow::PlayCue(Cue cue) {
    auto samples = cueSamples_.find(cue);
    if (samples == cueSamples_.end()) {
        samples = cueSamples_.emplace(cue, RenderCue(cue, kCueSampleRate)).first;
    }
    page::PlaySound(samples->second.data(), static_cast<int>(samples->second.size()),
                    kCueSampleRate);
    if (CueWaits(cue)) {
        // The whole program waits for the cue, as it always has; events stay queued.
        page::Sleep(CueDurationMs(cue));
    }
}

int WebWindow::ShowMessage(const std::string& text, int style) {
    WebMessageBox box(style);
    page::OpenMessageBox(text, style);
    RunModal(box);
    page::CloseMessageBox();
    return box.answer;
}

void WebWindow::RunDialog(DialogProcedure& procedure) {
    WebDialog dialog(procedure, *this);
    if (!dialog.Open()) {
        return;
    }
    if (!dialog.ended) {
        RunModal(dialog);
    }
    dialog.Close();
}

void WebWindow::ReportFileError(const std::string& text) {
    page::ReportProblem(text);
}

void WebWindow::PostCommand(int commandId) {
    posted_.push_back(commandId);
}

void WebWindow::RearmMainClock(int periodMs) {
    mainPeriodMs_ = periodMs;
    nextMainTick_ = page::Now() + periodMs;
}

bool WebWindow::ShowHelp(HelpCommand command, int data) {
    const char* file = HelpPageFile(command, data);
    return file != nullptr && page::ShowHelp(file);
}

void WebWindow::Quit(int exitCode) {
    quitCode_ = exitCode;
}

void WebWindow::ControlsChanged() {
    page::SetControls(ControlsJson(shell_));
}

}  // namespace coilrun
