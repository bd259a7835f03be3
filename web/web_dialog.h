#pragma once

#include "dialogs/dialog_driver.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_templates.h"
#include "web_window.h"

namespace coilrun {

// One of the game's dialogs as HTML in the page, run by its own procedure.
class WebDialog : public ModalWindow, public DialogHost, public DialogDriver {
  public:
    WebDialog(DialogProcedure& procedure, Window& owner);

    // Shows the dialog and lets the procedure initialise it; false when there is no template.
    bool Open();
    void Close();

    // ModalWindow: the page's button presses, Enter, Escape and list notifications.
    void Handle(const page::Event& event) override;
    OpenWindow Driver() override { return OpenWindow{this, nullptr}; }

    // DialogHost
    void SetItemText(int id, const std::string& text) override;
    std::string ItemText(int id, int maxLength) override;
    void SetFocus(int id) override;
    void ClearList(int id) override;
    void AddListEntry(int id, const std::string& entry) override;
    std::optional<std::string> SelectedListEntry(int id) override;
    int ShowMessage(const std::string& text, int style) override;
    void EndDialog(int result) override;

    // DialogDriver: a replay's lines for this dialog.
    const DialogTemplate& Layout() const override { return *layout_; }
    bool HasListEntry(int id, const std::string& entry) const override;
    bool HasSelection(int id) const override;
    void Type(int id, const std::string& text) override;
    void Select(int id, const std::string& entry) override;
    void Send(int id, int notification) override;

  private:
    DialogProcedure& procedure_;
    Window& owner_;
    const DialogTemplate* layout_;
    bool open_ = false;
};

}  // namespace coilrun
