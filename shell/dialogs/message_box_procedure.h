#pragma once

#include "dialogs/dialog_host.h"
#include "dialogs/message_box_buttons.h"

namespace coilrun {

// A message box run as a dialog of the game's own (LayOutMessageBox): ends with the button
// pressed, as ButtonsOf(style) says, Escape and the Close box included.
class MessageBoxProcedure : public DialogProcedure {
  public:
    explicit MessageBoxProcedure(int style);

    // The button pressed; until one is, the last, the one that does nothing.
    int Answer() const { return answer_; }

    std::string_view TemplateName() const override { return "MESSAGEBOX"; }
    void InitDialog(DialogHost& host) override;
    void Command(DialogHost& host, int id, int notification) override;

  private:
    const MessageBoxButtons& buttons_;
    int answer_;
};

}  // namespace coilrun
