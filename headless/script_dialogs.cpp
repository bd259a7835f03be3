#include <string>

#include "command_ids.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/unseen_windows.h"
#include "readable_name.h"
#include "script_run.h"

namespace coilrun {

namespace {

// A trace line ending in a text from outside (a name from COILRUN.HI, say): what would break
// the line or is no UTF-8 goes out escaped, so no text can forge a line of its own.
std::string WithText(std::string line, std::string_view text) {
    if (!text.empty()) {
        line += ' ';
        line += LineSafeText(text);
    }
    return line;
}

// One open dialog: its controls are the trace's lines, the script's lines drive it.
class ScriptDialog : public UnseenDialog {
  public:
    ScriptDialog(ScriptRun& run, const DialogTemplate& layout, DialogProcedure& procedure)
        : UnseenDialog(
              layout, procedure,
              [&run](const std::string& text, int style) { return run.ShowMessage(text, style); }),
          run_(run),
          procedure_(procedure) {}

    void Run(bool closeAtOnce) {
        const std::string name(Layout().name);
        run_.Trace("dialog " + name);
        procedure_.InitDialog(*this);
        if (closeAtOnce) {
            procedure_.Command(*this, kIdOk, 0);
        }
        run_.RunWhileOpen(OpenWindow{this, nullptr}, "the dialog " + name, ended);
        run_.Trace("enddialog " + name);
    }

    void SetItemText(int id, const std::string& text) override {
        UnseenDialog::SetItemText(id, text);
        run_.Trace(WithText("item " + std::to_string(id), text));
    }
    void ClearList(int id) override {
        UnseenDialog::ClearList(id);
        run_.Trace("clear " + std::to_string(id));
    }
    void AddListEntry(int id, const std::string& entry) override {
        UnseenDialog::AddListEntry(id, entry);
        run_.Trace(WithText("list " + std::to_string(id), entry));
    }

  private:
    ScriptRun& run_;
    DialogProcedure& procedure_;
};

}  // namespace

void ScriptRun::RunDialog(DialogProcedure& procedure) {
    const DialogTemplate* layout = FindDialogTemplate(procedure.TemplateName());
    ScriptDialog dialog(*this, *layout, procedure);
    // The start-up About box closes by itself: nobody is there to press OK yet.
    dialog.Run(StartingUp());
}

int ScriptRun::ShowMessage(const std::string& text, int style) {
    Trace(WithText("message " + std::to_string(style), text));
    UnseenMessageBox box(style);
    RunWhileOpen(OpenWindow{nullptr, &box}, "a message box", box.answered);
    return box.button;
}

}  // namespace coilrun
