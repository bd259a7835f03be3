#pragma once

#include <QWidget>
#include <string>

#include "artwork.h"
#include "modal_stack.h"

namespace coilrun {

// A modal message box captioned "Coilrun" with the buttons and icon of `style` (the kMb*
// flags); returns the button pressed as its kId* value. Ticks keep arriving meanwhile. The
// box stands on `modals` while it is open, so that a replay can answer it. It is one of the
// game's dialogs, drawn `scale` times their size, centred over the game's screen whose
// top-left corner is at `over` on the desktop.
int ShowMessageBox(QWidget* owner, QPoint over, const std::string& text, int style,
                   ModalStack& modals, const Artwork& art, int scale);

}  // namespace coilrun
