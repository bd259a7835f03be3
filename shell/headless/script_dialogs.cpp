/*
 * Plays dialogs and message boxes from script lines instead of a screen. ScriptRun::RunDialog
 * builds a ScriptDialog for one template and hands control to its loop, which reads lines until
 * the dialog procedure ends the dialog. Lines allowed everywhere are tried first; the rest become
 * typed text, list selections or commands to the procedure, which reads and changes the controls
 * through the DialogHost calls. ScriptRun::ShowMessage is a similar loop that accepts just an
 * answer line. Both loops pull from the same script as the main loop, so windows nest by ordinary
 * function calls.
 */
#include <map>
#include <vector>

#include "command_ids.h"
#include "dialog_host.h"
#include "dialog_templates.h"
#include "latin1.h"
#include "script_numbers.h"
#include "script_run.h"

namespace coilrun {

namespace {

// Empty text adds no trailing blank: id 5 with no text traces as "item 5", not "item 5 ".
std::string WithText(std::string line, std::string_view text) {
    if (!text.empty()) {
        line += ' ';
        line += text;
    }
    return line;
}

bool IsButton(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::OkButton ||
           kind == ControlKind::CancelButton || kind == ControlKind::PictureButton;
}

}  // namespace

// One open dialog, driven by the script's window lines.
class ScriptDialog : public DialogHost {
  public:
    ScriptDialog(ScriptRun& run, const DialogTemplate& layout) : run_(run), layout_(layout) {}

    // Traced because the program sets the text here; text typed by the script goes straight into
    // texts_ and leaves no trace line.
    void SetItemText(int id, const std::string& text) override {
        texts_[id] = text;
        run_.Trace(WithText("item " + std::to_string(id), text));
    }
    // An item never set reads as empty, since the map lookup creates an empty string for it.
    std::string ItemText(int id, int maxLength) override {
        return Utf8Prefix(texts_[id], static_cast<std::size_t>(maxLength));
    }
    void SetFocus(int /*id*/) override {}
    void ClearList(int id) override {
        lists_[id].clear();
        // The selection is an index into the list, so it must go with the entries, or it would
        // point past the end or at an unrelated new entry.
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
        // The index stays valid because entries are otherwise only appended, and ClearList drops
        // the selection.
        return lists_[id][found->second];
    }
    int ShowMessage(const std::string& text, int style) override {
        return run_.ShowMessage(text, style);
    }
    // Just raises a flag: the procedure's current call still runs to its end, and the loop in Run
    // stops afterwards. The result is not kept.
    void EndDialog(int /*result*/) override { ended_ = true; }

    // InitDialog runs before any script line is read, so the procedure can fill its controls
    // first. If it, or the OK sent for closeAtOnce, ends the dialog, the loop consumes no line at
    // all.
    void Run(DialogProcedure& procedure, bool closeAtOnce) {
        run_.Trace("dialog " + std::string(layout_.name));
        procedure.InitDialog(*this);
        if (closeAtOnce) {
            procedure.Command(*this, kIdOk, 0);
        }
        while (!ended_) {
            std::optional<ScriptLine> line = run_.NextLine();
            if (!line) {
                run_.FailAtEnd("the dialog " + std::string(layout_.name));
            }
            // Ticks and set-up lines work while the dialog is open, so the game's clocks can run
            // behind it. What RunCommonLine does not know is taken as an action on this dialog.
            if (!run_.RunCommonLine(*line)) {
                WindowLine(procedure, *line);
            }
        }
        run_.Trace("enddialog " + std::string(layout_.name));
    }

  private:
    // Finds the control named by the given word. A word that is no number from 0 to 65535 and an
    // id missing from the template end in the same error; Fail throws, so the pointer is not null
    // at the return.
    const ControlTemplate& Control(const ScriptLine& line, std::size_t word) {
        const auto id = ParseNumber(line.words[word], 0, 65535);
        const ControlTemplate* control = id ? layout_.Control(static_cast<int>(*id)) : nullptr;
        if (control == nullptr) {
            run_.Fail(line, std::string(layout_.name) + " has no control " +
                                std::string(line.words[word]));
        }
        return *control;
    }

