/*
 * Carries out one parsed script event and returns an empty string, or the reason it could not be
 * done. ShellLines takes the event first: set-up lines change the game record whatever is open,
 * while events such as keys and clicks reach the shell only when no modal window is open. Window
 * lines go on to the message box or, through DialogLines, to the open dialog. DialogLines checks
 * the control against the dialog's template before it acts through the driver.
 */
#include "script/script_apply.h"

#include <functional>

#include "command_ids.h"
#include "latin1.h"
#include "shell.h"
#include "shell_set_up.h"

namespace coilrun {

namespace {

bool IsButton(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::OkButton ||
           kind == ControlKind::CancelButton || kind == ControlKind::PictureButton;
}

// The window lines on an open dialog.
class DialogLines {
  public:
    explicit DialogLines(DialogDriver& dialog) : dialog_(dialog) {}

    // The text is cut to the field's limit before it is typed, so a script cannot enter more than
    // the template allows.
    std::string operator()(const script::Text& e) {
        const ControlTemplate* control = Control(e.id);
        if (control == nullptr) {
            return problem_;
        }
        if (control->kind != ControlKind::Edit) {
            return "control " + std::to_string(e.id) + " is no edit field";
        }
        dialog_.Type(e.id, Utf8Prefix(e.text, static_cast<std::size_t>(control->limit)));
        return {};
    }
    std::string operator()(const script::Press& e) {
        const ControlTemplate* control = Control(e.id);
        if (control == nullptr) {
            return problem_;
        }
        if (!IsButton(control->kind)) {
            return "control " + std::to_string(e.id) + " is no button";
        }
        dialog_.Send(e.id, kNotifyClicked);
        return {};
    }
    // Sent without looking for a Cancel control, since Escape works on a dialog that shows none.
    std::string operator()(const script::Escape&) {
        dialog_.Send(kIdCancel, kNotifyClicked);
        return {};
    }
    std::string operator()(const script::Select& e) {
        if (const std::string problem = ListBox(e.id); !problem.empty()) {
            return problem;
        }
        // Checked before selecting, so an entry missing from the list becomes a message and the
        // selection stays as it was.
        if (!dialog_.HasListEntry(e.id, e.entry)) {
            return "list " + std::to_string(e.id) + " has no entry '" + e.entry + "'";
        }
        dialog_.Select(e.id, e.entry);
        return {};
    }
    std::string operator()(const script::DoubleClick& e) {
        if (const std::string problem = ListBox(e.id); !problem.empty()) {
            return problem;
        }
        // A double click acts on the selected entry, so a script must select one first.
        if (!dialog_.HasSelection(e.id)) {
            return "no entry is selected in list " + std::to_string(e.id);
        }
        dialog_.Send(e.id, kNotifyDoubleClick);
        return {};
    }
    // Overload resolution prefers the exact overloads above, so this takes only the event types
    // that have none, such as a key or an answer, and reports them.
    template <typename Other>
    std::string operator()(const Other& e) {
        return "'" + FormatScriptEvent(e) + "' cannot act on the open dialog " +
               std::string(dialog_.Layout().name);
    }

  private:
    const ControlTemplate* Control(int id) {
        const ControlTemplate* control = dialog_.Layout().Control(id);
        if (control == nullptr) {
            // The message is left here for the caller, which must return it as soon as it sees the
            // null pointer.
            problem_ = std::string(dialog_.Layout().name) + " has no control " + std::to_string(id);
        }
        return control;
    }
    // An empty result means the control exists and is a list box; otherwise it is the message to
    // return.
    std::string ListBox(int id) {
        const ControlTemplate* control = Control(id);
        if (control == nullptr) {
            return problem_;
        }
        if (control->kind != ControlKind::ListBox) {
            return "control " + std::to_string(id) + " is no list box";
        }
        return {};
    }

    DialogDriver& dialog_;
    std::string problem_;
};

// Events and set-up lines: what the shell and the game receive.
class ShellLines {
  public:
    ShellLines(Shell& shell, OpenWindow open) : shell_(shell), open_(open) {}

