/*
 * Turns the player's input, clock ticks and posted commands into changes of the one game record,
 * and passes what the rules ask for on to the Window. The input entry points record their event
 * and then act on it; PostedCommand joins Command at HandleCommand, past the recording. A pause
 * and a hold each keep the state they interrupt in a field of their own, pauseState and holdState,
 * and put it back from there. Dialogs go through RunDialog, so that a running recording can follow
 * what happens inside them.
 */
#include "shell.h"

#include "board_operations.h"
#include "command_ids.h"
#include "dialogs/about_dialog.h"
#include "dialogs/high_score_dialogs.h"
#include "game_clock.h"
#include "help_pages.h"
#include "paint_items.h"
#include "recorded_dialog.h"
#include "screen_layout.h"

namespace coilrun {

Shell::Shell(Window& window, RecordStore& records)
    : game(*this), records(records), highScores(HighScoresIn(records)), window_(window) {}

void Shell::Create() {
    // The folder the records start in, as it stands now: a replay may have set it meanwhile.
    highScores.fileName = HighScoresIn(records).fileName;
    // A failed load is reported and start-up goes on with the table as highScores then holds it.
    if (const FileResult loaded = LoadHighScores(highScores)) {
        window_.ReportFileError(loaded->Describe());
    }
    // Run without HoldAround: no world is loaded yet, so there is no play to hold.
    AboutDialog about;
    RunDialog(about);
    LoadBuiltInWorld(game, game.record.worldIndex);
    ResetPlayer(game);
}

void Shell::Command(int commandId, int notification) {
    // Recorded before it is handled, so that whatever the command leads to, such as a message
    // box's answer, comes after it in the recording.
    Record(input::Command{commandId, notification});
    HandleCommand(commandId, notification);
}

void Shell::PostedCommand(int commandId) {
    HandleCommand(commandId, 0);
}

void Shell::HandleCommand(int commandId, int notification) {
    GameRecord& record = game.record;
    // A command ends the menu's hold first, so the code below sees the state from before the menu
    // opened. Without this, PauseButton would save MenuHold as the state to resume, and HoldAround
    // would save it as the state to go back to.
    if (record.state == MenuHold) {
        record.state = record.holdState;
    }
    if (const HelpPage* page = HelpPageForCommand(commandId)) {
        Help(page->command, page->context);
        return;
    }
    // True means that the editor took the command; the switch gets only what neither help nor the
    // editor claimed.
    if (EditorCommand(commandId)) {
        return;
    }
    switch (commandId) {
        case kCmdNew:
            NewGameCommand();
            break;
        case kCmdPowerRocks:
            ToggleOption(record.powerRocksOff, commandId);
            break;
        case kCmdSound:
            ToggleOption(record.soundOff, commandId);
            break;
        case kCmdTimeWarps:
            ToggleOption(record.timeWarpsOff, commandId);
            break;
        case kCmdPassWall:
            ToggleOption(record.passWallOff, commandId);
            break;
        case kCmdHighScores: {
            HighScoresDialog dialog(highScores, window_);
            HoldAround(dialog);
            break;
        }
        case kCmdAbout: {
            AboutDialog dialog;
            HoldAround(dialog);
            break;
        }
        // A Window may leave this call by throwing, as ReplayStage does, so nothing that has to
        // run may come after it.
        case kCmdExit:
            window_.Quit(0);
            break;
        case kCmdPauseButton:
            PauseButton(notification);
            break;
        default:
            break;
    }
}

void Shell::NewGameCommand() {
    GameRecord& record = game.record;
    record.customPlay = 0;
    record.state = NewGame;
    // A new game leaves custom play, so these items go grey along with it.
    for (int id : {kCmdClear, kCmdGrid, kCmdSaveWorld, kCmdLoadWorld, kCmdPlay}) {
        menu.SetGreyed(id, true);
    }
    record.worldIndex = 0;
    LoadBuiltInWorld(game, record.worldIndex);
    ResetPlayer(game);
    window_.ControlsChanged();
    window_.RequestRepaint();
}

// The field holds the opposite of the check mark: 0 is an option switched on and checked. A field
// of 0 becomes 1 and loses its check; any other value becomes 0 and is checked.
void Shell::ToggleOption(std::int16_t& switchedOff, int commandId) {
    switchedOff = switchedOff != 0 ? 0 : 1;
    menu.SetChecked(commandId, switchedOff == 0);
    window_.ControlsChanged();
}

void Shell::PauseButton(int notification) {
    if (notification != kNotifyClicked) {
        return;
    }
    // A click while Playing saves Playing in pauseState and offers "Resume"; the next click puts
    // Playing back and offers "Pause".
    GameRecord& record = game.record;
    if (record.state == Paused) {
        record.state = record.pauseState;
        pauseCaption = "Pause";
    } else {
        record.pauseState = record.state;
        record.state = Paused;
        pauseCaption = "Resume";
    }
    window_.ControlsChanged();
}

void Shell::Help(HelpCommand command, int data) {
    if (!window_.ShowHelp(command, data)) {
        ShowMessage("Error running help.", kMbIconExclamation | kMbOk);
    }
}

// The state on entry must not be MenuHold, or it would be saved over the real one and the game
// would stay held; HandleCommand sees to that. If the Window throws out of the dialog, as
// ReplayStage does when stopped inside it, the state stays MenuHold with the interrupted one still
// in holdState.
void Shell::HoldAround(DialogProcedure& dialog) {
    GameRecord& record = game.record;
    record.holdState = record.state;
    record.state = MenuHold;
    RunDialog(dialog);
    record.state = record.holdState;
}

void Shell::MenuSelect(bool closed) {
    Record(input::Menu{closed});
    GameRecord& record = game.record;
    if (!closed) {
        // This comes again each time the selection moves, so a state already held is left alone: a
        // second save would put MenuHold in holdState. From Playing, opening saves Playing, moving
        // changes nothing and closing brings Playing back. Paused and Painting are not held.
        if (record.state != Paused && record.state != Painting && record.state != MenuHold) {
            record.holdState = record.state;
            record.state = MenuHold;
        }
    } else if (record.state == MenuHold) {
        record.state = record.holdState;
    }
}

void Shell::KeyDown(int virtualKey) {
    Record(input::Key{virtualKey});
    // In other states the key has been recorded but does nothing.
    const GameState state = game.record.state;
    if (state == Playing || state == Warped) {
        ArrowKeyInPlay(game, virtualKey);
    } else if (state == Painting) {
        if (const PaintItem* item = PaintItemForKey(virtualKey)) {
            ChoosePaintItem(item->commandId);
        }
    }
}

void Shell::Click(int x, int y) {
    Record(input::Click{x, y});
    if (game.record.state != Painting) {
        return;
    }
    // A click that falls on no cell paints nothing.
    if (const std::optional<BoardCell> cell = CellAtPixel(x, y)) {
        PaintCell(game, *cell);
    }
}

void Shell::Minimized() {
    Record(input::Minimize{});
    GameRecord& record = game.record;
    // Saving again here would overwrite pauseState with Paused, and the Resume button could then
    // no longer leave the pause.
    if (record.state == Paused) {
        return;
    }
    record.pauseState = record.state;
    record.state = Paused;
    pauseCaption = "Resume";
    window_.ControlsChanged();
}

void Shell::Paint() {
    Show();
    RedrawPlayer(game);
}

void Shell::Show() {
    const GameRecord& record = game.record;
    window_.BeginRepaint();
    for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
        for (int column = kFirstInteriorColumn; column <= kLastInteriorColumn; ++column) {
            const TileCode code = record.board.at(column, row);
            // Empty cells are not drawn; they stay as BeginRepaint left them.
            if (code != Empty) {
                window_.DrawTile(column, row, code);
            }
        }
    }
    DrawStatusBar();
    // The grid comes last, over the tiles already drawn.
    if (record.state == Painting && record.gridShown != 0) {
        window_.DrawGrid();
    }
}

