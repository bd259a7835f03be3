/*
 * Needs no set-up, as the template holds all the text; OK ends the dialog with result 0.
 */
#include "dialogs/about_dialog.h"

#include "shell_services.h"

namespace coilrun {

void AboutDialog::InitDialog(DialogHost& /*host*/) {}

void AboutDialog::Command(DialogHost& host, int id, int /*notification*/) {
    if (id == kIdOk) {
        host.EndDialog(0);
    }
}

}  // namespace coilrun
