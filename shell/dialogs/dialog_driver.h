#pragma once

#include <string>

#include "dialogs/dialog_templates.h"

namespace coilrun {

// The open dialog as a script or replay drives it. The headless dialog host and the Qt
// dialogs both stand behind this; the checks that decide whether a line may act (does the
// control exist, is it a button, is the entry listed) are made once, above it, from the
// template and the two questions below, so both front ends accept and refuse the same lines.
//
// Every call runs on the game's thread, inside the dialog's own modal loop. The actions
// return once the procedure has handled them; a Send may end the dialog, and may open a
// message box (which blocks until it is answered) before it returns.
class DialogDriver {
  public:
    virtual ~DialogDriver() = default;

    // The open dialog's template: its controls, their kinds and limits.
    virtual const DialogTemplate& Layout() const = 0;
    // Whether list box `id` holds `entry` exactly, and whether one of its entries is
    // selected now. Only asked about controls of kind ListBox.
    virtual bool HasListEntry(int id, const std::string& entry) const = 0;
    virtual bool HasSelection(int id) const = 0;

    // Replaces the text of edit field `id`, as a user who selects all of it and types; the
    // text is already cut to the field's limit. Nothing reaches the procedure.
    virtual void Type(int id, const std::string& text) = 0;
    // Selects the entry of list box `id` whose text is `entry` (known to be listed).
    virtual void Select(int id, const std::string& entry) = 0;
    // Hands the procedure a command: a button press, Escape (kIdCancel) or a double-click
    // (kNotifyDoubleClick), as the dialog's own controls would.
    virtual void Send(int id, int notification) = 0;
};

// The open message box as a script or replay answers it.
class MessageBoxDriver {
  public:
    virtual ~MessageBoxDriver() = default;

    // The box's style (the kMb* flags), which says what buttons it has.
    virtual int Style() const = 0;
    // Presses `button` (kIdOk, kIdCancel, kIdYes or kIdNo), known to be one of the box's.
    // The box closes; the call that opened it returns that button once this call returns
    // to the box's loop.
    virtual void Answer(int button) = 0;
};

// The innermost modal window open now: a dialog, a message box, or neither.
struct OpenWindow {
    DialogDriver* dialog = nullptr;
    MessageBoxDriver* messageBox = nullptr;

    bool IsOpen() const { return dialog != nullptr || messageBox != nullptr; }
};

}  // namespace coilrun
