#pragma once

#include <QDialog>
#include <map>

#include "artwork.h"
#include "dialog_host.h"
#include "dialog_templates.h"

class QListWidget;

namespace coilrun {

// A modal dialog laid out from its template, in the chiselled look, running a dialog
// procedure: the same procedure code the headless mode runs.
class QtDialog : public QDialog, public DialogHost {
  public:
    QtDialog(const DialogTemplate& layout, DialogProcedure& procedure, const Artwork& art,
             QWidget* owner);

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
    bool ended_ = false;
};

}  // namespace coilrun
