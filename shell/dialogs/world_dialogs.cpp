/*
 * Runs the dialogs that load and save a custom world. In the load dialog, OK and a double-click
 * both go through Resolve, which either shows a new listing and leaves the dialog open or names a
 * file to load. File errors are reported through the window, and a failed load or save closes the
 * dialog just as a successful one does.
 */
#include "dialogs/world_dialogs.h"

#include "command_ids.h"
#include "shell_services.h"
#include "window.h"
#include "world_file.h"

namespace coilrun {

void LoadWorldDialog::InitDialog(DialogHost& host) {
    ShowListing(host, browser_.List());
    host.SetFocus(kWorldList);
}

// The list and path are updated before a problem is reported, so the dialog already shows the
// current directory by then.
void LoadWorldDialog::ShowListing(DialogHost& host, const FileResult& problem) {
    host.ClearList(kWorldList);
    for (const BrowserEntry& entry : browser_.Entries()) {
        host.AddListEntry(kWorldList, entry.Text());
    }
    host.SetItemText(kWorldPathText, browser_.Directory());
    if (problem) {
        window_.ReportFileError(problem->Describe());
    }
}

BrowserChoice LoadWorldDialog::Resolve(DialogHost& host) {
    const std::optional<std::string> selected = host.SelectedListEntry(kWorldList);
    if (!selected) {
        return {};
    }
    BrowserChoice choice = browser_.Choose(*selected);
    if (choice.action == BrowserAction::Relisted) {
        ShowListing(host, choice.error);
    }
    return choice;
}

void LoadWorldDialog::Command(DialogHost& host, int id, int notification) {
    if (id == kIdCancel) {
        host.EndDialog(0);
    } else if (id == kIdOk) {
        // Any action but LoadFile leaves the dialog open, so the player can go on browsing from
        // the new listing.
        const BrowserChoice choice = Resolve(host);
        if (choice.action == BrowserAction::LoadFile) {
            if (const FileResult loaded = LoadCustomWorld(board_, records_, choice.file)) {
                window_.ReportFileError(loaded->Describe());
            }
            host.EndDialog(0);
        }
    } else if (id == kWorldList && notification == kNotifyDoubleClick) {
        // A file is loaded by OK, which resolves the selection once more.
        if (Resolve(host).action == BrowserAction::LoadFile) {
            Command(host, kIdOk, kNotifyClicked);
        }
    }
}

void SaveWorldDialog::InitDialog(DialogHost& host) {
    host.SetFocus(kWorldNameField);
}

void SaveWorldDialog::Command(DialogHost& host, int id, int /*notification*/) {
    if (id == kIdCancel) {
        host.EndDialog(0);
    } else if (id == kIdOk) {
        const std::string name = host.ItemText(kWorldNameField, kWorldNameLimit);
        // OK on an empty field does nothing, and the dialog waits for a name.
        if (name.empty()) {
            return;
        }
        if (const FileResult saved = SaveCustomWorld(board_, records_, name)) {
            // The dialog ends with 0 whether the world was saved, failed to save or was cancelled,
            // so the failure is recorded here.
            saveFailed_ = true;
            window_.ReportFileError(saved->Describe());
        }
        host.EndDialog(0);
    }
}

}  // namespace coilrun