void Shell::MainTick() {
    // Ticks are recorded like input, so that a replay moves the game on by its recorded steps and
    // not by a clock.
    Record(input::Tick{});
    TIMERFUNCTION(game);
}

void Shell::PowerTick() {
    Record(input::Power{});
    POWERTIMERFUNCTION(game);
}

void Shell::DrawTile(int column, int row, TileCode code) {
    window_.DrawTile(column, row, code);
}

void Shell::DrawStatusBar() {
    const GameRecord& record = game.record;
    window_.DrawStatusBar(
        StatusBarValues{record.lives, record.score, ShownWorldNumber(record), record.snakesLeft});
}

void Shell::RepaintMainWindow() {
    window_.RequestRepaint();
}

void Shell::PlayCue(Cue cue) {
    window_.PlayCue(cue);
}

void Shell::InsertHighScore(std::int16_t score) {
    bool entered = false;
    // The namespace must be spelled out, since the member of the same name hides the free
    // function. The callback runs the dialog and sets `entered`, so if it is never called no
    // dialog opens and onScoreEntered is not told. A failed save is reported but does not keep
    // onScoreEntered from being called.
    const FileResult saved =
        coilrun::InsertHighScore(highScores, score, [this, &entered](std::int16_t s) {
            EditScoreDialog dialog(s, enteredTexts);
            RunDialog(dialog);
            entered = true;
            return enteredTexts;
        });
    if (saved) {
        window_.ReportFileError(saved->Describe());
    }
    if (entered && onScoreEntered) {
        onScoreEntered(score);
    }
}

void Shell::ShowHighScores() {
    HighScoresDialog dialog(highScores, window_);
    RunDialog(dialog);
}

int Shell::ShowMessage(const std::string& text, int style) {
    const int answer = window_.ShowMessage(text, style);
    // Recorded after the box has closed, as the answer is the event.
    Record(input::Answer{answer});
    return answer;
}

void Shell::Record(const InputEvent& event) {
    if (recorder != nullptr) {
        recorder->Record(event);
    }
}

void Shell::RunDialog(DialogProcedure& dialog) {
    // Settled once, as the dialog opens: a recorder set while it is open does not see this dialog.
    if (recorder == nullptr) {
        window_.RunDialog(dialog);
        return;
    }
    RecordedDialog recorded(dialog, *recorder);
    window_.RunDialog(recorded);
}

void Shell::RearmMainClock(int periodMs) {
    mainClockMs = periodMs;
    window_.RearmMainClock(periodMs);
}

void Shell::PostCommand(int commandId) {
    window_.PostCommand(commandId);
}

ImportResult Shell::ImportHighScoreFile(const std::string& fileName,
                                        std::span<const std::uint8_t> bytes) {
    return ImportHighScores(highScores, fileName, bytes);
}

}  // namespace coilrun