    // Acts as the user on the open dialog. A known command with the wrong number of words matches
    // no branch and gets the general error at the end.
    void WindowLine(DialogProcedure& procedure, const ScriptLine& line) {
        const std::string_view command = line.words[0];
        const std::size_t argc = line.words.size() - 1;
        if (command == "text" && argc >= 1) {
            const ControlTemplate& control = Control(line, 1);
            if (control.kind != ControlKind::Edit) {
                run_.Fail(line, "control " + std::to_string(control.id) + " is no edit field");
            }
            // Cut to the template's limit for this field. The procedure is not notified; it sees
            // the text when it next calls ItemText.
            texts_[control.id] =
                Utf8Prefix(line.TextAfter(2), static_cast<std::size_t>(control.limit));
        } else if (command == "press" && argc == 1) {
            const ControlTemplate& control = Control(line, 1);
            if (!IsButton(control.kind)) {
                run_.Fail(line, "control " + std::to_string(control.id) + " is no button");
            }
            procedure.Command(*this, control.id, kNotifyClicked);
        } else if (command == "escape" && argc == 0) {
            // Sends the cancel id without looking for a control, so it also works in a dialog
            // whose template has no cancel button.
            procedure.Command(*this, kIdCancel, kNotifyClicked);
        } else if (command == "select" && argc >= 1) {
            const ControlTemplate& control = Control(line, 1);
            const std::string entry = line.TextAfter(2);
            const std::vector<std::string>& entries = lists_[control.id];
            // Picks the first of equal entries and sends no command, so a select line alone
            // changes nothing but what SelectedListEntry returns.
            for (std::size_t k = 0; k < entries.size(); ++k) {
                if (entries[k] == entry) {
                    selection_[control.id] = k;
                    return;
                }
            }
            run_.Fail(line, "list " + std::to_string(control.id) + " has no entry '" +
                                std::string(line.TextAfter(2)) + "'");
        } else if (command == "dblclick" && argc == 1) {
            const ControlTemplate& control = Control(line, 1);
            // A select line must come first: the double-click acts on the entry already selected.
            if (control.kind != ControlKind::ListBox || selection_.count(control.id) == 0) {
                run_.Fail(line, "no entry is selected in list " + std::to_string(control.id));
            }
            procedure.Command(*this, control.id, kNotifyDoubleClick);
        } else {
            run_.Fail(line, "'" + line.content + "' cannot act on the open dialog " +
                                std::string(layout_.name));
        }
    }

    ScriptRun& run_;
    const DialogTemplate& layout_;
    std::map<int, std::string> texts_;
    std::map<int, std::vector<std::string>> lists_;
    // Position of the selected entry within the list of the same id; no element means nothing is
    // selected.
    std::map<int, std::size_t> selection_;
    bool ended_ = false;
};

void ScriptRun::RunDialog(DialogProcedure& procedure) {
    const DialogTemplate* layout = FindDialogTemplate(procedure.TemplateName());
    ScriptDialog dialog(*this, *layout);
    // The start-up About box closes by itself: nobody is there to press OK yet.
    dialog.Run(procedure, startingUp_);
}

// Blocks the caller until a fitting answer line arrives and returns that button's id. Common lines
// may come in between.
int ScriptRun::ShowMessage(const std::string& text, int style) {
    Trace(WithText("message " + std::to_string(style), text));
    // Bit k of `styles`: the box of MB_ button style k (OK, OK/Cancel, Abort/Retry/Ignore,
    // Yes/No/Cancel, Yes/No, Retry/Cancel) has this button.
    struct Answer {
        std::string_view word;
        int id;
        unsigned styles;
    };
    static constexpr Answer kAnswers[] = {{"ok", kIdOk, 0b000011},
                                          {"cancel", kIdCancel, 0b101010},
                                          {"yes", kIdYes, 0b011000},
                                          {"no", kIdNo, 0b011000}};
    // The low four bits of the style choose the buttons, and values above 5 count as a plain OK
    // box. Style 0x24 gives 4 (Yes/No), whose bit is 16: "yes" (0b011000) has it and is accepted,
    // "ok" (0b000011) lacks it and fails.
    const unsigned buttonStyle = (style & 0x0F) <= 5 ? static_cast<unsigned>(style & 0x0F) : 0;
    for (;;) {
        std::optional<ScriptLine> line = NextLine();
        if (!line) {
            FailAtEnd("a message box");
        }
        if (RunCommonLine(*line)) {
            continue;
        }
        if (line->words[0] != "answer" || line->words.size() != 2) {
            Fail(*line, "a message box is open: only answer lines can act on it");
        }
        for (const Answer& answer : kAnswers) {
            if (line->words[1] == answer.word) {
                if ((answer.styles & (1u << buttonStyle)) == 0) {
                    Fail(*line, "the message box has no " + std::string(answer.word) + " button");
                }
                return answer.id;
            }
        }
        Fail(*line, "answer takes ok, yes, no or cancel");
    }
}

}  // namespace coilrun
