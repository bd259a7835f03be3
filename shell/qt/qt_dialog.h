#pragma once

#include <QDialog>
#include <map>

#include "artwork.h"
#include "dialog_driver.h"
#include "dialog_host.h"
#include "dialog_templates.h"
#include "modal_stack.h"

class QListWidget;

namespace coilrun {

// A modal dialog laid out from its template, in the chiselled look, running a dialog
// procedure: the same procedure code the headless mode runs. A replay drives it through
// DialogDriver, as the headless mode drives its own dialogs.
class QtDialog : public QDialog, public DialogHost, public DialogDriver {
  public:
    // The dialog, and the message boxes it opens, stand on `modals` while they are open.
    QtDialog(const DialogTemplate& layout, DialogProcedure& procedure, const Artwork& art,
             QWidget* owner, ModalStack& modals);

    // InitDialog, then the dialog's own loop until the procedure ends it.
    void Run();

    // DialogHost
    void SetItemText(int id, const std::string& text) override;
    std::string ItemText(int id, int maxLength) override;
    void SetFocus(int id) override;
    void ClearList(int id) override;
    void AddListEntry(int id, const std::string& entry) override;
    std::optional<std::string> SelectedListEntry(int id) override;
    int ShowMessage(const std::string& text, int style) override;
    void EndDialog(int result) override;

    // DialogDriver
    const DialogTemplate& Layout() const override { return layout_; }
    bool HasListEntry(int id, const std::string& entry) const override;
    bool HasSelection(int id) const override;
    void Type(int id, const std::string& text) override;
    void Select(int id, const std::string& entry) override;
    void Send(int id, int notification) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QRect Place(const ControlTemplate& control) const;
    void Build(const Artwork& art);
    QListWidget* List(int id) const;

    const DialogTemplate& layout_;
    DialogProcedure& procedure_;
    std::map<int, QWidget*> controls_;
    ModalStack& modals_;
    bool ended_ = false;
};

}  // namespace coilrun
