#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace coilrun {

// What a dialog procedure may do to the dialog it runs: the Qt dialogs, the headless script
// and the browser's page all stand behind this, so all run the same procedure code. Texts are
// UTF-8, as the platform and file names speak; a procedure that stores 8-bit text converts it.
//
// Every call comes from inside the procedure's InitDialog or Command, on the game's thread,
// and returns at once, except ShowMessage. Control ids are the template's.
class DialogHost {
  public:
    virtual ~DialogHost() = default;

    // Shows `text` in control `id` (a static text or an edit field), replacing what it held.
    virtual void SetItemText(int id, const std::string& text) = 0;
    // The text of control `id` as it stands now (the player may have typed into an edit
    // field since), cut to at most maxLength characters (not bytes).
    virtual std::string ItemText(int id, int maxLength) = 0;
    // Puts the keyboard focus on control `id`; a front end without focus ignores it.
    virtual void SetFocus(int id) = 0;

    // List boxes: empty it (its selection goes too), add an entry at the end (the procedure
    // adds them in display order, and the host keeps that order), and the entry selected now,
    // if any: selected by the player, or by a script's `select` line.
    virtual void ClearList(int id) = 0;
    virtual void AddListEntry(int id, const std::string& entry) = 0;
    virtual std::optional<std::string> SelectedListEntry(int id) = 0;

    // A message box owned by the dialog, as Window::ShowMessage: blocks until answered and
    // returns the button pressed; ticks keep arriving meanwhile.
    virtual int ShowMessage(const std::string& text, int style) = 0;

    // Ends the dialog with `result`: it closes once the procedure's current call returns,
    // and no Command reaches the procedure after that.
    virtual void EndDialog(int result) = 0;
};

// The code behind one modal dialog. The host calls InitDialog once when the dialog opens and
// Command for every button press, Enter (1), Escape (2) and list notification.
class DialogProcedure {
  public:
    virtual ~DialogProcedure() = default;

    virtual std::string_view TemplateName() const = 0;
    virtual void InitDialog(DialogHost& host) = 0;
    virtual void Command(DialogHost& host, int id, int notification) = 0;
};

}  // namespace coilrun
