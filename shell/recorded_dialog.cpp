/*
 * Stands between a front end's dialog host and a dialog procedure, and writes the player's input
 * to an EventRecorder as it passes. The procedure is given this object as its host, so its calls
 * come back here and are forwarded to the real host kept in host_. The texts and selections last
 * seen are remembered, and a command first records what differs from them.
 */
#include "recorded_dialog.h"

#include "command_ids.h"
#include "shell_services.h"

namespace coilrun {

// The procedure's template name must be one FindDialogTemplate knows, as the layout is bound here
// for the object's whole life.
RecordedDialog::RecordedDialog(DialogProcedure& procedure, EventRecorder& recorder)
    : procedure_(procedure),
      recorder_(recorder),
      layout_(*FindDialogTemplate(procedure.TemplateName())) {}

void RecordedDialog::InitDialog(DialogHost& host) {
    host_ = &host;
    procedure_.InitDialog(*this);
}

void RecordedDialog::Command(DialogHost& host, int id, int notification) {
    host_ = &host;
    // Changes go in ahead of the command, so a replay fills in the fields before the press that
    // reads them.
    RecordChanges();
    if (notification == kNotifyDoubleClick) {
        recorder_.Record(input::DoubleClick{id});
    } else if (id == kIdCancel) {
        // Escape, the close box and the Cancel button all send this, and `escape` replays
        // it whether or not the dialog shows a Cancel button.
        recorder_.Record(input::Escape{});
    } else {
        recorder_.Record(input::Press{id});
    }
    procedure_.Command(*this, id, notification);
}

void RecordedDialog::RecordChanges() {
    for (const ControlTemplate& control : layout_.controls) {
        if (control.kind == ControlKind::Edit) {
            std::string text = host_->ItemText(control.id, control.limit);
            if (text != texts_[control.id]) {
                texts_[control.id] = text;
                recorder_.Record(input::Text{control.id, std::move(text)});
            }
        } else if (control.kind == ControlKind::ListBox) {
            std::optional<std::string> entry = host_->SelectedListEntry(control.id);
            // A lost selection is remembered but not recorded; choosing the same entry again
            // afterwards is then recorded as new.
            if (entry && entry != selections_[control.id]) {
                recorder_.Record(input::Select{control.id, *entry});
            }
            selections_[control.id] = std::move(entry);
        }
    }
}

void RecordedDialog::SetItemText(int id, const std::string& text) {
    host_->SetItemText(id, text);
    // What the procedure shows needs no recording; only the player's changes to it do.
    if (const ControlTemplate* control = layout_.Control(id);
        control != nullptr && control->kind == ControlKind::Edit) {
        // Read back from the host within the field's limit, as RecordChanges reads it, so that the
        // two compare equal until the player edits the field.
        texts_[id] = host_->ItemText(id, control->limit);
    }
}

std::string RecordedDialog::ItemText(int id, int maxLength) {
    return host_->ItemText(id, maxLength);
}

void RecordedDialog::SetFocus(int id) {
    host_->SetFocus(id);
}

void RecordedDialog::ClearList(int id) {
    host_->ClearList(id);
    selections_[id].reset();
}

void RecordedDialog::AddListEntry(int id, const std::string& entry) {
    host_->AddListEntry(id, entry);
}

std::optional<std::string> RecordedDialog::SelectedListEntry(int id) {
    return host_->SelectedListEntry(id);
}

int RecordedDialog::ShowMessage(const std::string& text, int style) {
    const int answer = host_->ShowMessage(text, style);
    // The answer is known only once the box closes, so it follows the command that opened the box.
    recorder_.Record(input::Answer{answer});
    return answer;
}

void RecordedDialog::EndDialog(int result) {
    host_->EndDialog(result);
}

}  // namespace coilrun