    std::string operator()(const script::Tick&) {
        // Ticks bypass Receive, so they reach the shell even while a dialog or message box is
        // open.
        shell_.MainTick();
        return {};
    }
    std::string operator()(const script::Power&) {
        shell_.PowerTick();
        return {};
    }
    std::string operator()(const script::Dump&) { return {}; }
    std::string operator()(const script::TraceDraw&) { return {}; }
    // The session's records take these, when it plays a replay that carries them.
    std::string operator()(const script::Carry&) {
        return "records lines act only in a replay of version 2 or later, played from its start";
    }
    std::string operator()(const script::Key& e) {
        return Receive(e, [&] { shell_.KeyDown(e.virtualKey); });
    }
    std::string operator()(const script::Command& e) {
        // A greyed menu item cannot be chosen, so its command never arrives.
        return Receive(e, [&] {
            // Tested on delivery, after Receive has ruled out an open window. A greyed command
            // still counts as carried out.
            if (!shell_.Menu().IsGreyed(e.id)) {
                shell_.Command(e.id, e.notification);
            }
        });
    }
    std::string operator()(const script::Menu& e) {
        return Receive(e, [&] { shell_.MenuSelect(e.closed); });
    }
    std::string operator()(const script::Click& e) {
        return Receive(e, [&] { shell_.Click(e.x, e.y); });
    }
    std::string operator()(const script::Minimize& e) {
        return Receive(e, [&] { shell_.Minimized(); });
    }
    std::string operator()(const script::Seed& e) {
        ShellSetUp(shell_).Seed(e.seed);
        return {};
    }
    std::string operator()(const script::Set& e) {
        return SetUp([&](GameRecord& record) { e.field->set(record, e.value); });
    }
    std::string operator()(const script::Player& e) {
        return SetUp([&](GameRecord& record) {
            record.player.column = e.column;
            record.player.row = e.row;
            record.player.facing = e.facing;
        });
    }
    std::string operator()(const script::Put& e) {
        return SetUp([&](GameRecord& record) { record.board.at(e.column, e.row) = e.code; });
    }
    std::string operator()(const script::BoardRows& e) {
        return SetUp([&](GameRecord& record) { record.board = *e.board; });
    }
    std::string operator()(const script::Snake& e) {
        return SetUp([&](GameRecord& record) {
            SnakePack& snakes = record.snakes;
            // The pack holds one array per property, so a snake is spread over them at the same
            // index, which must be a valid one.
            const auto i = static_cast<std::size_t>(e.index);
            snakes.head[i] = e.head;
            snakes.tail[i] = e.tail;
            snakes.step[i] = e.step;
            snakes.allowance[i] = e.allowance;
            snakes.facing[i] = e.facing;
            snakes.dead[i] = e.dead;
        });
    }
    std::string operator()(const script::Trail& e) {
        return SetUp([&](GameRecord& record) {
            for (std::size_t slot = 0; slot < kTrailSlots; ++slot) {
                // Trails are stored by slot first and snake second, so one snake's cells are set
                // one slot at a time.
                record.snakes.trail[slot][static_cast<std::size_t>(e.index)] = e.cells[slot];
            }
        });
    }
    std::string operator()(const script::Answer& e) {
        // With no box open this cannot succeed: WindowLine reports either that nothing is open or,
        // through the catch-all in DialogLines, that an answer cannot act on the dialog.
        if (open_.messageBox == nullptr) {
            return WindowLine(e);
        }
        // The style decides which buttons exist, so an answer the box does not offer never reaches
        // its driver.
        if (!MessageBoxHasButton(open_.messageBox->Style(), e.button)) {
            return std::string("the message box has no ") + AnswerWord(e.button) + " button";
        }
        open_.messageBox->Answer(e.button);
        return {};
    }
    // Takes the event types without an overload of their own, such as Press or Text, which only an
    // open dialog can use. A new event type lands here too unless it gets its own overload.
    template <typename DialogLine>
    std::string operator()(const DialogLine& e) {
        return WindowLine(e);
    }

  private:
    // A set-up line changes the record directly, whatever window is open.
    std::string SetUp(const std::function<void(GameRecord&)>& change) {
        // The change runs through ShellSetUp and not on the record itself, so set-up lines share
        // one way in.
        ShellSetUp(shell_).ChangeRecord(change);
        return {};
    }
    // An event reaches the shell only while no modal window waits for an answer.
    template <typename Line, typename Deliver>
    std::string Receive(const Line& e, Deliver deliver) {
        if (open_.IsOpen()) {
            return WindowLine(e);
        }
        deliver();
        return {};
    }
    template <typename Line>
    std::string WindowLine(const Line& e) {
        // The message box comes first because it can stand over an open dialog, which must then
        // wait.
        if (open_.messageBox != nullptr) {
            return "a message box is open: only answer lines can act on it";
        }
        if (open_.dialog == nullptr) {
            const std::string line = FormatScriptEvent(e);
            // Only the command word is kept, so "press 1" is reported as "press while no dialog or
            // message box is open". A line without a space is kept whole.
            return line.substr(0, line.find(' ')) + " while no dialog or message box is open";
        }
        DialogLines lines(*open_.dialog);
        return lines(e);
    }

    Shell& shell_;
    OpenWindow open_;
};

}  // namespace

// The windows in `open` must be those open at this moment; they are passed anew with each event,
// and nothing is kept between calls.
std::string ApplyScriptEvent(const ScriptEvent& event, Shell& shell, OpenWindow open) {
    ShellLines lines(shell, open);
    return std::visit(lines, event);
}

}  // namespace coilrun
