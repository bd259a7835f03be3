// The editor's commands: Paint Mode, the paint items, Clear, Grid, Save..., Load... and Play.
#include "board_operations.h"
#include "command_ids.h"
#include "dialogs/world_dialogs.h"
#include "paint_items.h"
#include "shell.h"

namespace coilrun {

namespace {

constexpr int kEditorItems[] = {kCmdClear, kCmdGrid, kCmdSaveWorld, kCmdLoadWorld, kCmdPlay};

}  // namespace

bool Shell::EditorCommand(int commandId) {
    const bool painting = game.record.state == Painting;
    if (PaintItemForCommand(commandId) != nullptr) {
        ChoosePaintItem(commandId);
        return true;
    }
    switch (commandId) {
        case kCmdPaintMode:
            PaintModeCommand();
            return true;
        case kCmdClear:
            if (painting) {
                ClearBoardInterior(game);
                window_.RequestRepaint();
                game.record.worldSaved = 0;
            }
            return true;
        case kCmdGrid:
            GridCommand();
            return true;
        case kCmdSaveWorld:
            if (painting) {
                SaveCommand();
            }
            return true;
        case kCmdLoadWorld:
            if (painting) {
                LoadCommand();
            }
            return true;
        case kCmdPlay:
            PlayCommand();
            return true;
        default:
            return false;
    }
}

void Shell::SetEditorItemsEnabled(bool enabled) {
    for (int id : kEditorItems) {
        menu.SetGreyed(id, !enabled);
    }
}

void Shell::PaintModeCommand() {
    menu.SetChecked(kCmdPaintMode, true);
    game.record.paintItem = PushBlock;
    SetEditorItemsEnabled(true);
    ChoosePaintItem(kCmdPaintPushBlock);
    cursor = CursorKind::Paint;
    game.record.state = Painting;
    ClearBoardInterior(game);
    ResetPlayer(game);
    window_.ControlsChanged();
    window_.RequestRepaint();
}

void Shell::ChoosePaintItem(int commandId) {
    const PaintItem* item = PaintItemForCommand(commandId);
    game.record.paintItem = item->code;
    for (int id = kFirstPaintItemCommand; id <= kLastPaintItemCommand; ++id) {
        menu.SetChecked(id, id == commandId);
    }
    window_.ControlsChanged();
}

void Shell::GridCommand() {
    GameRecord& record = game.record;
    record.gridShown = record.gridShown != 0 ? 0 : 1;
    menu.SetChecked(kCmdGrid, record.gridShown != 0);
    window_.ControlsChanged();
    window_.RequestRepaint();
}

bool Shell::SaveCommand() {
    SaveWorldDialog dialog(game.record.board, records, window_);
    RunDialog(dialog);
    // Saved or cancelled, the world counts as saved; a failed save leaves it as it was, so
    // the changes are still asked about.
    if (dialog.SaveFailed()) {
        return false;
    }
    game.record.worldSaved = 1;
    return true;
}

int Shell::AskToSaveWorld() {
    if (game.record.worldSaved != 0) {
        return kIdNo;
    }
    const int answer = ShowMessage("Save modified world?", kMbIconQuestion | kMbYesNoCancel);
    if (answer == kIdYes && !SaveCommand()) {
        // The player asked to save: the Save dialog opens even when Play comes while paint
        // mode is paused, so a Yes never passes for a save that did not happen. When the
        // save fails, the Load or Play that asked goes no further and the world stays.
        return kIdCancel;
    }
    return answer;
}

void Shell::LoadCommand() {
    if (AskToSaveWorld() == kIdCancel) {
        return;
    }
    LoadWorldDialog dialog(game.record.board, records, window_);
    RunDialog(dialog);
    window_.RequestRepaint();
    game.record.worldSaved = 1;
    game.record.state = Painting;
}

void Shell::PlayCommand() {
    SetEditorItemsEnabled(false);
    window_.ControlsChanged();
    if (AskToSaveWorld() == kIdCancel) {
        return;
    }
    GameRecord& record = game.record;
    record.customPlay = 1;
    menu.SetChecked(kCmdPaintMode, false);
    cursor = CursorKind::Play;
    record.state = NewGame;
    window_.ControlsChanged();
    window_.RequestRepaint();
    record.worldSaved = 1;
}

}  // namespace coilrun
