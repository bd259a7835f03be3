#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace coilrun {

// What a dialog procedure may do to the dialog it runs: the Qt dialogs and the headless
// script both stand behind this, so both run the same procedure code. Texts are UTF-8, as
// the platform and file names speak; a procedure that stores 8-bit text converts it.
class DialogHost {
  public:
    virtual ~DialogHost() = default;

    // Shows `text` in control `id` (a static text or an edit field).
    virtual void SetItemText(int id, const std::string& text) = 0;
    // The text of control `id`, cut to at most maxLength characters (not bytes).
    virtual std::string ItemText(int id, int maxLength) = 0;
    virtual void SetFocus(int id) = 0;

    // List boxes: empty it, add an entry at the end (the procedure adds them in display
    // order), and the entry selected now, if any.
    virtual void ClearList(int id) = 0;
    virtual void AddListEntry(int id, const std::string& entry) = 0;
    virtual std::optional<std::string> SelectedListEntry(int id) = 0;

    // A message box owned by the dialog; returns the button pressed.
    virtual int ShowMessage(const std::string& text, int style) = 0;

    // Closes the dialog once the procedure returns.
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
