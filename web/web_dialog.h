#pragma once

#include "dialog_host.h"
#include "dialog_templates.h"
#include "web_window.h"

namespace coilrun {

// One of the game's dialogs as HTML in the page, run by its own procedure.
class WebDialog : public ModalWindow, public DialogHost {
  public:
    WebDialog(DialogProcedure& procedure, Window& owner);

    // Shows the dialog and lets the procedure initialise it; false when there is no template.
    bool Open();
    void Close();

    // ModalWindow: the page's button presses, Enter, Escape and list notifications.
    void Handle(const page::Event& event) override;

    // DialogHost
    void SetItemText(int id, const std::string& text) override;
    std::string ItemText(int id, int maxLength) override;
    void SetFocus(int id) override;
    void ClearList(int id) override;
    void AddListEntry(int id, const std::string& entry) override;
    std::optional<std::string> SelectedListEntry(int id) override;
    int ShowMessage(const std::string& text, int style) override;
    void EndDialog(int result) override;

  private:
    DialogProcedure& procedure_;
    Window& owner_;
    const DialogTemplate* layout_;
    bool open_ = false;
};

}  // namespace coilrun
