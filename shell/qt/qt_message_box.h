#pragma once

#include <QWidget>
#include <string>

#include "modal_stack.h"

namespace coilrun {

// A modal message box captioned "Coilrun" with the buttons and icon of `style` (the kMb*
// flags); returns the button pressed as its kId* value. Ticks keep arriving meanwhile. The
// box stands on `modals` while it is open, so that a replay can answer it.
int ShowMessageBox(QWidget* owner, const std::string& text, int style, ModalStack& modals);

}  // namespace coilrun
