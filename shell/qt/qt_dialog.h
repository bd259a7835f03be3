#pragma once

#include <QDialog>
#include <map>

#include "artwork.h"
#include "dialog_host.h"
#include "dialog_templates.h"
#include "event_log.h"

class QListWidget;

namespace coilrun {

// A modal dialog laid out from its template, in the chiselled look, running a dialog
// procedure: the same procedure code the headless mode runs.
class QtDialog : public QDialog, public DialogHost {
  public:
    // `log`, when given, receives every press, text, selection and Escape as script lines.
    QtDialog(const DialogTemplate& layout, DialogProcedure& procedure, const Artwork& art,
             QWidget* owner, EventLog* log);

    // InitDialog, then the dialog's own loop until the procedure ends it.
    void Run();

    // What a replay does to the dialog, as the script lines of the same names say. Each
    // returns false when the dialog has no such control or entry.
    bool Press(int id);
    bool Type(int id, const std::string& text);
    bool Select(int id, const std::string& entry);
    bool DoubleClick(int id);
    void Escape() { reject(); }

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
    // The procedure's command, written down first (with any edit field the player changed).
    void Send(int id, int notification, const std::string& logLine);
    void LogChangedTexts();

    const DialogTemplate& layout_;
    DialogProcedure& procedure_;
    std::map<int, QWidget*> controls_;
    std::map<int, std::string> loggedTexts_;
    EventLog* log_;
    bool ended_ = false;
};

}  // namespace coilrun
