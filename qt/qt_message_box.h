#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "artwork.h"
#include "session/modal_stack.h"

namespace coilrun {

// A modal message box captioned "Coilrun" with the buttons and icon of `style` (the kMb*
// flags); returns the button pressed as its kId* value. Ticks keep arriving meanwhile. The
// box stands on `modals` while it is open, so that a replay can answer it. It is one of the
// game's dialogs, drawn `scale` times their size, centred over the game's screen whose
// top-left corner is at `over` on the desktop. A `watched` box shows a replay's box to its
// watcher (QtDialog::SetWatched).
int ShowMessageBox(QWidget* owner, QPoint over, const std::string& text, int style,
                   ModalStack& modals, const Artwork& art, int scale, bool watched = false);

// The same box with OK alone, not modal: told without holding up the game, and without
// taking the keyboard from it. It shows once the event loop runs, over the screen whose
// corner `over` then gives, and is gone when OK is pressed, after calling `closed`.
void ShowNotice(QWidget* owner, const std::function<QPoint()>& over, const std::string& text,
                const Artwork& art, int scale, const std::function<void()>& closed);

}  // namespace coilrun
