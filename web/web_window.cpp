#include "web_window.h"

#include <algorithm>
#include <limits>

#include "command_ids.h"
#include "cue_notes.h"
#include "dialogs/message_box_buttons.h"
#include "game_clock.h"
#include "help_pages.h"
#include "page_descriptions.h"
#include "readable_name.h"
#include "record_import.h"
#include "screen_layout.h"
#include "script/script_apply.h"
#include "session/replay_file.h"
#include "theatre/best_games.h"
#include "web_dialog.h"

namespace coilrun {

namespace {

// The longest the loop sleeps with nothing due; an event wakes it at once anyway.
constexpr double kIdleWaitMs = 1000;
// The browser's timers may wake the loop a little early; a clock that is due within this
// much counts as due, rather than costing another wake-up.
constexpr double kDueSlackMs = 1;

// A waiting message box: the player's answer, or a replay's, ends it.
class WebMessageBox : public ModalWindow, public MessageBoxDriver {
  public:
    explicit WebMessageBox(int style) : style_(style) {}

    // The page's press, Escape and the Close box arriving as Cancel.
    void Handle(const page::Event& event) override {
        if (event.type != page::EventType::MessageAnswer) {
            return;
        }
        if (const std::optional<int> answer = ButtonsOf(style_).Pressed(event.a)) {
            Answer(*answer);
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

// The best games' folder, beside the table.
std::string BestGamesFolder() {
    return "/" + std::string(kBestGamesFolder);
}

}  // namespace

WebWindow::WebWindow() : session_(*this, records_) {}

int WebWindow::Run(std::int64_t secondsSinceEpoch) {
    page::SetLayout(LayoutJson());
    page::BuildMenu(MenuJson());
    ControlsChanged();
    records_.RestoreFromPage();
    // Read before start-up, which a replay that carries its records starts from; shown after.
    const std::optional<std::string> pending = page::PendingReplay();
    const std::optional<std::string> leftOff = pending ? std::nullopt : page::ResumedSession();
    std::optional<ReadSteps> replay;
    if (pending) {
        replay = ReadReplay(*pending, "That file cannot be watched");
    } else if (leftOff) {
        replay = ReadReplay(*leftOff, "The game you left cannot be resumed");
    }
    if (!replay && page::Practice()) {
        rewind_ = std::make_unique<PracticeRewind>(session_);
    }
    session_.StartAt(secondsSinceEpoch);
    // The page keeps the table among the worlds; the Load dialog is for worlds only.
    records_.KeepOutOfListings(session_.shell.HighScores().fileName);
    records_.KeepOutOfListings(BestGamesFolder());
    startSeconds_ = secondsSinceEpoch;
    sessionStart_ = page::Now();
    if (replay && leftOff) {
        replay->steps.erase(replay->steps.begin(),
                            replay->steps.begin() + static_cast<std::ptrdiff_t>(replay->carried));
        Resume(*leftOff, std::move(replay->steps));
    } else if (replay) {
        StartWatching(std::move(*replay));
    } else {
        session_.RecordInMemory([this] { return static_cast<std::int64_t>(SessionMs()); });
        if (!rewind_) {
            session_.shell.onScoreEntered = [this](std::int16_t score) { KeepBestGame(score); };
        }
        mainPeriodMs_ = kMainTickMs;
        nextMainTick_ = sessionStart_ + kMainTickMs;
        nextPowerTick_ = sessionStart_ + kPowerTickMs;
        clocksRunning_ = true;
    }
    session_.shell.Paint();
    while (!quitCode_) {
        Turn();
    }
    page::Quit(*quitCode_);
    return *quitCode_;
}

std::optional<WebWindow::ReadSteps> WebWindow::ReadReplay(const std::string& text,
                                                          const std::string& cannot) {
    ReplayFile file = ParseReplay(text, ReplayUse::ReplayOnly);
    if (!file.problem.empty()) {
        ReportFileError(cannot + ": " + file.problem + ". A new game starts instead.");
        return std::nullopt;
    }
    const std::size_t carried = session_.PlayReplay(file.version, file.steps);
    return ReadSteps{std::move(file.steps), file.version, carried};
}

void WebWindow::StartWatching(ReadSteps replay) {
    watching_ = true;
    page::ReplayState(true);
    // The replay's high scores stay in memory: watching never writes the table.
    keptInMemoryOnly_ = session_.shell.HighScores().inMemoryOnly;
    session_.shell.KeepHighScoresInMemory(true);
    stageRecords_.Write("COILRUN.HI", TableImage(session_.shell.HighScores().table));
    theatre_ = std::make_unique<ReplayTheatre>(session_, std::move(replay.steps), replay.version,
                                               stageRecords_);
    ReplayTheatre& theatre = *theatre_;
    theatre.wakeIn = [this](std::int64_t ms) {
        theatreWake_ = page::Now() + static_cast<double>(ms);
    };
    theatre.closeInnermostWindow = [this] {
        if (modals_.empty()) {
            return;
        }
        if (auto* dialog = dynamic_cast<WebDialog*>(modals_.back())) {
            dialog->EndDialog(0);
        } else if (auto* box = dynamic_cast<WebMessageBox*>(modals_.back())) {
            box->Answer(ButtonsOf(box->Style()).Least());
        }
    };
    theatre.changed = [this] { TheatreChanged(); };
    theatre.stopWatching = [this] { StopWatching(); };
    theatre.stopped = [this](const std::string& message) {
        StopWatching();
        ReportFileError(message);
    };
    theatre.Begin(static_cast<std::int64_t>(page::Now()));
}

void WebWindow::StopWatching() {
    if (!watching_) {
        return;
    }
    watching_ = false;
    theatreWake_.reset();
    page::ShowTheatre("");
    page::ReplayState(false);
    session_.shell.KeepHighScoresInMemory(keptInMemoryOnly_);
    // From here the windows nest as the game nests them, and the open ones are the player's.
    session_.modals.Forgive();
    ControlsChanged();
    mainPeriodMs_ = session_.shell.MainClockMs();
    nextMainTick_ = page::Now() + mainPeriodMs_;
    nextPowerTick_ = page::Now() + kPowerTickMs;
    clocksRunning_ = true;
}

void WebWindow::TheatreChanged() {
    if (!watching_) {
        return;
    }
    ControlsChanged();
    page::ShowTheatre(TheatreStripJson(theatre_->Strip(static_cast<std::int64_t>(page::Now())),
                                       theatre_->AtEnd()));
}

void WebWindow::Resume(const std::string& recorded, std::vector<ScriptStep> steps) {
    const std::int64_t leftAtMs = steps.empty() ? 0 : steps.back().timestamp;
    replay_.emplace(std::move(steps));
    resuming_ = true;
    // A step that opens a window runs the rest from inside that window's loop; the game
    // was left at the top, so every window has closed again once this loop ends.
    while (!replay_->Ended() && !quitCode_) {
        Turn();
    }
    resuming_ = false;
    replay_.reset();
    // The clocks go on from where the session was left.
    sessionStart_ = page::Now() - static_cast<double>(leftAtMs);
    session_.GoOnFrom(recorded, [this] { return static_cast<std::int64_t>(SessionMs()); });
    session_.shell.onScoreEntered = [this](std::int16_t score) { KeepBestGame(score); };
    mainPeriodMs_ = kMainTickMs;
    nextMainTick_ = page::Now() + kMainTickMs;
    nextPowerTick_ = page::Now() + kPowerTickMs;
    clocksRunning_ = true;
    ControlsChanged();
}

double WebWindow::SessionMs() const {
    return page::Now() - sessionStart_;
}

void WebWindow::RunModal(ModalWindow& modal, const std::string& what) {
    const ModalStack::Entry entry(session_.modals, modal.Driver(), what);
    modals_.push_back(&modal);
    while (!modal.ended && !quitCode_) {
        Turn();
    }
    modals_.pop_back();
}

void WebWindow::Turn() {
    // Inside a modal window as at the top, before the next event: the posted commands, then
    // the repaint. What the event that ended a window left runs in the loop outside, once
    // the call that opened the window has returned.
    if (session_.pump.Pending()) {
        session_.pump.Settle();
        return;
    }
    if (const std::optional<page::Event> event = page::NextEvent()) {
        Dispatch(*event);
        return;
    }
    if (RunDueReplayStep() || WakeTheatre() || RewindFrame() || FireDueClocks()) {
        return;
    }
    double wait = kIdleWaitMs;
    if (clocksRunning_) {
        const double now = page::Now();
        wait = std::min({wait, nextMainTick_ - now, nextPowerTick_ - now});
    }
    if (theatreWake_) {
        wait = std::min(wait, *theatreWake_ - page::Now());
    }
    if (rewind_ && rewind_->Holding()) {
        wait = std::min(wait, nextRewindFrame_ - page::Now());
    }
    page::Wait(std::max(wait, 0.0));
}

bool WebWindow::RunDueReplayStep() {
    if (!replay_ || !resuming_) {
        return false;
    }
    // A step that opens a modal window returns once it has closed; the steps for that
    // window run from inside its loop.
    const ScriptStep* step = replay_->TakeDue(std::numeric_limits<std::int64_t>::max());
    if (step == nullptr) {
        return false;
    }
    if (const std::optional<ScriptError> problem = session_.Feed(*step)) {
        replay_->Stop();
        ReportFileError("The game you left goes on from line " + std::to_string(problem->line) +
                        " of its events: " + problem->message);
    }
    return true;
}

bool WebWindow::WakeTheatre() {
    if (!watching_ || !theatreWake_ || page::Now() + kDueSlackMs < *theatreWake_) {
        return false;
    }
    theatreWake_.reset();
    theatre_->Wake(static_cast<std::int64_t>(page::Now()));
    return true;
}

void WebWindow::Dispatch(const page::Event& event) {
    using page::EventType;
    if (event.type == EventType::SaveReplay) {
        SaveReplay();
        return;
    }
    if (event.type == EventType::ShareReplay) {
        ShareReplay();
        return;
    }
    if (event.type == EventType::ScriptLine) {
        const std::string line = page::FedLine();
        page::FedLineDone(FeedLine(line));
        return;
    }
    if (watching_) {
        // The replay brings every event of the game itself; the watcher steers the theatre.
        const auto now = static_cast<std::int64_t>(page::Now());
        if (event.type == EventType::TheatreKey) {
            theatre_->Press(static_cast<TheatreKey>(event.a), now);
        } else if (event.type == EventType::TheatreSeek) {
            theatre_->SeekAlong(static_cast<double>(event.a) / page::kTheatreSeekUnits, now);
        }
        return;
    }
    if (replay_) {
        return;  // a left-off game's steps stand in for the player's
    }
    if (event.type == EventType::Rewind) {
        if (rewind_ && event.a != 0) {
            HoldRewind();
        } else if (rewind_) {
            ReleaseRewind();
        }
        return;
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
            session_.shell.KeyDown(event.a);
            break;
        case EventType::Command:
            session_.shell.Command(event.a, event.b);
            break;
        case EventType::Menu:
            session_.shell.MenuSelect(event.a != 0);
            break;
        case EventType::Click:
            session_.shell.Click(event.a, event.b);
            break;
        case EventType::Minimize:
            session_.shell.Minimized();
            // The browser may drop a hidden page: the player can resume it on the next visit.
            if (session_.Recording()) {
                page::KeepSession(session_.EventsSoFar());
            }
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
    for (std::size_t k = 0; k < page::kPadArrowKeys.size(); ++k) {
        pad.direction.SetButton(page::kPadArrowKeys[k], (event.b & (1 << k)) != 0);
    }
    pad.direction.SetStickX(static_cast<std::int16_t>(event.c & 0xFFFF));
    pad.direction.SetStickY(static_cast<std::int16_t>((event.c >> 16) & 0xFFFF));
    const bool startDown = (event.b & page::kPadStartBit) != 0;
    if (startDown && !pad.startDown) {
        session_.shell.Command(kCmdPauseButton, kNotifyClicked);
    }
    pad.startDown = startDown;
    if (const int key =
            pad.repeater.Update(pad.direction.Held(), static_cast<std::int64_t>(page::Now()))) {
        session_.shell.KeyDown(key);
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
    return ApplyScriptEvent(*parsed.event, session_.shell, session_.modals.Innermost());
}

void WebWindow::SaveReplay() {
    if (!session_.Recording()) {
        ReportFileError("A replay that is being watched is not recorded again.");
        return;
    }
    // The session so far, closed as a recording ends, while the recording goes on.
    page::Download("coilrun-replay.txt", session_.EventsSoFar());
}

void WebWindow::KeepBestGame(std::int16_t score) {
    const std::string replay = session_.EventsSoFar();
    const auto seconds = startSeconds_ + static_cast<std::int64_t>(SessionMs() / 1000);
    records_.MakeFolder(BestGamesFolder());
    const std::string name = BestGamesFolder() + "/" + BestGameName(seconds, score);
    if (records_.Write(
            name, std::span(reinterpret_cast<const std::uint8_t*>(replay.data()), replay.size()))) {
        ReportFileError(ReadableName(name) + ": this game's replay cannot be kept here");
    }
}

void WebWindow::ShareReplay() {
    if (!session_.Recording()) {
        ReportFileError(
            "A replay that is being watched is not shared again: its own link plays it.");
        return;
    }
    page::ShareReplay(session_.EventsSoFar());
}

void WebWindow::ImportScores() {
    const std::optional<page::StoredRecord> file = page::ImportedFile();
    if (!file) {
        return;
    }
    if (const std::string problem = HighScoreImportProblem(file->name, file->bytes);
        !problem.empty()) {
        ReportFileError(problem);
        return;
    }
    const std::string shown = ReadableName(file->name);
    if (ShowMessage("Replace the high scores kept here with those of " + shown + "?",
                    kMbYesNo | kMbIconQuestion) != kIdYes) {
        return;
    }
    // The table it replaces is put aside, so the player can have it back.
    const HighScoreImage before = TableImage(session_.shell.HighScores().table);
    const ImportResult result = session_.shell.ImportHighScoreFile(file->name, file->bytes);
    if (!result.problem.empty()) {
        ReportFileError(result.problem);
        return;
    }
    page::ScoresReplaced("The high scores of " + shown + " are now this page's.", before);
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

void WebWindow::HoldRewind() {
    if (!modals_.empty() || rewind_->Holding() ||
        !rewind_->Hold(static_cast<std::int64_t>(page::Now()))) {
        return;
    }
    clocksRunning_ = false;
    nextRewindFrame_ = page::Now() + PracticeRewind::kFrameMs;
}

void WebWindow::ReleaseRewind() {
    if (!rewind_->Holding()) {
        return;
    }
    rewind_->Rewind(static_cast<std::int64_t>(page::Now()));
    // The session's clock goes on from the moment kept, so that the recording's times do too.
    sessionStart_ = page::Now() - static_cast<double>(rewind_->Release());
    ControlsChanged();
    mainPeriodMs_ = session_.shell.MainClockMs();
    nextMainTick_ = page::Now() + mainPeriodMs_;
    nextPowerTick_ = page::Now() + kPowerTickMs;
    clocksRunning_ = true;
}

bool WebWindow::RewindFrame() {
    if (!rewind_ || !rewind_->Holding() || page::Now() + kDueSlackMs < nextRewindFrame_) {
        return false;
    }
    nextRewindFrame_ += PracticeRewind::kFrameMs;
    rewind_->Rewind(static_cast<std::int64_t>(page::Now()));
    return true;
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
        session_.shell.MainTick();
        return true;
    }
    if (due(nextPowerTick_, kPowerTickMs)) {
        session_.shell.PowerTick();
        return true;
    }
    return false;
}

void WebWindow::BeginRepaint() {
    if (resuming_) {
        return;
    }
    page::BeginRepaint();
}

void WebWindow::DrawTile(int column, int row, TileCode code) {
    // The ring lies under the frame and the status bar and is never drawn.
    if (IsInteriorCell(column, row) && !resuming_) {
        const ScreenRect cell = CellRect(column, row);
        page::DrawTile(cell.x, cell.y, code);
    }
}

void WebWindow::DrawStatusBar(const StatusBarValues& values) {
    if (resuming_) {
        return;
    }
    page::DrawStatusBar(StatusBarJson(StatusBarPictureOf(values)));
}

void WebWindow::DrawGrid() {
    if (resuming_) {
        return;
    }
    page::DrawGrid();
}

void WebWindow::RequestRepaint() {
    session_.pump.RequestRepaint();
}

void WebWindow::PlayCue(Cue cue) {
    if (resuming_ || (watching_ && theatre_->Quiet())) {
        return;
    }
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
    if (watching_ && theatre_->Unwinding()) {
        return ButtonsOf(style).Least();
    }
    WebMessageBox box(style);
    page::OpenMessageBox(text, style, ButtonsOf(style).ids);
    RunModal(box, "a message box");
    page::CloseMessageBox();
    return box.answer;
}

void WebWindow::RunDialog(DialogProcedure& procedure) {
    if (watching_ && theatre_->Unwinding()) {
        return;
    }
    WebDialog dialog(procedure, *this);
    if (!dialog.Open()) {
        return;
    }
    if (!dialog.ended) {
        RunModal(dialog, "the dialog " + std::string(dialog.Layout().name));
    }
    dialog.Close();
}

void WebWindow::ReportFileError(const std::string& text) {
    page::ReportProblem(text);
}

void WebWindow::PostCommand(int commandId) {
    session_.pump.Post(commandId);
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
    if (watching_) {
        return;  // a replay's Quit leaves the watcher on its last frame
    }
    quitCode_ = exitCode;
    session_.pump.Stop();
}

void WebWindow::ControlsChanged() {
    page::SetControls(ControlsJson(session_.shell));
}

}  // namespace coilrun
