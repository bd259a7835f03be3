#include "web_window.h"

#include <algorithm>

#include "command_ids.h"
#include "cue_notes.h"
#include "game_clock.h"
#include "help_pages.h"
#include "page_descriptions.h"
#include "random_source.h"
#include "web_dialog.h"

namespace coilrun {

namespace {

// The longest the loop sleeps with nothing due; an event wakes it at once anyway.
constexpr double kIdleWaitMs = 1000;

constexpr int kPadStartBit = 1 << 4;
constexpr std::array<int, 4> kPadArrowKeys{37, 38, 39, 40};

// A waiting message box: the page's answer ends it.
class WebMessageBox : public ModalWindow {
  public:
    void Handle(const page::Event& event) override {
        if (event.type == page::EventType::MessageAnswer) {
            answer = event.a;
            ended = true;
        }
    }
    int answer = kIdCancel;
};

}  // namespace

WebWindow::WebWindow() : shell_(*this) {}

int WebWindow::Run(std::int64_t secondsSinceEpoch) {
    page::BuildMenu(MenuJson());
    ControlsChanged();
    shell_.Create(".");
    SeedRandom(shell_.game, secondsSinceEpoch);
    const double now = page::Now();
    mainPeriodMs_ = kMainTickMs;
    nextMainTick_ = now + kMainTickMs;
    nextPowerTick_ = now + kPowerTickMs;
    clocksRunning_ = true;
    shell_.Paint();
    while (!quitCode_) {
        Turn();
    }
    page::Quit(*quitCode_);
    return *quitCode_;
}

void WebWindow::RunModal(ModalWindow& modal) {
    modals_.push_back(&modal);
    while (!modal.ended && !quitCode_) {
        Turn();
    }
    modals_.pop_back();
}

void WebWindow::Turn() {
    if (const std::optional<page::Event> event = page::NextEvent()) {
        Dispatch(*event);
    } else if (!FireDueClocks()) {
        if (modals_.empty() && (repaintPending_ || !posted_.empty())) {
            Settle();
            return;
        }
        const double now = page::Now();
        double wait = kIdleWaitMs;
        if (clocksRunning_) {
            wait = std::min({wait, nextMainTick_ - now, nextPowerTick_ - now});
        }
        page::Wait(std::max(wait, 0.0));
        return;
    }
    if (modals_.empty()) {
        Settle();
    }
}

void WebWindow::Dispatch(const page::Event& event) {
    using page::EventType;
    if (!modals_.empty()) {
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

void WebWindow::Settle() {
    while (!posted_.empty() && !quitCode_) {
        const int command = posted_.front();
        posted_.pop_front();
        shell_.Command(command);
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
    // Ticks that fell due meanwhile merge into one, as the platform's timers do.
    const double now = page::Now();
    if (now >= nextMainTick_) {
        nextMainTick_ = std::max(nextMainTick_ + mainPeriodMs_, now + 1);
        shell_.MainTick();
        return true;
    }
    if (now >= nextPowerTick_) {
        nextPowerTick_ = std::max(nextPowerTick_ + kPowerTickMs, now + 1);
        shell_.PowerTick();
        return true;
    }
    return false;
}

void WebWindow::BeginRepaint() {
    page::BeginRepaint();
}

void WebWindow::DrawTile(int column, int row, TileCode code) {
    page::DrawTile(column, row, code);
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
    WebMessageBox box;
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
