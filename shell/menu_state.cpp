/*
 * Fills the checked and greyed sets with their starting commands and edits them by id; repeating a
 * call changes nothing.
 */
#include "menu_state.h"

#include "command_ids.h"

namespace coilrun {

// The greyed five are the commands SetEditorItemsEnabled switches.
MenuState::MenuState()
    : checked_{kCmdPowerRocks, kCmdSound, kCmdTimeWarps, kCmdPassWall, kCmdPaintPushBlock},
      greyed_{kCmdSaveWorld, kCmdLoadWorld, kCmdPlay, kCmdClear, kCmdGrid} {}

void MenuState::SetChecked(int commandId, bool on) {
    if (on) {
        checked_.insert(commandId);
    } else {
        checked_.erase(commandId);
    }
}

void MenuState::SetGreyed(int commandId, bool on) {
    if (on) {
        greyed_.insert(commandId);
    } else {
        greyed_.erase(commandId);
    }
}

}  // namespace coilrun
