#include <algorithm>
#include <map>
#include <vector>

#include "command_ids.h"
#include "dialogs/dialog_driver.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_templates.h"
#include "latin1.h"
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
class ScriptDialog : public DialogHost, public DialogDriver {
  public:
    ScriptDialog(ScriptRun& run, const DialogTemplate& layout, DialogProcedure& procedure)
        : run_(run), layout_(layout), procedure_(procedure) {}

    void Run(bool closeAtOnce) {
        const std::string name(layout_.name);
        run_.Trace("dialog " + name);
        procedure_.InitDialog(*this);
        if (closeAtOnce) {
            procedure_.Command(*this, kIdOk, 0);
        }
        run_.RunWhileOpen(OpenWindow{this, nullptr}, "the dialog " + name, ended_);
        run_.Trace("enddialog " + name);
    }

    // DialogHost
    void SetItemText(int id, const std::string& text) override {
        texts_[id] = text;
        run_.Trace(WithText("item " + std::to_string(id), text));
    }
    std::string ItemText(int id, int maxLength) override {
        return Utf8Prefix(texts_[id], static_cast<std::size_t>(maxLength));
    }
    void SetFocus(int /*id*/) override {}
    void ClearList(int id) override {
        lists_[id].clear();
        selection_.erase(id);
        run_.Trace("clear " + std::to_string(id));
    }
    void AddListEntry(int id, const std::string& entry) override {
        lists_[id].push_back(entry);
        run_.Trace(WithText("list " + std::to_string(id), entry));
    }
    std::optional<std::string> SelectedListEntry(int id) override {
        const auto found = selection_.find(id);
        if (found == selection_.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    int ShowMessage(const std::string& text, int style) override {
        return run_.ShowMessage(text, style);
    }
    void EndDialog(int /*result*/) override { ended_ = true; }

    // DialogDriver
    const DialogTemplate& Layout() const override { return layout_; }
    bool HasListEntry(int id, const std::string& entry) const override {
        const auto found = lists_.find(id);
        return found != lists_.end() &&
               std::find(found->second.begin(), found->second.end(), entry) != found->second.end();
    }
    bool HasSelection(int id) const override { return selection_.count(id) != 0; }
    void Type(int id, const std::string& text) override { texts_[id] = text; }
    void Select(int id, const std::string& entry) override { selection_[id] = entry; }
    void Send(int id, int notification) override { procedure_.Command(*this, id, notification); }

  private:
    ScriptRun& run_;
    const DialogTemplate& layout_;
    DialogProcedure& procedure_;
    std::map<int, std::string> texts_;
    std::map<int, std::vector<std::string>> lists_;
    std::map<int, std::string> selection_;
    bool ended_ = false;
};

// One open message box, waiting for the script's answer.
class ScriptMessageBox : public MessageBoxDriver {
  public:
    explicit ScriptMessageBox(int style) : style_(style) {}

    int Style() const override { return style_; }
    void Answer(int pressed) override {
        button = pressed;
        answered = true;
    }

    int button = kIdOk;
    bool answered = false;

  private:
    int style_;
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
    ScriptMessageBox box(style);
    RunWhileOpen(OpenWindow{nullptr, &box}, "a message box", box.answered);
    return box.button;
}

}  // namespace coilrun
