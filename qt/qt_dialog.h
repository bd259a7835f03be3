#pragma once

#include <QDialog>
#include <map>

#include "artwork.h"
#include "dialogs/dialog_driver.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dialog_templates.h"
#include "session/modal_stack.h"

class QListWidget;
class QMenu;

namespace coilrun {

// A modal dialog laid out from its template, in the chiselled look, running a dialog
// procedure: the same procedure code the headless mode runs. A replay drives it through
// DialogDriver, as the headless mode drives its own dialogs. It draws its own frame and
// caption, so that it has exactly the chrome its template gives it whatever the window
// manager offers: a caption where the template has a title bar, a system menu box where it
// has a system menu, never a minimise or maximise box. Everything is drawn `scale` times
// the size of the game's own dialogs, pixel art in whole pixels.
class QtDialog : public QDialog, public DialogHost, public DialogDriver {
  public:
    // The dialog, and the message boxes it opens, stand on `modals` while they are open.
    QtDialog(const DialogTemplate& layout, DialogProcedure& procedure, const Artwork& art,
             QWidget* owner, int scale, ModalStack& modals);

    // Puts the dialog where its template says, relative to the owner's client area whose
    // top-left corner is at `clientTopLeft` on the screen, kept on that screen.
    void PlaceOver(QPoint clientTopLeft);

    // The largest scale up to `wanted` (at least 1) at which the dialog of `layout`, frame and
    // caption included, fits into `available`: a fullscreen game can be larger than its
    // dialogs may be.
    static int ScaleWithin(const DialogTemplate& layout, int wanted, QSize available);

    // A replay drives the dialog, not a player: list boxes start with nothing selected, as
    // in the headless mode, and select only what the replay's lines select.
    void SetDrivenByScript() { drivenByScript_ = true; }
    // A replay being watched shows the dialog: it stands beside the game without holding it
    // (the theatre's strip and keys stay live), and takes no input of its own.
    void SetWatched() { watched_ = true; }
    // The watcher has stopped watching: the dialog becomes the player's, modal as any.
    void TakeInput();

    // InitDialog, then the dialog's own loop until the procedure ends it. A message box laid
    // out as a dialog stands on the modal stack as `asMessageBox`, so a replay answers it.
    void Run(MessageBoxDriver* asMessageBox = nullptr);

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
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // A control's place in the dialog's pixels, and in the unscaled pixels of the game's
    // own dialog, where the face and the panels are drawn.
    QRect Place(const ControlTemplate& control) const;
    static QRect PlaceUnscaled(const ControlTemplate& control);
    QRect CaptionArea() const;
    QRect SystemMenuBox() const;
    void DrawCaption(QPainter& painter) const;
    void ShowSystemMenu();
    void Build(const Artwork& art);
    QListWidget* List(int id) const;

    const DialogTemplate& layout_;
    DialogProcedure& procedure_;
    const Artwork& art_;
    const int scale_;
    const int border_;         // the frame around everything, in pixels
    const int captionHeight_;  // 0 for a dialog without a title bar
    const QPoint client_;      // the client area's top-left corner in the dialog
    QMenu* systemMenu_ = nullptr;
    OpenWindow openAs_;  // how the dialog stands on the modal stack while it runs
    QPoint dragStart_;
    std::map<int, QWidget*> controls_;
    ModalStack& modals_;
    bool ended_ = false;
    bool drivenByScript_ = false;
    bool watched_ = false;
};

}  // namespace coilrun
