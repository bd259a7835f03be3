#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>

#include "window.h"

namespace coilrun {

class HelpBrowser;

// The help pages in a window of their own beside the game: our HTML pages, read from a
// folder shipped with the program, in a browser with Back, Forward and Contents. The
// window is not modal; the game goes on while it is open.
class HelpWindow : public QWidget {
  public:
    // pageDirectory holds index.html and the other pages. With a parent the window still
    // stands on its own, but closes with it. Its text and pictures are at the game's `scale`.
    HelpWindow(QString pageDirectory, const QIcon& icon, int scale, QWidget* parent = nullptr);

    // The game's scale. The text is at that scale, as the game's menus and dialogs: 13 pixels
    // high per step; the pictures enlarged `scale` times, pixel for pixel. A closed window
    // also takes the size it likes at that scale. Opening beside a game with too little room
    // for it at that scale, it takes the largest smaller one that fits there.
    void SetScale(int scale);
    int ShownScale() const { return scale_; }

    // Shows the page of the command (for Context, the page of help context 2..6), opening
    // the window if it is closed and bringing it to the front. Returns false, and leaves
    // the window as it was, when there is no such page or its file cannot be read.
    // Opening, it stands beside its parent's window: on the side with more room, narrower
    // than it likes where that keeps it beside the game, else at the screen's right edge.
    // Escape and Ctrl+W close it.
    bool Show(HelpCommand command, int context);

    // The window has closed.
    std::function<void()> onClosed;

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void PlaceBeside(const QRect& game);
    void ShowAtScale(int scale);
    bool Open(const QString& fileName);

    QString pageDirectory_;
    int gameScale_ = 0;
    int scale_ = 0;  // as shown
    HelpBrowser* browser_;
};

}  // namespace coilrun
