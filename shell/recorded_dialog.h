#pragma once

#include <map>
#include <optional>
#include <string>

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_templates.h"
#include "event_recorder.h"

namespace coilrun {

// A dialog procedure seen through a recording: every command the player gives the dialog
// is written down as it reaches the procedure, after the edit-field texts and list
// selections the player changed since the last one, and every message box the procedure
// opens has its answer written down. The front end runs this in place of the procedure and
// notices nothing.
class RecordedDialog : public DialogProcedure, private DialogHost {
  public:
    RecordedDialog(DialogProcedure& procedure, EventRecorder& recorder);

    // DialogProcedure
    std::string_view TemplateName() const override { return procedure_.TemplateName(); }
    void InitDialog(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

  private:
    // DialogHost: the front end's, passed through.
    void SetItemText(int id, const std::string& text) override;
    std::string ItemText(int id, int maxLength) override;
    void SetFocus(int id) override;
    void ClearList(int id) override;
    void AddListEntry(int id, const std::string& entry) override;
    std::optional<std::string> SelectedListEntry(int id) override;
    int ShowMessage(const std::string& text, int style) override;
    void EndDialog(int result) override;

    void RecordChanges();

    DialogProcedure& procedure_;
    EventRecorder& recorder_;
    const DialogTemplate& layout_;
    DialogHost* host_ = nullptr;
    // What the recording already holds: each edit field's text, each list's selection.
    std::map<int, std::string> texts_;
    std::map<int, std::optional<std::string>> selections_;
};

}  // namespace coilrun
