/*
 * Turns the commands of an open message box into its answer, read through Answer() because the
 * dialog's own result is 0 whichever button was pressed. A command that gives no answer leaves the
 * box open.
 */
#include "dialogs/message_box_procedure.h"

namespace coilrun {

MessageBoxProcedure::MessageBoxProcedure(int style)
    : buttons_(ButtonsOf(style)), answer_(buttons_.ids.back()) {}

void MessageBoxProcedure::InitDialog(DialogHost& host) {
    host.SetFocus(buttons_.ids.front());
}

void MessageBoxProcedure::Command(DialogHost& host, int id, int /*notification*/) {
    if (const std::optional<int> answer = buttons_.Pressed(id)) {
        answer_ = *answer;
        host.EndDialog(0);
    }
}

}  // namespace coilrun
